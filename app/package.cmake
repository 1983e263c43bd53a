# What `cmake --install BUILD --prefix P` puts where, and the Debian packages that carry it: each
# package is one install component of the same name, declared here with its install rules, so
# that this file alone says which packages there are, what each holds and what each needs.
# app/debian/make-packages packs them from BUILD/debian/control, written below.
#
# The programs go in P/bin, the checker directories in P/share/lexivet, one a language named by
# its tag, where the installed programs look for them (bin/../share/lexivet:
# app/program_directories.cpp, so the two folders stay put whatever GNUInstallDirs would say).
include(GNUInstallDirs)

set(LEXIVET_PACKAGE_MAINTAINER
    "Lexivet maintainers <maintainers@users.noreply.c-seed-c01327ea.example>"
    CACHE STRING "The Debian packages' maintainer")
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${debian_dir})
set_property(GLOBAL PROPERTY lexivet_debian_packages "")

# A description's lines as Debian writes them: each after a space, a paragraph (one argument
# each) after a line " .". 66 columns leave room within lintian's 80 for a substitution
# variable's longer value (a language's name: "Bosnian (Bosnia and Herzegovina)").
function(lexivet_debian_description out)
  set(lines)
  foreach(paragraph IN LISTS ARGN)
    if(lines)
      list(APPEND lines " .")
    endif()
    string(REGEX REPLACE "[ \n]+" ";" words "${paragraph}")
    set(line "")
    foreach(word IN LISTS words)
      string(LENGTH "${line} ${word}" length)
      if(line STREQUAL "")
        set(line "${word}")
      elseif(length GREATER 66)
        list(APPEND lines " ${line}")
        set(line "${word}")
      else()
        string(APPEND line " ${word}")
      endif()
    endforeach()
    list(APPEND lines " ${line}")
  endforeach()
  list(JOIN lines "\n" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# lexivet_package(NAME ARCHITECTURE any|all SUMMARY LINE DESCRIPTION PARAGRAPH...
#                 [DEPENDS RELATION...] [RECOMMENDS RELATION...] [BREAKS RELATION...]
#                 [REPLACES RELATION...] [MADE_FROM FILE...])
# One binary package of debian/control. MADE_FROM names the files of other Debian packages that
# its data is made from: make-packages names their source packages in Built-Using and puts their
# copyright beside ours.
function(lexivet_package name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ARCHITECTURE;SUMMARY"
                        "DESCRIPTION;DEPENDS;RECOMMENDS;BREAKS;REPLACES;MADE_FROM")
  set(paragraph "Package: ${name}\nArchitecture: ${arg_ARCHITECTURE}\n")
  foreach(field Depends Recommends Breaks Replaces)
    string(TOUPPER ${field} key)
    if(arg_${key})
      list(JOIN arg_${key} ", " relations)
      string(APPEND paragraph "${field}: ${relations}\n")
    endif()
  endforeach()
  if(arg_MADE_FROM)
    string(APPEND paragraph "Built-Using: \${lexivet:Built-Using}\n")
    list(JOIN arg_MADE_FROM "\n" made_from)
    file(WRITE ${debian_dir}/${name}.made-from "${made_from}\n")
  else()
    file(REMOVE ${debian_dir}/${name}.made-from)
  endif()
  lexivet_debian_description(description ${arg_DESCRIPTION})
  string(APPEND paragraph "Description: ${arg_SUMMARY}\n${description}\n")
  set_property(GLOBAL APPEND_STRING PROPERTY lexivet_debian_packages "\n${paragraph}")
endfunction()

set(about_lexivet
    "Lexivet is a spelling checker for the data-entry forms of a desktop-database host. Put the
    caret in a text field of a form and press the checker's lightning button: it selects the
    words that its dictionaries do not know, one after another, to be changed, skipped or added
    to your custom dictionary.")
# The programs and the languages come from one build: each asks for the others of its version.
set(same_programs "lexivet-cli (= \${binary:Version})")
# Up to 0.1.0 one package, lexivet, held everything: those that took its files over replace it.
set(split_from "lexivet (<< 0.1.0-1)")

# The command-line tools. libpq is named here: loaded once a team server is asked for, never
# linked, it is not among what dpkg-shlibdeps finds.
install(TARGETS lexivet-cli RUNTIME DESTINATION bin COMPONENT lexivet-cli)
lexivet_package(lexivet-cli
  ARCHITECTURE any
  DEPENDS "\${shlibs:Depends}" libpq5
  RECOMMENDS lexivet-lang-en-us
  BREAKS "${split_from}"
  REPLACES "${split_from}"
  SUMMARY "spelling checker for database forms - command-line tools"
  DESCRIPTION
    "${about_lexivet}"
    "This package holds lexivet-cli, which checks text files and the fields of tables, suggests
    spellings, keeps the custom dictionary, builds dictionaries from word lists and plays
    scenarios of the checker at work. The dictionaries come one language a package:
    lexivet-lang-en-us holds American English, and the desktop host is the package lexivet.")

if(LEXIVET_GUI)
  # The desktop host, with its entry in the desktop's menus and its icon; it asks for this font
  # by name.
  install(TARGETS lexivet RUNTIME DESTINATION bin COMPONENT lexivet)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/lexivet.desktop DESTINATION share/applications
          COMPONENT lexivet)
  install(DIRECTORY ${LEXIVET_ICONS_DIR} DESTINATION share/icons COMPONENT lexivet)
  lexivet_package(lexivet
    ARCHITECTURE any
    DEPENDS "\${shlibs:Depends}" "${same_programs}" fonts-liberation
    SUMMARY "spelling checker for database forms - desktop host"
    DESCRIPTION
      "${about_lexivet}"
      "This package holds the desktop host, lexivet: a workspace's forms over its tables, each in
      a window of its own, with the checker beside them, marks under the misspelt words as you
      type and suggestions in their context menu.")
endif()

# The Enchant provider, in Enchant's own folder of providers (see enchant/). Of one version with
# the tools, it reads the index files of their languages.
if(TARGET enchant_lexivet)
  install(TARGETS enchant_lexivet LIBRARY DESTINATION ${LEXIVET_ENCHANT_MODULE_DIR}
          COMPONENT lexivet-enchant)
  lexivet_package(lexivet-enchant
    ARCHITECTURE any
    DEPENDS "\${shlibs:Depends}" "${same_programs}"
    RECOMMENDS lexivet-lang-en-us
    SUMMARY "spelling checker for database forms - Enchant provider"
    DESCRIPTION
      "${about_lexivet}"
      "This package holds Lexivet's provider for Enchant 2, which the programs that check
      spelling through Enchant (gedit, GNOME's text fields, anything built on gspell) load to
      check with Lexivet's dictionaries, one Enchant language for each installed language.")
endif()

# The manual pages, with the project's version, and the bash completion, each in its program's
# package.
set(manual_pages lexivet-cli)
if(LEXIVET_GUI)
  list(APPEND manual_pages lexivet)
endif()
foreach(page IN LISTS manual_pages)
  configure_file(man/${page}.1 ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1 @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${page})
  install(FILES completion/${page}.bash RENAME ${page}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT ${page})
endforeach()

# One package a language, American English's from the default checker directory. Their index
# files (*.keys, suggestions.bin) hold numbers in the byte order of the machine that built them,
# which a machine of the other order cannot use: so the same package does not serve every
# architecture. Were they the same everywhere, "all" would do, with the programs asked for at
# the version of the source (an "all" package cannot follow a rebuild of the programs alone).
set(language_architecture any)
if(language_architecture STREQUAL all)
  set(language_programs "lexivet-cli (>= \${source:Version})")
else()
  set(language_programs "${same_programs}")
endif()
set(language_dirs en-US ${LEXIVET_CHECKER_DIR})
foreach(tag IN LISTS lexivet_languages_built)
  list(APPEND language_dirs ${tag} ${LEXIVET_LANGUAGES_DIR}/${tag})
endforeach()
list(LENGTH language_dirs count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET language_dirs ${i} tag)
  list(GET language_dirs ${j} dir)
  string(TOLOWER "lexivet-lang-${tag}" package)
  install(DIRECTORY ${dir}/ DESTINATION share/lexivet/${tag} COMPONENT ${package})
  if(NOT lexivet_language_sources_${tag})
    continue()
  endif()
  list(JOIN lexivet_language_sources_${tag} " and " sources)
  lexivet_package(${package}
    ARCHITECTURE ${language_architecture}
    DEPENDS "${language_programs}"
    BREAKS "${split_from}"
    REPLACES "${split_from}"
    MADE_FROM ${lexivet_language_sources_${tag}}
    SUMMARY "\${lexivet:Language} dictionaries for Lexivet"
    DESCRIPTION
      "${about_lexivet}"
      "This package holds the checker directory of \${lexivet:Language} (${tag}): the dictionaries
      of short and long words and their indexes, the index of suggestions, the form file and
      the images, for the desktop host and lexivet-cli alike. The dictionaries are made from
      ${sources}.")
endforeach()

# debian/control and the changelog, whose latest entry is the project's version.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^lexivet \\(${PROJECT_VERSION}-[0-9]+\\) ")
  message(FATAL_ERROR "app/debian/changelog begins with \"${latest}\": its latest entry must be "
                      "of the project's version, ${PROJECT_VERSION}-REVISION")
endif()
configure_file(debian/changelog ${debian_dir}/changelog COPYONLY)
get_property(packages GLOBAL PROPERTY lexivet_debian_packages)
file(WRITE ${debian_dir}/control
"Source: lexivet
Section: text
Priority: optional
Maintainer: ${LEXIVET_PACKAGE_MAINTAINER}
Standards-Version: 4.6.2
Rules-Requires-Root: no
${packages}")
