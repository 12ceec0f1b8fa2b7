# Builds the Debian package from the build folder and checks it the way Debian does: its
# contents lay out /usr, its dependencies are filled in, and lintian finds no error.
file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(
    COMMAND cpack -G DEB -B ${OUTPUT_DIR} --config ${BUILD_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${BUILD_DIR}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed")
endif()
file(GLOB packages ${OUTPUT_DIR}/velk_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one velk_<version>_<arch>.deb, found: ${packages}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${packages} Depends
    OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "Depends: ${depends}")
foreach(needed IN ITEMS libqt6widgets6 libc6 libexpat1 fonts-open-sans qt6-qpa-plugins
                       libqt6sql6-sqlite)
    if(NOT depends MATCHES "${needed}")
        message(FATAL_ERROR "the package does not depend on ${needed}")
    endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} --contents ${packages} OUTPUT_VARIABLE contents)
foreach(path IN ITEMS
        ./usr/bin/velk
        ./usr/bin/velk-content
        ./usr/share/velk/data/options.xml
        ./usr/share/velk/Merlin.acs
        "./usr/share/velk/User Manual.pdf"
        ./usr/share/velk/data/de/exercise.xml
        ./usr/share/velk/images/fr/next.gif
        ./usr/share/velk/images/es/exercise01_title.gif
        "./usr/share/velk/de/User Manual.pdf"
        ./usr/share/applications/velk.desktop
        ./usr/share/metainfo/org.velk.velk.metainfo.xml
        ./usr/share/icons/hicolor/48x48/apps/velk.png
        ./usr/share/man/man1/velk.1.gz
        ./usr/share/doc/velk/copyright)
    string(FIND "${contents}" "${path}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package lacks ${path}")
    endif()
endforeach()

execute_process(
    COMMAND ${LINTIAN} --fail-on error --no-tag-display-limit ${packages}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian found errors in ${packages}")
endif()
