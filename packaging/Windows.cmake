# The Windows build (cross-built by scripts/windows.sh): one folder with velk.exe, the Qt and
# MinGW libraries it needs, the content, and the pictures, character, manual and fonts that a
# Linux build generated. `cpack` in the build folder makes a 64-bit NSIS installer of it.

set(VELK_PREBUILT_TREE "" CACHE PATH
    "The installation folder of a Linux build (build/velk): its generated pictures, character, manual and fonts")
set(VELK_QT_PREFIX "" CACHE PATH "The Qt for Windows VELK is built with")
set(VELK_MINGW_RUNTIME_DIRS "/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
    CACHE STRING "Folders of the MinGW runtime libraries")
if(NOT IS_DIRECTORY "${VELK_PREBUILT_TREE}/images")
    message(FATAL_ERROR "VELK_PREBUILT_TREE must name a Linux build's installation folder "
                        "(build/velk) holding the generated images")
endif()

# What the generators made, copied into the runnable folder beside velk.exe.
set(generated images fonts)
set(generated_files Merlin.acs "User Manual.pdf")
set(stamp ${CMAKE_BINARY_DIR}/packaging/generated.stamp)
set(copy_commands)
foreach(folder IN LISTS generated)
    list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_directory
         ${VELK_PREBUILT_TREE}/${folder} ${VELK_INSTALL_TREE}/${folder})
endforeach()
foreach(file IN LISTS generated_files)
    list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
         "${VELK_PREBUILT_TREE}/${file}" "${VELK_INSTALL_TREE}/${file}")
endforeach()
file(GLOB_RECURSE generated_inputs CONFIGURE_DEPENDS
     ${VELK_PREBUILT_TREE}/images/* ${VELK_PREBUILT_TREE}/fonts/*)
add_custom_command(OUTPUT ${stamp}
    ${copy_commands}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${generated_inputs}
    COMMENT "Copying the generated pictures, character, manual and fonts")
add_custom_target(velk_generated ALL DEPENDS ${stamp})
foreach(folder IN LISTS generated)
    install(DIRECTORY ${VELK_INSTALL_TREE}/${folder} DESTINATION .)
endforeach()
foreach(file IN LISTS generated_files)
    install(FILES "${VELK_INSTALL_TREE}/${file}" DESTINATION .)
endforeach()

enable_language(RC)

# The program's own resources: its icon in Explorer and a manifest that asks for per-monitor
# DPI awareness (so that Windows never stretches the character's bitmap) and for no
# administrator rights.
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/velk.exe.manifest.in
               ${CMAKE_BINARY_DIR}/packaging/velk.exe.manifest @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/velk.rc.in
               ${CMAKE_BINARY_DIR}/packaging/velk.rc @ONLY)
target_sources(velk PRIVATE ${CMAKE_BINARY_DIR}/packaging/velk.rc)
set_target_properties(velk PROPERTIES WIN32_EXECUTABLE TRUE)

# The libraries beside velk.exe, in the layout Qt looks for its plugins in, stripped: the
# MinGW runtime alone is 24 MB with its symbols.
set(runtime_dir ${CMAKE_BINARY_DIR}/runtime)
set(qt_libraries Qt6Core Qt6Gui Qt6Widgets Qt6Network Qt6Svg Qt6Sql)
set(qt_plugins platforms/qwindows styles/qwindowsvistastyle imageformats/qgif
    imageformats/qico imageformats/qsvg iconengines/qsvgicon sqldrivers/qsqlite)
set(runtime_sources)
set(runtime_outputs)
foreach(library IN LISTS qt_libraries)
    list(APPEND runtime_sources ${VELK_QT_PREFIX}/bin/${library}.dll)
    list(APPEND runtime_outputs ${runtime_dir}/${library}.dll)
endforeach()
foreach(plugin IN LISTS qt_plugins)
    list(APPEND runtime_sources ${VELK_QT_PREFIX}/plugins/${plugin}.dll)
    list(APPEND runtime_outputs ${runtime_dir}/${plugin}.dll)
endforeach()
foreach(library IN ITEMS libgcc_s_seh-1 libstdc++-6 libwinpthread-1)
    find_file(VELK_${library}_DLL ${library}.dll PATHS ${VELK_MINGW_RUNTIME_DIRS}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND runtime_sources ${VELK_${library}_DLL})
    list(APPEND runtime_outputs ${runtime_dir}/${library}.dll)
endforeach()
set(strip_commands)
foreach(source output IN ZIP_LISTS runtime_sources runtime_outputs)
    get_filename_component(folder ${output} DIRECTORY)
    list(APPEND strip_commands
         COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
         COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${output} ${source})
endforeach()
add_custom_command(OUTPUT ${runtime_outputs}
    ${strip_commands}
    DEPENDS ${runtime_sources}
    COMMENT "Copying and stripping the Qt and MinGW libraries")
add_custom_target(velk_runtime ALL DEPENDS ${runtime_outputs})
foreach(output IN LISTS runtime_outputs)
    file(RELATIVE_PATH relative ${runtime_dir} ${output})
    get_filename_component(destination ${relative} DIRECTORY)
    if(destination STREQUAL "")
        set(destination .)
    endif()
    install(FILES ${output} DESTINATION ${destination})
endforeach()

# The translations in translations\ beside velk.exe: VELK's own (velk.exe also carries them;
# a file there is read first) and Qt's for its standard buttons, which Qt looks for in that
# folder of its prefix, the program's folder. Qt's are the host's: the same Qt version.
set(translation_sources)
set(translation_outputs)
foreach(language IN LISTS VELK_CONTENT_LANGUAGES)
    list(APPEND translation_sources ${CMAKE_BINARY_DIR}/translations/velk_${language}.qm)
    list(APPEND translation_outputs ${VELK_INSTALL_TREE}/translations/velk_${language}.qm)
    find_file(VELK_QTBASE_${language}_QM qtbase_${language}.qm
              PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND translation_sources ${VELK_QTBASE_${language}_QM})
    list(APPEND translation_outputs ${VELK_INSTALL_TREE}/translations/qtbase_${language}.qm)
endforeach()
set(translation_commands)
foreach(source output IN ZIP_LISTS translation_sources translation_outputs)
    list(APPEND translation_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output})
endforeach()
add_custom_command(OUTPUT ${translation_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELK_INSTALL_TREE}/translations
    ${translation_commands}
    DEPENDS ${translation_sources}
    COMMENT "Copying the translations")
add_custom_target(velk_translation_files ALL DEPENDS ${translation_outputs})
install(FILES ${translation_outputs} DESTINATION translations)

# The installer: 64-bit, for the person installing it, without administrator rights (the
# per-user programs folder, the registry under HKEY_CURRENT_USER), with a Start-menu entry and
# an entry in Add/Remove Programs. The uninstaller removes what was installed and the entry
# that starts VELK at login; the person's options and history stay.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME VELK)
set(CPACK_PACKAGE_VENDOR "The VELK developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exercise and posture reminder with an animated companion")
set(CPACK_PACKAGE_INSTALL_DIRECTORY VELK)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY VELK)
set(CPACK_PACKAGE_FILE_NAME "VELK-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_EXECUTABLES velk VELK)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_DISPLAY_NAME VELK)
set(CPACK_NSIS_PACKAGE_NAME VELK)
set(CPACK_NSIS_DEFINES "Unicode true\nTarget amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_INSTALLED_ICON_NAME velk.exe)
set(CPACK_NSIS_MUI_ICON "${VELK_PREBUILT_TREE}/images/velk.ico")
set(CPACK_NSIS_MUI_UNIICON "${VELK_PREBUILT_TREE}/images/velk.ico")
set(CPACK_NSIS_HELP_LINK "https://velk.org/")
set(CPACK_NSIS_URL_INFO_ABOUT "https://velk.org/")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A running VELK is asked to end before its files are replaced or removed; the uninstaller
# also removes the start-at-login value. The commands live in files of their own: quotes do
# not pass through CPack's variables intact.
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS
    "!include '${CMAKE_CURRENT_LIST_DIR}/windows/before-install.nsh'")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "!include '${CMAKE_CURRENT_LIST_DIR}/windows/uninstall.nsh'")

# CMake's own installer script, made to install for the current user only: it asks for
# administrator rights and, for an administrator, installs for all users.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(REPLACE "RequestExecutionLevel admin" "RequestExecutionLevel user"
       nsis_template "${nsis_template}")
string(REPLACE "SetShellVarContext all" "SetShellVarContext current"
       nsis_template "${nsis_template}")
string(REPLACE "StrCpy $INSTDIR \"$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\"" ""
       nsis_template "${nsis_template}")
string(REPLACE "HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
       "SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
       nsis_template "${nsis_template}")
file(WRITE ${CMAKE_BINARY_DIR}/packaging/nsis/NSIS.template.in "${nsis_template}")
set(CPACK_MODULE_PATH ${CMAKE_BINARY_DIR}/packaging/nsis)

include(CPack)
