# What `cmake --install` puts where. The program finds its shipped data
# from where it was installed (share/orvalux beside its bin/), so a tree can
# be installed under any prefix, or moved, and still run.
include(GNUInstallDirs)

file(RELATIVE_PATH ORVALUX_DATA_FROM_BINDIR
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/orvalux")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/app/shipped_data.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "ORVALUX_DATA_FROM_BINDIR=\"${ORVALUX_DATA_FROM_BINDIR}\"")

# The folders the files below go to, relative to the prefix: the first
# install step notes those it is about to make, and the last one the files,
# for the uninstall target (install_record.cmake).
set(ORVALUX_INSTALL_FOLDERS ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/orvalux
  ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR}/pictures)
install(CODE "include(\"${CMAKE_CURRENT_LIST_DIR}/install_record.cmake\")
  orvalux_note_new_folders(\"${CMAKE_BINARY_DIR}\" ${ORVALUX_INSTALL_FOLDERS})")

install(TARGETS orvalux RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvalux
  PATTERN ".*" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/orvalux.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/orvalux.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/docs/orvalux.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/docs/manual.md ${CMAKE_SOURCE_DIR}/docs/small-rig.patch
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/pictures DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(CODE "orvalux_record_installed_files(\"${CMAKE_BINARY_DIR}\")")

# Removes what the last install put in place, and the folders it made.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
  COMMENT "Removing the installed files" VERBATIM)
