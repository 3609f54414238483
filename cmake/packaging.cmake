# Install rules and packages: `cmake --install` lays out the installed tree, and CPack turns it
# into a Debian package and a .tar.gz (Linux) or a .zip (the mingw-w64 build for Windows).

include(GNUInstallDirs)

# Directories 0755 and files 0644 whatever the umask: packages must not depend on it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  # One folder to unpack: the two programs, the licence and a short guide in Korean.
  install(TARGETS flame flame-odds RUNTIME DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES "packaging/windows/사용법.txt" DESTINATION .)
else()
  install(TARGETS flame flame-odds RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES README.md LICENSE docs/flame-odds.md docs/weapon-score.md docs/flame-odds.schema.json
          DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # Manual pages, compressed as Debian and man expect them (gzip -9n: no name, no time stamp).
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(compressed_pages)
  foreach(page flame.1 flame-odds.1 ko/flame.1 ko/flame-odds.1)
    set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
    get_filename_component(compressed_dir ${compressed} DIRECTORY)
    add_custom_command(OUTPUT ${compressed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed_dir}
      COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/man/${page} > ${compressed}
      DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}
      COMMENT "Compressing the manual page ${page}")
    list(APPEND compressed_pages ${compressed})
  endforeach()
  add_custom_target(manual_pages ALL DEPENDS ${compressed_pages})
  install(FILES ${PROJECT_BINARY_DIR}/man/flame.1.gz ${PROJECT_BINARY_DIR}/man/flame-odds.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/man/ko/flame.1.gz ${PROJECT_BINARY_DIR}/man/ko/flame-odds.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/ko/man1)

  # What a Debian package must carry besides, and other systems do no harm to keep: the copyright
  # file and the changelog.
  set(debian_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${debian_changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
            > ${debian_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
  add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog})
  install(FILES packaging/debian/copyright ${debian_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME flame)
set(CPACK_PACKAGE_VENDOR "The flame developers")
set(FLAME_PACKAGE_MAINTAINER "The flame developers <flame@example.org>"
    CACHE STRING "The Maintainer of the Debian package: a name and an address")
set(CPACK_PACKAGE_CONTACT "${FLAME_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "simulator of rebirth flame bonus options, with their exact odds")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME flame-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_PACKAGE_FILE_NAME flame-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # A tool for players of a game, not a game: it rolls no game of its own.
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The synopsis is the summary above; this is the extended description below it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "flame asks for an equipment's level, whether it is armor or a weapon, and
which of two flame kinds is used; it then rolls four bonus options by fixed
tables and odds and prints the summed stat bonuses, again and again with the
same settings. Its texts are Korean.
.
flame-odds answers exactly, with fractions, what one roll can give: the
chance of each stat and total, and the chance of meeting a condition such as
an attack power of at least 142, with the rolls it takes on average and for
a 50%, 90% or 99% chance.")
endif()

include(CPack)
