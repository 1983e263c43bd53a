# The Debian package, made by CPack from the install rules (scripts/package). dpkg-shlibdeps
# finds the libraries' packages; what the programs load by other means is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexivet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spelling checker for the data-entry forms of a desktop database")
set(CPACK_PACKAGE_DESCRIPTION
    "Lexivet is a desktop-database host whose spelling checker sits beside its data-entry forms:\n"
    "it checks the text field that holds the caret, word by word, against dictionaries of\n"
    "American English and the other installed languages and a custom dictionary of your own.\n"
    "lexivet-cli checks files and looks words up from the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(LEXIVET_PACKAGE_MAINTAINER
    "Lexivet maintainers <maintainers@users.noreply.c-seed-c01327ea.example>"
    CACHE STRING "The Debian package's maintainer")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LEXIVET_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop host asks for this font by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libpq5")
# Fast to make and to unpack, and dpkg reads it.
set(CPACK_DEBIAN_COMPRESSION_TYPE zstd)
include(CPack)
