# Install rules of the desktop program: `cmake --install build/release --prefix DIR` puts
#   DIR/bin/parkour                                  the program
#   DIR/share/parkour/assets/                        its assets (found beside the program's
#                                                    ../share/parkour/assets without --assets)
#   DIR/share/parkour/assets/Fonts/DejaVuSans.ttf    the game's font, when the build machine has it
#   DIR/share/applications/parkour.desktop           the launcher entry (Exec names DIR/bin/parkour)
#   DIR/share/icons/hicolor/scalable/apps/parkour.svg
include(GNUInstallDirs)

install(TARGETS parkour RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/parkour/assets
        PATTERN "README.md" EXCLUDE)

find_file(PARKOUR_FONT_FILE DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
if(PARKOUR_FONT_FILE)
  install(FILES ${PARKOUR_FONT_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/parkour/assets/Fonts)
endif()

install(FILES ${CMAKE_CURRENT_LIST_DIR}/parkour.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The entry names the program by its full installed path, which is known only at install time
# (--prefix may differ from the configured prefix).
install(CODE "
  set(PARKOUR_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/parkour\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/parkour.desktop.in\" \"${PROJECT_BINARY_DIR}/parkour.desktop\" @ONLY)
  file(INSTALL \"${PROJECT_BINARY_DIR}/parkour.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
