# One Debian package with the three programs, made by `cpack -G DEB` in the
# build folder. The libraries' packages come from dpkg-shlibdeps; what the
# programs load at run time without linking it is named here: Qt's platform
# plugins, its Japanese translation and the fonts of the windows.
set(CPACK_PACKAGE_NAME "teaching-simulations")
set(CPACK_PACKAGE_VENDOR "Teaching simulations developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "three classroom simulations: sample mean, battle, commuters")
set(CPACK_PACKAGE_DESCRIPTION
    "meansim shows the central limit theorem at work, sample by sample.
battlesim runs a two-sided shooting battle round by round.
commutesim lets 100 commuters learn which of five options to take.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Teaching simulations developers <maintainers@users.noreply.c-seed-5d17a932.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic, fonts-liberation2")

include(CPack)
