# The Debian package, made by CPack from the install rules: "cpack -G DEB" in a build folder (scripts/dev.sh deb
# makes a Release build for it). The package's layout is what "cmake --install" lays out under /usr.
set(TAPSEEK_PACKAGE_MAINTAINER "The Tapseek team <tapseek@tapseek.invalid>" CACHE STRING
    "Maintainer of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tapseek)
# All four numbers: the fourth is the build number the program reports.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tapseek team")
set(CPACK_PACKAGE_CONTACT "${TAPSEEK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# A release ships without symbols; the version record is a section of its own and stays.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAPSEEK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(TAPSEEK_SOURCE_URL)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAPSEEK_SOURCE_URL}")
endif()
# The libraries it links come from dpkg-shlibdeps. Nothing else is needed to start: the xcb platform plugin comes
# with the Qt GUI library. Addresses open through xdg-open, and Qt's own dialog texts in German come with the
# toolkit's translations; on Wayland desktops but GNOME, the text marked in Wayland programs is read with
# wl-paste. Without them Tapseek still runs, so they are recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n, wl-clipboard")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "search the marked text with one keystroke
Tapseek waits in the notification area of an X11 desktop. Mark a word or a
phrase in any program and press Ctrl+Alt+W: a small popup of search engine
icons opens at the mouse pointer, and a click opens the web browser on that
engine's results for the marked text. Ctrl+Alt+E searches at once with the
standard engine.

Engines can be switched on and off, reordered, and added by hand, from
OpenSearch descriptions or from plugin packages (.tsc). Tapseek speaks
English and German.")

include(CPack)
