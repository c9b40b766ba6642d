# Installing the game as a Linux game is installed: the executable in bin/, its assets under
# share/citybus, a desktop entry, icons of the usual sizes (drawn by tools/make_icon.cpp at build
# time), AppStream metadata and a manual page; `cpack -G DEB` packs the same files.
#
# The installed executable finds its assets relative to its own folder
# (CITYBUS_ASSETS_FROM_EXECUTABLE); nothing of the source tree is compiled into it.

set(CITYBUS_APP_ID io.github.citybus.CityBus)
set(CITYBUS_RELEASE_DATE 2026-12-24)  # of PROJECT_VERSION, for the metadata's release list
set(CITYBUS_ICON_SIZES 16 24 32 48 64 128 256 512)
set(CITYBUS_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_DATADIR}/citybus)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS citybus RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/citybus
        PATTERN "*.md" EXCLUDE)

configure_file(${packaging}/citybus.desktop.in ${generated}/${CITYBUS_APP_ID}.desktop @ONLY)
install(FILES ${generated}/${CITYBUS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${packaging}/citybus.metainfo.xml.in ${generated}/${CITYBUS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${CITYBUS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, compressed as Debian keeps them.
configure_file(${packaging}/citybus.6 ${generated}/citybus.6 @ONLY)
add_custom_command(OUTPUT ${generated}/citybus.6.gz
                   COMMAND gzip -9 -n -c ${generated}/citybus.6 > ${generated}/citybus.6.gz
                   DEPENDS ${generated}/citybus.6 VERBATIM)
install(FILES ${generated}/citybus.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(icons)
foreach(size ${CITYBUS_ICON_SIZES})
  set(icon ${generated}/icons/${size}x${size}/${CITYBUS_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
                     COMMAND citybus_make_icon ${size} ${icon}
                     DEPENDS citybus_make_icon VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(citybus_install_files ALL DEPENDS ${icons} ${generated}/citybus.6.gz)

# --- Debian package ---------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME citybus)
set(CPACK_PACKAGE_VENDOR "citybus developers")
set(CPACK_PACKAGE_CONTACT "citybus developers <citybus@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "city bus driving game")
set(CPACK_PACKAGE_DESCRIPTION "A single-player 3D city-bus driving game: stops, passengers, tolls and fuel stops, coins and buses to buy.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the shared libraries do not say: the font the game draws its text with, and the GL driver
# SDL loads at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
# notify-send (libnotify-bin) posts the return reminder from a timer of the user's service manager.
# A CJK font (fonts-wqy-microhei) draws Chinese, Japanese and Korean names; without it they show
# as '?' and the game says so once.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libnotify-bin, fonts-wqy-microhei")
include(CPack)
