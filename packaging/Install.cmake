# The installed program: programs on the path, the companion files and the shipped data in the
# share folder (the program finds them there when no Zelmar.ini lies beside it), the menu entry,
# its icon and the software-centre description. `make package` turns this into a Debian package.
include(GNUInstallDirs)
set(ZELMAR_APP_ID com.zelmarsoftware.Zelmar)
set(ZELMAR_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/zelmar)

install(TARGETS zelmar zelmarctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/companion/ DESTINATION ${ZELMAR_SHARE_DIR})
# The data folder's shipped files: the seed rows, the sample dive-table set and the spreadsheet
# for preparing dive-table files, which the program opens as "DATA\\CreateRDP.fods".
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/seed ${CMAKE_SOURCE_DIR}/data/DummyData
        DESTINATION ${ZELMAR_SHARE_DIR}/data)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/templates/ DESTINATION ${ZELMAR_SHARE_DIR}/data)

configure_file(${CMAKE_SOURCE_DIR}/packaging/${ZELMAR_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${ZELMAR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZELMAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZELMAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZELMAR_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmar)
set(CPACK_PACKAGE_VENDOR ZelmarSoftware)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dive management system: dive planning and log")
set(CPACK_PACKAGE_DESCRIPTION "Plans repetitive no-decompression dives from dive tables and keeps \
the dive log, a register of divers, dive sites, equipment with a ballast weight, a dive calendar, \
boat plans and emergency sheets. zelmarctl is the command-line tool over the same stores.")
set(CPACK_PACKAGE_CONTACT "ZelmarSoftware <support@zelmarsoftware.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The build tree keeps its debugging information; the package does not need it.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.zelmarsoftware.com/)
# The libraries the programs link are found by dpkg-shlibdeps; the Qt plugins are loaded at run
# time, so they are named: the SQLite driver, the X11 platform and the SVG icons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, libqt6svg6")
# The Help menu opens the guide and the agreement with the desktop's open action.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
