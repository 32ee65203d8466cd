# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it
# (scripts/package): the program, its resources, the desktop entry with its icons, the
# AppStream metainfo, the manual page, the bash completion and the package's own documents.
set(BIVIO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(BIVIO_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The release the manual page, the metainfo and the package's change log name; moves with
# the version.
set(BIVIO_RELEASE_DATE "2026-12-24")
set(BIVIO_RELEASE_TIME "Thu, 24 Dec 2026 12:00:00 +0000")

# The addresses software centres and the package show. By default they are on the site of
# the domain the application id names (it.bivio.player: bivio.it); a release sets the real
# ones. The screenshot is packaging/screenshots/cover.png (scripts/make-screenshot) as the
# site serves it: AppStream takes screenshots by web address only.
string(REPLACE "." ";" BIVIO_APP_ID_PARTS "${BIVIO_APP_ID}")
list(GET BIVIO_APP_ID_PARTS 0 BIVIO_APP_ID_TLD)
list(GET BIVIO_APP_ID_PARTS 1 BIVIO_APP_ID_NAME)
set(BIVIO_APP_DOMAIN "${BIVIO_APP_ID_NAME}.${BIVIO_APP_ID_TLD}")
set(BIVIO_HOMEPAGE_URL "https://${BIVIO_APP_DOMAIN}/" CACHE STRING
    "The program's web page (AppStream, the package's Homepage)")
set(BIVIO_SCREENSHOT_URL "${BIVIO_HOMEPAGE_URL}screenshots/cover.png" CACHE STRING
    "Web address of packaging/screenshots/cover.png (the AppStream screenshot)")
if(BIVIO_CONTACT_EMAIL)
  set(BIVIO_PACKAGE_CONTACT_DEFAULT "bivio <${BIVIO_CONTACT_EMAIL}>")
else()
  set(BIVIO_PACKAGE_CONTACT_DEFAULT "bivio <packages@${BIVIO_APP_DOMAIN}>")
endif()
set(BIVIO_PACKAGE_CONTACT "${BIVIO_PACKAGE_CONTACT_DEFAULT}" CACHE STRING
    "Maintainer of the Debian package: Name <address>")

# The program and its resources; it finds them from its own location (ResourcesLocation).
install(TARGETS bivio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The modules the program loads from its library folder (RuntimeModule): the window, sound
# and web of `play`, the graph drawing of `map`, the dice's physics, and the tables of the C libraries that only
# some commands call (bivio_table_module).
get_property(BIVIO_TABLE_MODULES GLOBAL PROPERTY BIVIO_TABLE_MODULES)
install(TARGETS bivio_window_module bivio_map_module bivio_dice_module ${BIVIO_TABLE_MODULES}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/bivio)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/Book ${CMAKE_SOURCE_DIR}/resources/_Common
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bivio)

# The desktop entry and its icon at each size scripts/make-art renders.
install(FILES ${BIVIO_PACKAGING_DIR}/bivio.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
file(GLOB BIVIO_ICON_SIZES RELATIVE ${BIVIO_PACKAGING_DIR}/icons ${BIVIO_PACKAGING_DIR}/icons/*)
foreach(size ${BIVIO_ICON_SIZES})
  install(FILES ${BIVIO_PACKAGING_DIR}/icons/${size}/bivio.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

configure_file(${BIVIO_PACKAGING_DIR}/it.bivio.player.metainfo.xml.in
               ${BIVIO_PACKAGING_OUT}/${BIVIO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${BIVIO_PACKAGING_OUT}/${BIVIO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the bash completion, written by the built program from its own command
# line (`bivio reference`), so a new command or option is in both without an edit.
configure_file(${BIVIO_PACKAGING_DIR}/bivio.1.in ${BIVIO_PACKAGING_OUT}/bivio.1.in @ONLY)
add_custom_command(
  OUTPUT ${BIVIO_PACKAGING_OUT}/bivio.1 ${BIVIO_PACKAGING_OUT}/bivio.1.gz
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:bivio>
          -DARG1=reference -DARG2=man
          -DARG3=${BIVIO_PACKAGING_OUT}/bivio.1.in
          -DOUTPUT=${BIVIO_PACKAGING_OUT}/bivio.1 -P ${CMAKE_SOURCE_DIR}/cmake/RunToFile.cmake
  COMMAND gzip -9nkf ${BIVIO_PACKAGING_OUT}/bivio.1
  DEPENDS bivio ${BIVIO_PACKAGING_OUT}/bivio.1.in ${CMAKE_SOURCE_DIR}/cmake/RunToFile.cmake
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_command(
  OUTPUT ${BIVIO_PACKAGING_OUT}/bivio.bash-completion
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:bivio> -DARG1=reference -DARG2=bash
          -DOUTPUT=${BIVIO_PACKAGING_OUT}/bivio.bash-completion
          -P ${CMAKE_SOURCE_DIR}/cmake/RunToFile.cmake
  DEPENDS bivio ${CMAKE_SOURCE_DIR}/cmake/RunToFile.cmake
  COMMENT "Writing the bash completion"
  VERBATIM)
add_custom_target(bivio_reference ALL
  DEPENDS ${BIVIO_PACKAGING_OUT}/bivio.1.gz ${BIVIO_PACKAGING_OUT}/bivio.bash-completion)
install(FILES ${BIVIO_PACKAGING_OUT}/bivio.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${BIVIO_PACKAGING_OUT}/bivio.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME bivio)

# The package's own documents: who holds the rights, and the change log.
configure_file(${BIVIO_PACKAGING_DIR}/changelog.in ${BIVIO_PACKAGING_OUT}/changelog @ONLY)
add_custom_command(
  OUTPUT ${BIVIO_PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nkf ${BIVIO_PACKAGING_OUT}/changelog
  DEPENDS ${BIVIO_PACKAGING_OUT}/changelog
  VERBATIM)
add_custom_target(bivio_changelog ALL DEPENDS ${BIVIO_PACKAGING_OUT}/changelog.gz)
install(FILES ${BIVIO_PACKAGING_DIR}/copyright ${BIVIO_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cpack -G DEB` in a build configured by scripts/package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bivio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BIVIO_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gamebook player, with a checker for the books' authors")
# Lines of at most 80 characters, as package tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "bivio plays interactive gamebooks: paragraphs with pictures and choices, a
character with statistics, an inventory, badges, timed choices, prompts, dice,
endings with a score screen, and encrypted saves. It plays in a window, or as
text in a terminal.

It comes with a book, La Lanterna di Vetrovecchio, and gives authors
`bivio check`, which reports the problems of a book like a compiler.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": that section wants the program in /usr/games with its page in section 6,
# while this one is bin/bivio with bivio(1), and carries the author's tools too.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BIVIO_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the linked ones; the book's type needs a serif font (Liberation
# Serif is the one it is drawn for, DejaVu Serif the fallback), and the outreach buttons open
# their addresses with xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
