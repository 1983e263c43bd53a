# The checker directories of the languages beyond American English, one under
# ${LEXIVET_LANGUAGES_DIR} a language, named by its tag: the form file, the images, and what
# `lexivet-cli dict build --language TAG` makes from the language's installed Hunspell
# dictionary (/usr/share/hunspell/NAME.aff and .dic) or word list (/usr/share/dict/LIST), and
# the supplement list dictionary/supplements/TAG.txt where there is one. Each is a build step of
# its own, so that they are built side by side. A language whose sources are not installed is
# left out. en-US is the default checker directory, linked there.
#
# The tags, Hunspell dictionaries and lists ("-" for none), as dictionary/languages.cpp registers
# them (a unit test checks that every registered language whose sources are installed gets its
# directory).
set(lexivet_language_origins
  en-GB en_GB british-english-large
  en-CA en_CA canadian-english-large
  en-AU en_AU -
  en-ZA en_ZA -
  de-DE de_DE -
  de-AT de_AT -
  de-CH de_CH -
  fr-FR fr_FR -
  es-ES es_ES -
  it-IT it_IT -
  pt-PT pt_PT -
  pt-BR pt_BR -
  nl-NL nl_NL -
  sv-SE sv_SE -
  sv-FI sv_FI -
  da-DK da_DK -
  nb-NO nb_NO -
  nn-NO nn_NO -
  pl-PL - polish
  ca-ES ca_ES -
  af-ZA af_ZA -
  an-ES an_ES -
  be-BY be_BY -
  bg-BG bg_BG -
  br-FR br_FR -
  bs-BA bs_BA -
  cs-CZ cs_CZ -
  el-GR el_GR -
  eo eo -
  et-EE et_EE -
  eu-ES eu_ES -
  fo-FO fo_FO -
  gd-GB gd_GB -
  gl-ES gl_ES -
  hr-HR hr_HR -
  hu-HU hu_HU -
  id-ID id_ID -
  is-IS is_IS -
  lt-LT lt_LT -
  lv-LV lv_LV -
  oc-FR oc_FR -
  ro-RO ro_RO -
  ru-RU ru_RU -
  sk-SK sk_SK -
  sl-SI sl_SI -
  sr-RS sr_RS -
  sr-Latn-RS sr_Latn_RS -
  sw-TZ sw_TZ -
  tl tl -
  tr-TR tr_TR -
  uk-UA uk_UA -
  uz-UZ uz_UZ -
  vi-VN vi_VN -
)

# LEXIVET_LANGUAGES_FROM: the languages folder of another build tree of the same sources, whose
# checker directories this tree links to instead of building them again (the sanitizer tree of
# scripts/test takes the normal tree's: its languages would take as long again to build, and
# the same program builds them either way).
set(LEXIVET_LANGUAGES_FROM "" CACHE PATH "A languages folder to link to rather than build")

# A large language takes a gigabyte or two of memory while it is built: a few at a time, however
# many jobs compile beside them.
cmake_host_system_information(RESULT lexivet_memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR lexivet_language_jobs "${lexivet_memory_mb} / 6000")
if(lexivet_language_jobs LESS 1)
  set(lexivet_language_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS lexivet_languages=${lexivet_language_jobs})

file(MAKE_DIRECTORY ${LEXIVET_LANGUAGES_DIR})
if(LEXIVET_WORD_LIST AND NOT IS_SYMLINK ${LEXIVET_LANGUAGES_DIR}/en-US)
  file(CREATE_LINK ${LEXIVET_CHECKER_DIR} ${LEXIVET_LANGUAGES_DIR}/en-US SYMBOLIC)
endif()

file(GLOB lexivet_language_images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/images/*.png)
set(lexivet_language_outputs)
set(lexivet_languages_built)
set(lexivet_languages_skipped)
list(LENGTH lexivet_language_origins count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET lexivet_language_origins ${i} tag)
  list(GET lexivet_language_origins ${j} hunspell)
  list(GET lexivet_language_origins ${k} list)
  set(dir ${LEXIVET_LANGUAGES_DIR}/${tag})
  # What the directory's dictionaries are made from, which its package names (package.cmake).
  set(sources)
  if(NOT hunspell STREQUAL "-")
    list(APPEND sources /usr/share/hunspell/${hunspell}.aff /usr/share/hunspell/${hunspell}.dic)
  endif()
  if(NOT list STREQUAL "-")
    list(APPEND sources /usr/share/dict/${list})
  endif()
  set(missing)
  foreach(source IN LISTS sources)
    if(NOT EXISTS ${source})
      list(APPEND missing ${source})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " and " missing)
    list(APPEND lexivet_languages_skipped "${tag} (no ${missing})")
    continue()
  endif()
  list(APPEND lexivet_languages_built ${tag})
  if(LEXIVET_LANGUAGES_FROM)
    # Another tree of the same sources built it: linked, not built again.
    if(NOT EXISTS ${LEXIVET_LANGUAGES_FROM}/${tag}/words1.db)
      message(FATAL_ERROR "LEXIVET_LANGUAGES_FROM: ${LEXIVET_LANGUAGES_FROM} has no ${tag}; build that tree first")
    endif()
    if(NOT IS_SYMLINK ${dir})
      file(REMOVE_RECURSE ${dir})
      file(CREATE_LINK ${LEXIVET_LANGUAGES_FROM}/${tag} ${dir} SYMBOLIC)
    endif()
    continue()
  elseif(IS_SYMLINK ${dir})
    file(REMOVE ${dir})
  endif()
  file(MAKE_DIRECTORY ${dir})
  configure_file(${PROJECT_SOURCE_DIR}/checker/lexivet.lxf ${dir}/lexivet.lxf COPYONLY)

  set(commonness_flag)
  set(lexivet_language_sources_${tag} ${sources})
  if(tag MATCHES "^en-" AND LEXIVET_COMMONNESS_LISTS)
    set(commonness_flag COMMONNESS)
    list(APPEND lexivet_language_sources_${tag} ${LEXIVET_COMMONNESS_LISTS})
  endif()
  # A language's own small words that its dictionary lacks, from a list kept here.
  set(supplement)
  if(EXISTS ${PROJECT_SOURCE_DIR}/dictionary/supplements/${tag}.txt)
    set(supplement ${PROJECT_SOURCE_DIR}/dictionary/supplements/${tag}.txt)
  endif()
  list(JOIN sources " and " from)
  lexivet_dictionary_command(tables
    PROGRAM lexivet-cli DIRECTORY ${dir} ${commonness_flag}
    ARGS --language ${tag} ${supplement}
    DEPENDS ${sources} ${supplement}
    JOB_POOL lexivet_languages
    COMMENT "Building the ${tag} dictionaries from ${from}")

  list(TRANSFORM lexivet_language_images REPLACE "^.*/" ${dir}/ OUTPUT_VARIABLE images)
  add_custom_command(
    OUTPUT ${images}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${lexivet_language_images} ${dir}/
    DEPENDS ${lexivet_language_images}
    COMMENT "Copying the checker images for ${tag}"
    VERBATIM)
  list(APPEND lexivet_language_outputs ${tables} ${images})
endforeach()

if(lexivet_languages_skipped)
  list(JOIN lexivet_languages_skipped ", " skipped)
  message(STATUS "Languages left out, their sources not installed (scripts/setup installs them): ${skipped}")
endif()
set_property(GLOBAL PROPERTY lexivet_languages_built ${lexivet_languages_built})
list(JOIN lexivet_languages_built " " built)
message(STATUS "Languages built beside en-US: ${built}")
add_custom_target(lexivet_languages ALL DEPENDS ${lexivet_language_outputs})
