# Installation into the usual prefix layout and the Debian package built from it
# (scripts/package). Only the two programs and their data are installed: no tests,
# benchmarks or static layer libraries.
include(GNUInstallDirs)

set(ZEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zelconfigurator)

install(TARGETS zelconfigurator zelctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The English language file is a sample: the window reads lng.txt from its working
# directory only, so it stays Russian until the user copies the file there.
install(FILES assets/lng.txt DESTINATION ${ZEL_DATA_DIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zelconfigurator)
install(FILES assets/zelconfigurator.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icons/zelconfigurator.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Every size drawn from the SVG (scripts/render-icons), each into the folder of its size.
file(GLOB zel_icon_pngs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons/zelconfigurator-*.png)
foreach(png IN LISTS zel_icon_pngs)
  string(REGEX REPLACE ".*-([0-9]+)\\.png$" "\\1" size "${png}")
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zelconfigurator.png)
endforeach()

set(CPACK_PACKAGE_NAME zelconfigurator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZEL470 configurator developers")
set(CPACK_PACKAGE_CONTACT "ZEL470 configurator developers <zelconfigurator@example.org>" CACHE STRING
    "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurator of the ZEL470 GSM controller")
set(CPACK_PACKAGE_DESCRIPTION "\
Reads the ZEL470 controller's memory over a serial port, edits its settings on
a tree of pages, writes them back with read-back verification, shows the
controller's live state and keeps configurations in files. Includes a
simulated controller for trying it without hardware, and zelctl: the same file
and device operations for scripts and for provisioning many controllers.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6 libraries come from what the binaries link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's SQL drivers are plugins, which dpkg-shlibdeps does not see: the registry of units
# keeps its file (and its spool) through the SQLite one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# Qt's own dialogs in Russian; the program works without them, in English. A registry
# shared on PostgreSQL needs that driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libqt6sql6-psql")

if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR DEB)
else()
  set(CPACK_GENERATOR ZIP)
endif()
include(CPack)
