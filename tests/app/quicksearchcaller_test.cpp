#include "app/quicksearchcaller.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using ts::QuickSearchCaller;
using ts::test::TempFolder;

// Each fake module lies in a folder of its own under the name the program looks for.
std::string moduleFolder(const char* kind)
{
    return std::string(TS_FAKE_MODULES) + "/" + kind + "/";
}

bool stillLoaded(const std::string& folder)
{
    void* handle = dlopen((folder + QuickSearchCaller::kModuleName).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

class QuickSearchCallerTest : public ::testing::Test {
protected:
    QuickSearchCaller caller{[this] { return modifierPolls-- > 0; },
                             [this](const QString& text) {
                                 errors.push_back(text.toStdString());
                             }};
    int modifierPolls = 0;
    std::vector<std::string> errors;
    TempFolder data;
};

TEST_F(QuickSearchCallerTest, CallsTheExportWithTheFoldersAndUnloads)
{
    const std::string program = moduleFolder("recording");
    caller.call(0, data.path(), program);
    caller.call(1, data.path(), program);
    EXPECT_EQ(data.read("calls.log"),
              "1|" + data.path() + "|" + program + "|0\n" + "1|" + data.path() + "|" + program + "|1\n");
    EXPECT_FALSE(caller.busy());
    EXPECT_FALSE(stillLoaded(program));
    EXPECT_TRUE(errors.empty());
}

TEST_F(QuickSearchCallerTest, WaitsWhileAModifierIsDown)
{
    modifierPolls = 3;
    caller.call(0, data.path(), moduleFolder("recording"));
    EXPECT_EQ(modifierPolls, -1); // polled until the keys were up, then once more
    EXPECT_FALSE(data.read("calls.log").empty());
}

TEST_F(QuickSearchCallerTest, MissingModuleIsAnErrorAndTheNextPressTriesAgain)
{
    TempFolder empty;
    try {
        caller.call(0, data.path(), empty.path());
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to Load DLL... Please ReInstall");
    }
    EXPECT_FALSE(caller.busy());
    caller.call(0, data.path(), moduleFolder("recording"));
    EXPECT_FALSE(data.read("calls.log").empty());
}

TEST_F(QuickSearchCallerTest, ErrorInsideTheCallIsShownAfterUnloading)
{
    const std::string program = moduleFolder("throwing");
    caller.call(1, data.path(), program);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Exception error: the clipboard is held by another program");
    EXPECT_FALSE(caller.busy());
    EXPECT_FALSE(stillLoaded(program));
}

TEST_F(QuickSearchCallerTest, ModuleWithoutTheExportDoesNothing)
{
    caller.call(0, data.path(), moduleFolder("noexport"));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(caller.busy());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
