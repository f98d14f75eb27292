# The game as a Debian package: `make package` runs CPack's DEB generator on the release build.
# It installs /usr/games/lumora, its desktop entry, icons, AppStream metainfo, man page,
# copyright and changelog. The fonts the game opens come from Debian's font packages.
set(LUMORA_HOMEPAGE "https://github.com/lumora/lumora" CACHE STRING "The game's homepage, in the package and its metainfo")
set(LUMORA_SCREENSHOT_URL "https://lumora.github.io/screenshots/zoo.png"
    CACHE STRING "The screenshot the metainfo shows software centres (an https address)")
set(LUMORA_MAINTAINER "Lumora developers <lumora@users.noreply.github.com>"
    CACHE STRING "Who maintains the package, as Debian writes it")
set(LUMORA_APP_ID io.github.lumora.Lumora)
set(LUMORA_RELEASE_DATE 2026-12-26)
set(LUMORA_RELEASE_DATE_RFC2822 "Sat, 26 Dec 2026 00:00:00 +0000")
set(LUMORA_SUMMARY "Portrait one-finger 3D zoo game on an island")
set(LUMORA_DEVELOPER "the Lumora developers")

set(_out ${CMAKE_BINARY_DIR}/packaging)
set(_in ${CMAKE_CURRENT_LIST_DIR})

# The icons: the elephant's head, drawn from its model at each size.
add_executable(lumora_icon ${_in}/lumora_icon.cpp)
target_link_libraries(lumora_icon PRIVATE lumora_content CLI11::CLI11 PkgConfig::STB)
set(_files)
foreach(size 48 128 256)
  set(_icon ${_out}/icons/${size}x${size}/lumora.png)
  add_custom_command(OUTPUT ${_icon} COMMAND lumora_icon --size ${size} --out ${_icon} DEPENDS lumora_icon
                     COMMENT "Drawing the ${size}x${size} icon")
  install(FILES ${_icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND _files ${_icon})
endforeach()

# The metainfo and the changelog carry the version; both are written at configure time.
configure_file(${_in}/lumora.metainfo.xml.in ${_out}/${LUMORA_APP_ID}.metainfo.xml @ONLY)
configure_file(${_in}/changelog.in ${_out}/changelog @ONLY)
add_custom_command(OUTPUT ${_out}/changelog.gz COMMAND gzip -9nkf ${_out}/changelog DEPENDS ${_out}/changelog
                   COMMENT "Compressing the changelog")
list(APPEND _files ${_out}/changelog.gz)

# The man page, from --help and --version, when help2man is there (scripts/setup installs it).
find_program(HELP2MAN help2man)
if(HELP2MAN)
  add_custom_command(
    OUTPUT ${_out}/lumora.6.gz
    COMMAND ${HELP2MAN} --no-info --section 6 --name "${LUMORA_SUMMARY}" --output ${_out}/lumora.6 $<TARGET_FILE:lumora>
    COMMAND gzip -9nf ${_out}/lumora.6
    DEPENDS lumora
    COMMENT "Writing the man page")
  list(APPEND _files ${_out}/lumora.6.gz)
  install(FILES ${_out}/lumora.6.gz DESTINATION share/man/man6)
else()
  message(WARNING "help2man not found: the package will have no man page (scripts/setup installs it)")
endif()
add_custom_target(lumora_package_files ALL DEPENDS ${_files})

# Bound at load and read-only after, as Debian hardens the games it ships.
target_link_options(lumora PRIVATE -Wl,-z,relro -Wl,-z,now)
install(TARGETS lumora RUNTIME DESTINATION games)
install(FILES ${_in}/lumora.desktop DESTINATION share/applications)
install(FILES ${_out}/${LUMORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${_in}/copyright ${_out}/changelog.gz DESTINATION share/doc/lumora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LUMORA_MAINTAINER})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${LUMORA_SUMMARY})
# The long description, lines of at most 72 characters as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "A keeper walks an island zoo in a portrait window, steered by one finger
or the mouse, flies by helicopter to five biomes, darts wild animals and
brings them home to their enclosures, feeds them, and grows the zoo with
the gold its visitors pay.

A new game leads the player once round the whole loop; progress is saved
step by step.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LUMORA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LUMORA_HOMEPAGE})
# The libraries the binary links, found by dpkg-shlibdeps, and the fonts it opens at run time
# (src/platform/ui/font_library.cpp: Noto Sans, else DejaVu Sans).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core | fonts-dejavu-core")
include(CPack)
