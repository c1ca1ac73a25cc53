# The Debian package of what `cmake --install` puts in place; scripts/package.sh builds it from a
# release build. The libraries the program links come from dpkg-shlibdeps; the Qt plugins it loads
# at run time are named here: the X11 platform plugin and the SVG icon engine that draws its icon.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvorn)
set(CPACK_PACKAGE_VENDOR "Haruta Kobo")
set(CPACK_PACKAGE_CONTACT "Haruta Kobo <zelvorn@harutakobo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "copy, move and delete movies on a handheld's memory card")
set(CPACK_PACKAGE_DESCRIPTION
  "Zelvorn keeps the movies of a handheld's movie player on its memory card.
A movie is a pair of files, an index file (.MAI) and a movie file (.MQV);
Zelvorn copies, moves and deletes each pair as a whole. A copy takes its
name only once it is whole on the disk, a move removes the original last,
and deleted movies go to the desktop's trash.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# The captions are Japanese; without a Japanese font they show as empty boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-ipafont-gothic)
include(CPack)
