# `cpack -G DEB` in the build folder makes velk_<version>_<arch>.deb from `cmake --install`
# under /usr. The library dependencies are worked out from the binaries by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VENDOR "The VELK developers")
set(CPACK_PACKAGE_CONTACT "The VELK developers <developers@velk.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exercise and posture reminder with an animated companion")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velk.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins, its SQLite driver and the house font are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-open-sans, qt6-qpa-plugins, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# CPack puts the summary first and indents these lines as dpkg wants; an empty line becomes
# the paragraph break " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "VELK lives in the notification area and, at an interval you choose, brings
Merlin, an animated wizard, onto the desktop: an exercise reminder, where a
click on Merlin opens three stretching exercises, alternates with a posture
reminder, where he speaks one sentence.

From its menu you can browse the exercises by body area, walk through a
workstation setup guide, pause and resume the reminders and change how often
they come. VELK waits while you present or watch something full-screen, and
counts time away from the computer as a break.")

# Debian's policy files: the copyright and a compressed changelog.
set(velk_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/velk)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${velk_doc_dir})
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog
            > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
    COMMENT "Compressing the package changelog")
add_custom_target(velk_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${velk_doc_dir})

include(CPack)
