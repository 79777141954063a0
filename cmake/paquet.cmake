# The Debian package: `cpack -G DEB` in a Release build makes velorne_VERSION_ARCH.deb from what
# `cmake --install` puts under /usr (see installation.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorne)
set(CPACK_PACKAGE_VENDOR "Velorne")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${VELORNE_MAINTENEUR}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELORNE_MAINTENEUR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELORNE_SITE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "éditeur de typons de circuits imprimés dessinés à la main")
# Lines under 80 characters: the package tools show them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Velorne dessine à la main le typon d'un circuit imprimé : pistes, pastilles,"
    "surfaces pleines, textes et sérigraphie sur deux faces de cuivre, sur une"
    "grille au pas de 2,54 ou 1,27 mm. Le typon s'imprime à l'échelle 1:1 pour"
    "l'insolation et s'exporte en PNG, SVG, PDF, Gerber et Excellon."
    "L'interface est en français.")
# The libraries the program links, found by dpkg-shlibdeps; then what it loads or starts by
# name at run time: the texts' font ("Arial" is Liberation Sans) and Qt's French dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
# The printer is reached through CUPS; "Infos système" in the about box starts one of these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
    "hardinfo | gnome-control-center | kinfocenter | xfce4-about, printer-driver-cups-pdf")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Directories and files as Debian wants them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
