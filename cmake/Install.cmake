# Where `cmake --install` puts things. On Linux and the other Unix systems
# the programs go to bin/ and what they read to share/, as packages lay them
# out; on Windows everything sits in one folder, as it does in the build
# tree. The programs find either layout (platform/programfolder.h).
if(WIN32)
    set(MENULOOM_INSTALL_BINDIR .)
    set(MENULOOM_INSTALL_DATADIR .)
    set(MENULOOM_INSTALL_DOCDIR .)
else()
    set(MENULOOM_INSTALL_BINDIR bin)
    set(MENULOOM_INSTALL_DATADIR share/menuloom)
    set(MENULOOM_INSTALL_DOCDIR share/doc/menuloom)
endif()

set(_programs menuloom mlgen)
if(TARGET mlsim)
    list(APPEND _programs mlsim)
endif()
install(TARGETS ${_programs} RUNTIME DESTINATION ${MENULOOM_INSTALL_BINDIR})

foreach(folder IN LISTS MENULOOM_DATA_FOLDERS)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} DESTINATION ${MENULOOM_INSTALL_DATADIR})
endforeach()
list(TRANSFORM MENULOOM_DATA_FILES PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE _data_files)
install(FILES ${_data_files} DESTINATION ${MENULOOM_INSTALL_DATADIR})

if(TARGET manual)
    install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/glintmix.pdf DESTINATION ${MENULOOM_INSTALL_DOCDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${MENULOOM_INSTALL_DOCDIR})
file(GLOB _examples ${CMAKE_SOURCE_DIR}/examples/*.mlproj ${CMAKE_SOURCE_DIR}/examples/*.mlsim)
install(FILES ${_examples} DESTINATION ${MENULOOM_INSTALL_DOCDIR}/examples)

if(UNIX AND NOT APPLE)
    # Desktop integration: the menu entry, the icons, the project file type
    # and the software centre's description.
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${MENULOOM_INSTALL_DOCDIR})
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.tallowin.Menuloom.desktop DESTINATION share/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.tallowin.Menuloom.metainfo.xml DESTINATION share/metainfo)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/menuloom.xml DESTINATION share/mime/packages)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor DESTINATION share/icons)
endif()
