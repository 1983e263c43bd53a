# The checker directories of the languages beyond American English, one under
# ${LEXIVET_LANGUAGES_DIR} a language, named by its tag: the form file, the images, and what
# `lexivet-cli dict build --language TAG` makes from the language's installed word list. Each is
# a build step of its own, so that they are built side by side. A language whose word list is not
# installed is left out. en-US is the default checker directory, linked there.
#
# The tags and their lists, as dictionary/languages.cpp registers them (a unit test checks that
# every registered language whose list is installed gets its directory).
set(lexivet_language_lists
  en-GB british-english
  en-CA canadian-english
  de-DE ngerman
  de-CH swiss
  fr-FR french
  es-ES spanish
  it-IT italian
  pt-PT portuguese
  pt-BR brazilian
  nl-NL dutch
  sv-SE swedish
  da-DK danish
  nb-NO bokmaal
  pl-PL polish
  ca-ES catalan
)

file(MAKE_DIRECTORY ${LEXIVET_LANGUAGES_DIR})
if(LEXIVET_WORD_LIST AND NOT IS_SYMLINK ${LEXIVET_LANGUAGES_DIR}/en-US)
  file(CREATE_LINK ${LEXIVET_CHECKER_DIR} ${LEXIVET_LANGUAGES_DIR}/en-US SYMBOLIC)
endif()

file(GLOB lexivet_language_images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/images/*.png)
set(lexivet_language_outputs)
set(lexivet_languages_built)
set(lexivet_languages_skipped)
list(LENGTH lexivet_language_lists count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET lexivet_language_lists ${i} tag)
  list(GET lexivet_language_lists ${j} list)
  set(word_list /usr/share/dict/${list})
  set(dir ${LEXIVET_LANGUAGES_DIR}/${tag})
  if(NOT EXISTS ${word_list})
    list(APPEND lexivet_languages_skipped "${tag} (no ${word_list})")
    continue()
  endif()
  list(APPEND lexivet_languages_built ${tag})
  file(MAKE_DIRECTORY ${dir})
  configure_file(${PROJECT_SOURCE_DIR}/checker/lexivet.lxf ${dir}/lexivet.lxf COPYONLY)

  set(commonness_flag)
  # What the directory's dictionaries are made from, which its package names (package.cmake).
  set(lexivet_language_sources_${tag} ${word_list})
  if(tag MATCHES "^en-" AND LEXIVET_COMMONNESS_LISTS)
    set(commonness_flag COMMONNESS)
    list(APPEND lexivet_language_sources_${tag} ${LEXIVET_COMMONNESS_LISTS})
  endif()
  lexivet_dictionary_command(tables
    PROGRAM lexivet-cli DIRECTORY ${dir} ${commonness_flag}
    ARGS --language ${tag}
    DEPENDS ${word_list}
    COMMENT "Building the ${tag} dictionaries from ${word_list}")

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
  message(STATUS "Languages left out, their word lists not installed (scripts/setup installs them): ${skipped}")
endif()
list(JOIN lexivet_languages_built " " built)
message(STATUS "Languages built beside en-US: ${built}")
add_custom_target(lexivet_languages ALL DEPENDS ${lexivet_language_outputs})
