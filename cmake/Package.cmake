# The Debian package (`cmake --preset package && cmake --build --preset package`, CPack's DEB
# generator): its dependencies worked out from the programs' shared libraries (dpkg-shlibdeps),
# plus the fonts the game draws with and the tools it starts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME landmark-merge)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Landmark Merge developers")
set(CPACK_PACKAGE_CONTACT "The Landmark Merge developers <developers@landmarkmerge.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle merge game of the world's monuments")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/packaging/description.txt)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # landmark-merge_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Not "games": Debian keeps that section for programs in /usr/games, and these are in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LM_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/debian/conffiles)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

# The copyright file and the package's change log, where Debian keeps them.
set(LM_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${LM_CHANGELOG_GZ}
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/debian/changelog > ${LM_CHANGELOG_GZ}
  DEPENDS packaging/debian/changelog)
add_custom_target(lm_package_files ALL DEPENDS ${LM_CHANGELOG_GZ})
install(FILES packaging/debian/copyright DESTINATION ${LM_INSTALL_DOC})
install(FILES ${LM_CHANGELOG_GZ} DESTINATION ${LM_INSTALL_DOC} RENAME changelog.Debian.gz)

include(CPack)
