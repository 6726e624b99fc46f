# The Debian package, made by `cpack -G DEB` in the build folder from the
# install rules. Its Depends come from the libraries the program links
# (dpkg-shlibdeps), plus what it loads or draws with at run time.
set(CPACK_PACKAGE_NAME "orvane-calculator")
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_CONTACT "Orvane <orvane-calculator@example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://orvane.example.com/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small skinned calculator that stays above other windows")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "orvane-calculator")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvane <orvane-calculator@example.com>")
# The summary becomes the Description's first line, this its long text.
set(CPACK_PACKAGE_DESCRIPTION "One borderless rounded window with a night harbour picture,
nineteen keys and a yellow readout. It computes strictly from left to right,
without operator precedence, in the number format of the user's locale.
.
It stays above other windows unless switched off, has no taskbar entry, is
dragged by any free spot of its picture, opens a menu (On Top, Info, Exit) on
a right press and closes on Esc. On a Wayland session it runs through
XWayland, where these work.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its X11 and Wayland plug-ins at run time, so no linked library
# names them; the readout's font is a file fontconfig finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(${CMAKE_CURRENT_LIST_DIR}/packaging_reproducible.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/packaging_deb_member_modes.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/packaging_source_date.cmake)

include(CPack)
