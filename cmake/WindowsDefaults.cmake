# The settings a new Windows user starts with: the shipped config.dat with the Windows hotkeys, the same as
# common/win32defaulthotkeys.cpp (a Windows test compares them). Windows reads AltGr as Ctrl+Alt, so the
# Linux defaults Ctrl+Alt+W and Ctrl+Alt+E would take characters from many keyboard layouts.
function(ts_windows_config source destination)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REPLACE "Hot_oha_hot=Strg+Alt+W" "Hot_oha_hot=Strg+Alt+F9" text "${text}")
    string(REPLACE "hot_oha_hot_std=Strg+Alt+E" "hot_oha_hot_std=Strg+Alt+F10" text "${text}")
    if(NOT text MATCHES "Hot_oha_hot=Strg\\+Alt\\+F9" OR NOT text MATCHES "hot_oha_hot_std=Strg\\+Alt\\+F10")
        message(FATAL_ERROR "${source} no longer names the hotkeys as cmake/WindowsDefaults.cmake expects")
    endif()
    file(WRITE ${destination}.new "${text}")
    configure_file(${destination}.new ${destination} COPYONLY)
endfunction()
