# cpack -G DEB (in the build folder): a Debian package of the installed game,
# for /usr. The libraries the executables link are found by dpkg-shlibdeps;
# what the game opens at run time is declared here: fontconfig and a sans-serif
# font for its texts (Liberation Sans is the design's, DejaVu Sans stands in),
# and a Java runtime, which it runs without when there is none.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Link candies of one colour and loop them to catch them")
set(CPACK_PACKAGE_DESCRIPTION "Candies in eight colours hop about a zero-gravity field. Drag from candy to
candy of one colour to link a chain, close a loop to catch everything inside
it, and beat the stage's target score before the clock runs out. A short
tutorial opens the first play; besides the stages there is an endless mode,
and up to ten games can be saved and loaded again.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Zorvi team <team@zorvi.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "default-jre-headless | java17-runtime-headless")
include(CPack)
