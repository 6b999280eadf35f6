# The programs find their content in ../share/cupcakes and the video module in ../lib/cupcakes, so an installation can
# be moved as a whole.
install(TARGETS cupcakes cupcakes-cloud RUNTIME DESTINATION bin)
install(TARGETS cupcakes-video LIBRARY DESTINATION lib/cupcakes)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources DESTINATION share/cupcakes REGEX "/resources/art$" EXCLUDE)
install(DIRECTORY ${PROJECT_BINARY_DIR}/baked DESTINATION share/cupcakes)
install(FILES ${PROJECT_BINARY_DIR}/baked/Icons/app_icon.png
        DESTINATION share/icons/hicolor/512x512/apps RENAME zumi-cupcakes.png)

# Written while installing, because only then is the prefix known.
install(CODE "configure_file([[${PROJECT_SOURCE_DIR}/packaging/zumi-cupcakes.desktop.in]]
                             [[${PROJECT_BINARY_DIR}/zumi-cupcakes.desktop]] @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/zumi-cupcakes.desktop DESTINATION share/applications)

# Lets the desktop open zumicupcakes: links. A package that is staged under DESTDIR does that for itself.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    execute_process(COMMAND update-desktop-database ${CMAKE_INSTALL_PREFIX}/share/applications ERROR_QUIET)
  endif()
]])
