# The Windows program folder is what a user unzips: Tapseek.exe and TS_dll.dll with the files data/ lays out,
# Qt's DLLs and plug-ins from the SDK as they are (Qt is LGPL: shipped unchanged, with its license texts), and
# the MinGW runtime. The zip of that folder, named with the version, is the Windows download.
if(NOT WINQT_SDK_ROOT)
    message(FATAL_ERROR "The Windows build needs the Qt SDK's toolchain file (mingw-toolchain.cmake)")
endif()
set(qtRoot "${WINQT_SDK_ROOT}/qt6-mingw")
set(deployed "")
macro(ts_deploy source destination)
    add_custom_command(
        OUTPUT "${TAPSEEK_PROGRAM_DIR}/${destination}"
        COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${TAPSEEK_PROGRAM_DIR}/${destination}"
        DEPENDS "${source}"
        VERBATIM
    )
    list(APPEND deployed "${TAPSEEK_PROGRAM_DIR}/${destination}")
endmacro()

foreach(library Core Gui Widgets Network)
    ts_deploy("${qtRoot}/bin/Qt6${library}.dll" "Qt6${library}.dll")
endforeach()
# qwindows is the one the program cannot start without; the style gives native-looking controls, Schannel is
# HTTPS through Windows' own TLS (there is no OpenSSL), and the image formats read engine icons.
ts_deploy("${qtRoot}/plugins/platforms/qwindows.dll" platforms/qwindows.dll)
ts_deploy("${qtRoot}/plugins/styles/qwindowsvistastyle.dll" styles/qwindowsvistastyle.dll)
ts_deploy("${qtRoot}/plugins/tls/qschannelbackend.dll" tls/qschannelbackend.dll)
foreach(format gif ico jpeg)
    ts_deploy("${qtRoot}/plugins/imageformats/q${format}.dll" imageformats/q${format}.dll)
endforeach()
file(GLOB runtimeDlls "${WINQT_SDK_ROOT}/mingw-runtime/*.dll")
foreach(dll IN LISTS runtimeDlls)
    get_filename_component(name "${dll}" NAME)
    ts_deploy("${dll}" "${name}")
endforeach()
file(GLOB_RECURSE licenseFiles RELATIVE "${WINQT_SDK_ROOT}/licenses" "${WINQT_SDK_ROOT}/licenses/*")
foreach(license IN LISTS licenseFiles)
    ts_deploy("${WINQT_SDK_ROOT}/licenses/${license}" "licenses/${license}")
endforeach()
ts_deploy("${PROJECT_SOURCE_DIR}/LICENSE" licenses/tapseek/LICENSE)
add_custom_target(ts_windows_runtime ALL DEPENDS ${deployed})

set(TAPSEEK_WINDOWS_ZIP "${CMAKE_BINARY_DIR}/Tapseek-${PROJECT_VERSION}-windows-x64.zip")
add_custom_target(ts_windows_zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${TAPSEEK_WINDOWS_ZIP}" "${CMAKE_BINARY_DIR}/zip"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${TAPSEEK_PROGRAM_DIR}" "${CMAKE_BINARY_DIR}/zip/Tapseek"
    COMMAND ${CMAKE_COMMAND} -E chdir zip ${CMAKE_COMMAND} -E tar cf "${TAPSEEK_WINDOWS_ZIP}" --format=zip Tapseek
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    DEPENDS TS TS_dll ts_program_folder ts_windows_runtime
    COMMENT "Windows download: ${TAPSEEK_WINDOWS_ZIP}"
    VERBATIM
)
