# The Debian package: `cpack -G DEB` in a build tree (or `cmake --build
# BUILD --target package`) makes orvalux_VERSION_ARCH.deb of what
# `cmake --install` puts in place, for /usr. The libraries it links are
# found by dpkg-shlibdeps (Debian packages dpkg-dev and file); the fonts it
# reads at run time are named here, and olad, which DMX needs, is
# recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvalux)
set(CPACK_PACKAGE_VENDOR "Orvalux")
set(CPACK_PACKAGE_CONTACT "Orvalux developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lighting controller for eight lamps, light modules and players")
set(CPACK_PACKAGE_DESCRIPTION "Orvalux switches up to eight lamps through a parallel port, or DMX through
the Open Lighting Architecture, plays light modules of twelve steps in
several kinds of players, follows the beat of music and keeps module
collections and video lists as files. It runs in a 640 x 480, 16-colour
window with a mouse interface of its own and a German user interface.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "console-setup-linux, hershey-fonts-data")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ola")
include(CPack)
