# Everything is compiled position independent with hidden symbols, because the shared rules are linked
# into TS_dll.so, which is loaded and unloaded for every hotkey press and must export only HotKey_.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

add_compile_options(-Wall -Wextra -Wpedantic)
if(TAPSEEK_WERROR)
    add_compile_options(-Werror)
endif()

# A STB_GNU_UNIQUE symbol pins a module in memory, so dlclose would silently keep TS_dll loaded.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fno-gnu-unique TAPSEEK_HAS_NO_GNU_UNIQUE)
if(TAPSEEK_HAS_NO_GNU_UNIQUE)
    add_compile_options(-fno-gnu-unique)
endif()

if(TAPSEEK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
