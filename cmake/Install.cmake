# `cmake --install`: the four programs in bin, the game's data (data assets, art, sounds) in
# share/landmark-merge, where the programs find it from their own place (src/platform/
# InstallLayout.cpp), so an installed tree still works when moved; the menu entry, the icon in
# the hicolor theme, the AppStream entry, the man pages, and the remote-control service's system
# unit and configuration.
include(GNUInstallDirs)

set(LM_APP_ID "com.landmarkmerge.LandmarkMerge")
set(LM_INSTALL_DATA "${CMAKE_INSTALL_DATADIR}/landmark-merge")
set(LM_INSTALL_DOC "${CMAKE_INSTALL_DATADIR}/doc/landmark-merge")
set(LM_HOMEPAGE_URL "https://landmarkmerge.com/" CACHE STRING "The game's home page (AppStream)")
set(LM_SCREENSHOTS_URL "https://landmarkmerge.com/screenshots" CACHE STRING
    "Where packaging/screenshots/*.png are published (AppStream)")

# The data folder as seen from the programs' folder: what InstallLayout looks for at run time.
file(RELATIVE_PATH LM_INSTALL_DATA_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${LM_INSTALL_DATA}")
set_property(SOURCE src/platform/InstallLayout.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             LM_INSTALL_DATA_FROM_BIN="${LM_INSTALL_DATA_FROM_BIN}")

install(TARGETS landmark-merge landmark-sim landmark-reskin landmark-remote
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/data assets/art DESTINATION ${LM_INSTALL_DATA}
        PATTERN "README.md" EXCLUDE)
install(DIRECTORY ${LM_GENERATED_ASSETS_DIR}/sounds DESTINATION ${LM_INSTALL_DATA}
        FILES_MATCHING PATTERN "*.wav")

# --- desktop integration ----------------------------------------------------------------------
install(FILES packaging/${LM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${LM_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${LM_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG as it is, and PNGs drawn from it at the theme's usual sizes.
set(LM_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/icons/landmark-merge.svg)
install(FILES ${LM_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LM_APP_ID}.svg)
find_program(LM_RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
set(LM_ICON_PNGS)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/${LM_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
    COMMAND ${LM_RSVG_CONVERT} -w ${size} -h ${size} ${LM_ICON_SVG} -o ${png}
    DEPENDS ${LM_ICON_SVG} VERBATIM)
  list(APPEND LM_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# --- manual pages (kept as sources in packaging/man, installed compressed) ----------------------
set(LM_MAN_PAGES landmark-merge.6 landmark-sim.1 landmark-reskin.1 landmark-remote.1)
set(LM_MAN_GZ)
foreach(page ${LM_MAN_PAGES})
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  set(gz ${CMAKE_BINARY_DIR}/packaging/man/${page}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/man/${page} > ${gz}
    DEPENDS packaging/man/${page})
  list(APPEND LM_MAN_GZ ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(lm_install_files ALL DEPENDS ${LM_ICON_PNGS} ${LM_MAN_GZ})

# --- the remote-control service -----------------------------------------------------------------
# GNUInstallDirs puts the configuration in /etc for the /usr prefix and under the prefix otherwise.
set(LM_SYSTEMD_UNIT_DIR "lib/systemd/system" CACHE STRING
    "Where the system unit goes (relative: under the prefix)")
set(LM_FULL_BINDIR ${CMAKE_INSTALL_FULL_BINDIR})
set(LM_REMOTE_CONFIG_DIR ${CMAKE_INSTALL_FULL_SYSCONFDIR}/landmark-remote)
configure_file(packaging/systemd/landmark-remote.service.in
               ${CMAKE_BINARY_DIR}/packaging/landmark-remote.service @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/landmark-remote.service
        DESTINATION ${LM_SYSTEMD_UNIT_DIR})
# Under the prefix (relative, so `cmake --install --prefix` moves it too), but /etc itself for /usr.
if(IS_ABSOLUTE "${CMAKE_INSTALL_SYSCONFDIR}" OR CMAKE_INSTALL_FULL_SYSCONFDIR STREQUAL "/etc")
  set(LM_REMOTE_CONFIG_DESTINATION ${LM_REMOTE_CONFIG_DIR})
else()
  set(LM_REMOTE_CONFIG_DESTINATION ${CMAKE_INSTALL_SYSCONFDIR}/landmark-remote)
endif()
install(FILES packaging/remote-config.json DESTINATION ${LM_REMOTE_CONFIG_DESTINATION}
        RENAME config.json)
install(FILES docs/examples/remote-config.json DESTINATION ${LM_INSTALL_DOC}/examples)
