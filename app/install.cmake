# What `cmake --install BUILD --prefix P` puts where: the programs in P/bin, the checker
# directories in P/share/lexivet, one a language named by its tag, where the installed programs
# look for them (bin/../share/lexivet: app/program_directories.cpp, so the two folders stay put
# whatever GNUInstallDirs would say), and the desktop entry with its icon.
install(TARGETS lexivet-cli RUNTIME DESTINATION bin)
install(DIRECTORY ${LEXIVET_CHECKER_DIR}/ DESTINATION share/lexivet/en-US)
foreach(tag IN LISTS lexivet_languages_built)
  install(DIRECTORY ${LEXIVET_LANGUAGES_DIR}/${tag}/ DESTINATION share/lexivet/${tag})
endforeach()

if(LEXIVET_GUI)
  install(TARGETS lexivet RUNTIME DESTINATION bin)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/lexivet.desktop DESTINATION share/applications)
  install(DIRECTORY ${LEXIVET_ICONS_DIR} DESTINATION share/icons)
endif()
