# The installed layout, relative to any prefix, so that the install can be moved as a whole:
#   bin/dustline, bin/dustline-dev
#   share/dustline/content              the baked bundles and settings, which the programs find from their own place
#   share/applications/dustline.desktop
#   share/icons/hicolor/{scalable,256x256}/apps/dustline.{svg,png}
#   share/doc/dustline                  the fonts' licences and the package's copyright
include(GNUInstallDirs)

install(TARGETS dustline dustline-dev RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dustline/content)
install(FILES packaging/dustline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
# The picture that the game holds as its own icon, also the desktop's.
set(icon ${PROJECT_SOURCE_DIR}/Assets/Resources/GUI/Sprites/appIcon.svg)
add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/packaging/dustline.png
    COMMAND ${RSVG_CONVERT} --width 256 --height 256 ${icon} --output ${PROJECT_BINARY_DIR}/packaging/dustline.png
    DEPENDS ${icon}
    COMMENT "Drawing the icon")
add_custom_target(icon ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/dustline.png)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME dustline.svg)
install(FILES ${PROJECT_BINARY_DIR}/packaging/dustline.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(doc ${CMAKE_INSTALL_DATADIR}/doc/dustline)
install(DIRECTORY ${PROJECT_BINARY_DIR}/content/ DESTINATION ${doc} FILES_MATCHING PATTERN "*.licence.txt")
install(FILES packaging/copyright DESTINATION ${doc})

# The Debian package: `cpack` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dustline)
set(CPACK_PACKAGE_VENDOR "The Dustline developers")
set(CPACK_PACKAGE_CONTACT "The Dustline developers <dustline@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Off-road driving game with toy-like trucks over a canyon")
set(CPACK_PACKAGE_DESCRIPTION "Drive a toy-like truck along roads built from pieces, high over a canyon: \
collect the coins, pass the checkpoint and reach the finish. Includes the developers' program, dustline-dev, \
with the level editor.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY dustline)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL and EGL libraries want a driver, and secure web requests want the certificates.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri, ca-certificates")
set(CPACK_STRIP_FILES ON)
include(CPack)
