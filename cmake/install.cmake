# Installing the desktop program as Debian lays out games (the program in games/, its data in
# share/games/crate-opener-arena/) under any prefix, with its launcher entry, icons, AppStream
# metainfo, manual page and licence; and a Debian package of it through CPack.
include(GNUInstallDirs)

set(ARENA_APP_ID com.crateopener.arena)
set(ARENA_RELEASE_DATE 2026-12-25)
set(ARENA_INSTALL_GAMESDIR games CACHE STRING "Where the program goes, under the prefix")
set(ARENA_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/crate-opener-arena)
set(ARENA_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/crate-opener-arena)
# The program finds its data from its own folder, so the prefix can be anything.
file(RELATIVE_PATH ARENA_DATA_FROM_PROGRAM /prefix/${ARENA_INSTALL_GAMESDIR} /prefix/${ARENA_INSTALL_DATADIR})
target_compile_definitions(arena_app PRIVATE ARENA_DATA_FROM_PROGRAM="${ARENA_DATA_FROM_PROGRAM}")
target_compile_definitions(arena_app PRIVATE ARENA_APP_ID="${ARENA_APP_ID}")

# The icons, drawn by the game's own pictures at build time.
add_executable(arena-icons tools/icons.cpp)
target_link_libraries(arena-icons PRIVATE arena_desktop)
set(ARENA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(ARENA_ICONS)
foreach(size ${ARENA_ICON_SIZES})
  list(APPEND ARENA_ICONS ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${ARENA_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${ARENA_ICONS}
  COMMAND arena-icons ${CMAKE_CURRENT_BINARY_DIR}/icons ${ARENA_APP_ID}
  DEPENDS arena-icons
  COMMENT "Drawing the icons")

# The README's pictures, in its order and with its captions, become the metainfo's screenshots.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/README.md ARENA_README_PICTURES REGEX "^!\\[[^]]*\\]\\(docs/screenshots/[^)]*\\.png\\)$")
set(ARENA_METAINFO_SCREENSHOTS "")
set(kind " type=\"default\"")
foreach(line ${ARENA_README_PICTURES})
  string(REGEX REPLACE "^!\\[([^]]*)\\]\\(docs/screenshots/([^)]*)\\)$" "\\1;\\2" parts "${line}")
  list(GET parts 0 caption)
  list(GET parts 1 picture)
  string(REPLACE "&" "&amp;" caption "${caption}")
  string(REPLACE "<" "&lt;" caption "${caption}")
  string(APPEND ARENA_METAINFO_SCREENSHOTS
    "    <screenshot${kind}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"1280\" height=\"720\">https://crateopener.example/screenshots/${picture}</image>\n"
    "    </screenshot>\n")
  set(kind "")
endforeach()

set(ARENA_DATA_OUT ${CMAKE_CURRENT_BINARY_DIR}/data)
configure_file(data/app.desktop.in ${ARENA_DATA_OUT}/${ARENA_APP_ID}.desktop @ONLY)
configure_file(data/app.metainfo.xml.in ${ARENA_DATA_OUT}/${ARENA_APP_ID}.metainfo.xml @ONLY)
configure_file(data/crate-opener-arena.6.in ${ARENA_DATA_OUT}/crate-opener-arena.6 @ONLY)
configure_file(data/changelog ${ARENA_DATA_OUT}/changelog @ONLY)
# Debian keeps manual pages and changelogs compressed, without a time stamp inside.
find_program(ARENA_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${ARENA_DATA_OUT}/crate-opener-arena.6.gz ${ARENA_DATA_OUT}/changelog.gz
  COMMAND ${ARENA_GZIP} -9nkf ${ARENA_DATA_OUT}/crate-opener-arena.6 ${ARENA_DATA_OUT}/changelog
  DEPENDS ${ARENA_DATA_OUT}/crate-opener-arena.6 ${ARENA_DATA_OUT}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(arena-install-files ALL DEPENDS ${ARENA_ICONS} ${ARENA_DATA_OUT}/crate-opener-arena.6.gz)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS crate-opener-arena RUNTIME DESTINATION ${ARENA_INSTALL_GAMESDIR})
install(DIRECTORY assets/ DESTINATION ${ARENA_INSTALL_DATADIR})
install(FILES ${ARENA_DATA_OUT}/${ARENA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${ARENA_DATA_OUT}/${ARENA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)
install(FILES ${ARENA_DATA_OUT}/crate-opener-arena.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/copyright ${ARENA_DATA_OUT}/changelog.gz DESTINATION ${ARENA_DOCDIR})

# cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME crate-opener-arena)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Crate Opener Arena developers")
set(CPACK_PACKAGE_CONTACT "The Crate Opener Arena developers <developers@crateopener.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game of opening loot boxes and collecting characters")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player game about collecting characters by opening loot boxes.
There are 46 characters to collect. Boxes bring coins, power points for the
characters you own and, now and then, gems or a new character drawn by
rarity. Upgrade your characters, choose one for battle, climb the trophy road
and the season pass, and come back for the daily shop.
.
Everything you own is kept in a local profile (a SQLite database) that is
written the moment it changes. The adverts some boxes are opened with are
stand-ins that the game draws itself; nothing is bought with real money.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://crateopener.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# Links, and reminders through the user's service manager; the game plays without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin, systemd")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
