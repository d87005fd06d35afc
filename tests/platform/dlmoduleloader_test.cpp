/*
 * Drives DlModuleLoader against small shared libraries chosen by folder name under
 * TS_FAKE_MODULES. The tests load a module, look up HotKey_ by name and, where it exists, cast it
 * to HotKeyFunction, which must match the export's signature because nothing checks the cast. The
 * module handle keeps the library loaded, so the function pointer may be called just while that
 * handle lives.
 */
#include "platform/x11/dlmoduleloader.h"
#include "tempfolder.h"

#include <cstdint>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ts::platform::DlModuleLoader;
using ts::test::TempFolder;
using HotKeyFunction = void (*)(bool, const char*, const char*, std::int32_t);

// Each fake module lies in a folder of its own under the name the program looks for.
std::string modulePath(const char* kind)
{
    return std::string(TS_FAKE_MODULES) + "/" + kind + "/TS_dll.so";
}

bool stillLoaded(const std::string& path)
{
    // RTLD_NOLOAD loads nothing: dlopen gives a handle just when the library is already resident.
    // That handle adds a reference, so it is closed again, or the probe itself would keep the
    // module loaded.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

TEST(DlModuleLoaderTest, CallsTheExportAndUnloadsWithTheHandle)
{
    TempFolder data;
    DlModuleLoader loader;
    const std::string path = modulePath("recording");
    {
        // The inner block ends the handle's life before the unload is checked, while the loader
        // itself lives on.
        const auto module = loader.load(path);
        ASSERT_NE(module, nullptr);
        EXPECT_TRUE(stillLoaded(path));
        const auto hotKey = reinterpret_cast<HotKeyFunction>(module->function("HotKey_"));
        ASSERT_NE(hotKey, nullptr);
        hotKey(true, data.path().c_str(), "/opt/tapseek/", 1);
    }
    EXPECT_EQ(data.read("calls.log"), "1|" + data.path() + "|/opt/tapseek/|1\n");
    EXPECT_FALSE(stillLoaded(path));
}

TEST(DlModuleLoaderTest, AMissingFileOrExportIsNothing)
{
    TempFolder empty;
    DlModuleLoader loader;
    EXPECT_EQ(loader.load(empty.file("TS_dll.so")), nullptr);
    // This module does load, so the null below comes from the lookup alone.
    const auto module = loader.load(modulePath("noexport"));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->function("HotKey_"), nullptr);
}

// The caller catches what the module throws, so an exception must cross the module's border intact.
TEST(DlModuleLoaderTest, AnExceptionFromTheModuleReachesTheCaller)
{
    DlModuleLoader loader;
    const auto module = loader.load(modulePath("throwing"));
    ASSERT_NE(module, nullptr);
    const auto hotKey = reinterpret_cast<HotKeyFunction>(module->function("HotKey_"));
    ASSERT_NE(hotKey, nullptr);
    try {
        hotKey(true, "", "", 0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the clipboard is held by another program");
    }
}

} // namespace
