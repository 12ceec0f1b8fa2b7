# The pictures, the character and the manuals are drawn by VELK's own generators. A second build
# of the same sources (the sanitizer build) can take them from the first build's installation
# folder instead of drawing them all again: set VELK_GENERATED_FROM to that folder. The
# generators themselves are still built, and their tests still run them.
set(VELK_GENERATED_FROM "" CACHE PATH
    "Installation folder of another build of these sources to copy the generated files from")
if(VELK_GENERATED_FROM AND NOT EXISTS ${VELK_GENERATED_FROM}/Merlin.acs)
    message(FATAL_ERROR "VELK_GENERATED_FROM (${VELK_GENERATED_FROM}) holds no generated "
                        "files: build that tree first (cmake --build --preset default)")
endif()

# velk_generated_files(OUTPUT <files in VELK_INSTALL_TREE>... GENERATE <add_custom_command
# arguments after OUTPUT>...)
function(velk_generated_files)
    cmake_parse_arguments(ARG "" "" "OUTPUT;GENERATE" ${ARGN})
    if(NOT VELK_GENERATED_FROM)
        add_custom_command(OUTPUT ${ARG_OUTPUT} ${ARG_GENERATE})
        return()
    endif()
    set(sources)
    set(copies)
    foreach(file IN LISTS ARG_OUTPUT)
        file(RELATIVE_PATH relative ${VELK_INSTALL_TREE} ${file})
        list(APPEND sources ${VELK_GENERATED_FROM}/${relative})
        list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different
             ${VELK_GENERATED_FROM}/${relative} ${file})
    endforeach()
    list(GET ARG_OUTPUT 0 first)
    get_filename_component(folder ${first} DIRECTORY)
    add_custom_command(OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        ${copies}
        DEPENDS ${sources}
        COMMENT "Copying generated files into ${folder}"
        VERBATIM)
endfunction()
