# The Debian package, made by CPack from the installation
# (cmake/TundravisInstall.cmake): `cpack -G DEB` in the build folder, or
# scripts/package.sh, which also checks it with lintian.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tundravis)
set(CPACK_PACKAGE_VENDOR "Tundravis developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TUNDRAVIS_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# The debug information of RelWithDebInfo stays in the build folder.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME tundravis)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TUNDRAVIS_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TUNDRAVIS_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(TUNDRAVIS_SUPPORT_SITE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TUNDRAVIS_SUPPORT_SITE})
endif()
# Every library the executables link, as dpkg-shlibdeps finds them. Nothing
# else is needed at run time: Qt's X11 platform plugin and TLS back-end come
# with the Qt libraries themselves, and fontconfig brings a font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Directories 0755 and files 0644 (0755 for the executables), as Debian
# policy wants, whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "payment for negative environmental impact (НВОС) and its reports")
set(CPACK_PACKAGE_DESCRIPTION
  "Tundravis computes the quarterly payment for negative environmental impact
that an organisation owes under Russian law (air, mobile sources, water and
waste) from the payment norms and coefficients of its reference database, and
writes the electronic reports of that payment.

Расчет платы за негативное воздействие на окружающую среду и отчеты о ней.

The package holds the program with its menu entry, the command line
tundravis-cli for scripts, and the reference database. Each user's data is
kept in ~/.local/share/tundravis.")

include(CPack)
