# The build runs two drawing programs of its own (the popup's pictures, the artwork and the manual). A build for
# another system cannot run what it builds, so there they come from a build for this machine:
# TAPSEEK_HOST_TOOLS_DIR names the folder that holds ts_drawpictures and tools/artgen/ts_artgen
# (scripts/dev.sh windows makes it).
set(TAPSEEK_HOST_TOOLS_DIR "" CACHE PATH "Build folder of this machine that holds the drawing programs")

# ts_host_tool(<target> <path below TAPSEEK_HOST_TOOLS_DIR>): the target names the host's program when cross
# compiling; returns true in <target>_IMPORTED, false when the caller builds it itself.
function(ts_host_tool target relativePath)
    if(NOT CMAKE_CROSSCOMPILING)
        set(${target}_IMPORTED FALSE PARENT_SCOPE)
        return()
    endif()
    set(location "${TAPSEEK_HOST_TOOLS_DIR}/${relativePath}")
    if(TAPSEEK_HOST_TOOLS_DIR STREQUAL "" OR NOT EXISTS "${location}")
        message(FATAL_ERROR "A cross build needs ${target} built for this machine: set TAPSEEK_HOST_TOOLS_DIR to a "
                            "build folder that holds ${relativePath} (scripts/dev.sh windows does this)")
    endif()
    add_executable(${target} IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${location}")
    set(${target}_IMPORTED TRUE PARENT_SCOPE)
endfunction()
