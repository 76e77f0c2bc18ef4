# `cpack` (in the build folder) makes a Debian package of the install.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME menuloom)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tallowin)
# No address takes mail for the package yet; .invalid says so instead of
# inventing one.
set(CPACK_PACKAGE_CONTACT "Tallowin <menuloom@tallowin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu designer for Arduino devices with a character LCD")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Menuloom draws the user interface of a small Arduino device (a character
LCD on an I2C backpack, a rotary encoder, push buttons) as a flow diagram of
blocks and generates a complete Arduino sketch from it. The package holds the
designer (menuloom), its command line (mlgen) and the simulated board that
runs the built firmware (mlsim).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The libraries the programs link come from dpkg-shlibdeps. Qt's platform
# plug-ins are loaded at run time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# A font for the windows, a viewer for the manual; the Arduino tools build
# what the designer generates (Run, Upload, mlgen upload) and avrdude puts it
# on a board, so an install with the recommended packages runs and uploads.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-dejavu-core, xdg-utils, arduino-builder, arduino-core-avr, gcc-avr, avr-libc, avrdude")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "arduino")
include(CPack)
