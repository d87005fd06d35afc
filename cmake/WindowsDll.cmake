# ts_limit_dll_exports(<target> <function>...): the DLL exports exactly the named functions. Without a list the
# MinGW linker would export every symbol, so a module definition file names them, and a check after the link
# fails the build when the export table holds anything else.
function(ts_limit_dll_exports target)
    set(definition "${CMAKE_CURRENT_BINARY_DIR}/${target}.def")
    list(JOIN ARGN "\n    " names)
    file(WRITE "${definition}" "EXPORTS\n    ${names}\n")
    target_sources(${target} PRIVATE "${definition}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:${target}> -DOBJDUMP=${CMAKE_OBJDUMP} "-DEXPORTS=${ARGN}"
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckDllExports.cmake
        VERBATIM
    )
endfunction()
