/*
 * Runs a QuickSearchCaller against modules kept in memory, so no shared library is opened. The
 * fixture hands the caller a loader, a poll that tells whether a modifier is still down, and a
 * sink for error texts. The recording export appends to the global g_calls, and the loader counts
 * live modules, so a test sees both what was called and whether the module went afterwards.
 * g_calls outlives each test, so it is cleared before use. The tests take events, so main creates
 * the application object before running them.
 */
#include "app/quicksearchcaller.h"
#include "platform/moduleloader.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ts::QuickSearchCaller;
using ts::platform::LoadedModule;

// What the exports were called with; the module's own code would have written it somewhere.
std::vector<std::string> g_calls;

void recordingHotKey(bool reserved, const char* dataFolder, const char* programFolder, std::int32_t mode)
{
    // The bool is turned into an int here, so true with mode 0 gives
    // "1|/home/u/data/|/opt/recording/|0".
    g_calls.push_back(std::to_string(reserved) + '|' + dataFolder + '|' + programFolder + '|' + std::to_string(mode));
}

void throwingHotKey(bool, const char*, const char*, std::int32_t)
{
    throw std::runtime_error("the clipboard is held by another program");
}

template <typename F> LoadedModule::Function exported(F function)
{
    // The cast drops the signature, so the compiler no longer checks it: both fakes must keep
    // exactly the parameter list the caller casts back to.
    return reinterpret_cast<LoadedModule::Function>(function);
}

// Module files in memory: a path names the exports of the module there. The loader counts the modules that are
// loaded, so a test sees when one goes.
class FakeModules final : public ts::platform::ModuleLoader {
public:
    using Exports = std::map<std::string, LoadedModule::Function>;

    std::unique_ptr<LoadedModule> load(const std::string& path) override
    {
        const auto file = files.find(path);
        if (file == files.end()) {
            // An unknown path gives null rather than an exception; the caller turns that into its
            // own error.
            return nullptr;
        }
        return std::make_unique<Module>(*this, file->second);
    }

    std::map<std::string, Exports> files;
    int loaded = 0;

private:
    class Module final : public LoadedModule {
    public:
        // Keeps a reference to the owner and counts itself in, so the FakeModules must outlive
        // every module it handed out.
        Module(FakeModules& owner, Exports exports) : m_owner(owner), m_exports(std::move(exports))
        {
            ++m_owner.loaded;
        }
        ~Module() override { --m_owner.loaded; }
        // A copy would count down in its destructor without having counted up.
        Module(const Module&) = delete;
        Module& operator=(const Module&) = delete;

        Function function(const char* name) const override
        {
            const auto found = m_exports.find(name);
            return found == m_exports.end() ? nullptr : found->second;
        }

    private:
        FakeModules& m_owner;
        Exports m_exports;
    };
};

class QuickSearchCallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        // The key must equal the program folder passed to call() plus the file name, with nothing
        // added between, hence the trailing slash in "/opt/recording/".
        modules.files["/opt/recording/TS_dll.so"] = {{"HotKey_", exported(&recordingHotKey)}};
        modules.files["/opt/throwing/TS_dll.so"] = {{"HotKey_", exported(&throwingHotKey)}};
        modules.files["/opt/noexport/TS_dll.so"] = {{"SomethingElse_", exported(&recordingHotKey)}};
    }

    FakeModules modules;
    int modifierPolls = 0;
    std::vector<std::string> errors;
    std::vector<int> loadedWhenShown;
    // Declared last because it refers to the members above: they are built before it and destroyed
    // after it. The poll counts down after comparing, so the default 0 reads as released at once
    // and leaves -1.
    QuickSearchCaller caller{modules, [this] { return modifierPolls-- > 0; },
                             [this](const QString& text) {
                                 errors.push_back(text.toStdString());
                                 // Taken at the moment the text is shown, which proves the order
                                 // of unloading and showing; a look after the call could not.
                                 loadedWhenShown.push_back(modules.loaded);
                             }};
};

TEST_F(QuickSearchCallerTest, CallsTheExportWithTheFoldersAndUnloads)
{
    caller.call(0, "/home/u/data/", "/opt/recording/");
    caller.call(1, "/home/u/data/", "/opt/recording/");
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"1|/home/u/data/|/opt/recording/|0", "1|/home/u/data/|/opt/recording/|1"}));
    EXPECT_FALSE(caller.busy());
    EXPECT_EQ(modules.loaded, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(QuickSearchCallerTest, WaitsWhileAModifierIsDown)
{
    // The poll sees 3, 2 and 1 as down and 0 as released.
    modifierPolls = 3;
    caller.call(0, "/home/u/data/", "/opt/recording/");
    EXPECT_EQ(modifierPolls, -1); // polled until the keys were up, then once more
    EXPECT_EQ(g_calls.size(), 1u);
}

// A modifier that never reads as released must not keep the program from ending, and an ending program calls nothing.
TEST(QuickSearchCallerEnding, TheEndOfTheProgramEndsTheWaitWithoutACall)
{
    g_calls.clear();
    FakeModules modules;
    modules.files["/opt/recording/TS_dll.so"] = {{"HotKey_", exported(&recordingHotKey)}};
    int polls = 0;
    QuickSearchCaller caller{modules,
                             [&polls] {
                                 if (++polls == 3) {
                                     QCoreApplication::exit(0); // as the end of the session does
                                 }
                                 return true;
                             },
                             {}};
    caller.call(0, "/home/u/data/", "/opt/recording/");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(modules.loaded, 0);
    EXPECT_FALSE(caller.busy());
    // The application's own loop clears the ending again for the tests that follow.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}

TEST_F(QuickSearchCallerTest, MissingModuleIsAnErrorAndTheNextPressTriesAgain)
{
    try {
        caller.call(0, "/home/u/data/", "/opt/empty/");
        // FAIL returns from the test instead of throwing, so the handler below does not catch it.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to Load DLL... Please ReInstall");
    }
    EXPECT_FALSE(caller.busy());
    caller.call(0, "/home/u/data/", "/opt/recording/");
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(QuickSearchCallerTest, ErrorInsideTheCallIsShownAfterUnloading)
{
    caller.call(1, "/home/u/data/", "/opt/throwing/");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Exception error: the clipboard is held by another program");
    // One entry of zero: a single message, shown when no module was loaded any more.
    EXPECT_EQ(loadedWhenShown, std::vector<int>{0});
    EXPECT_FALSE(caller.busy());
    EXPECT_EQ(modules.loaded, 0);
}

TEST_F(QuickSearchCallerTest, ModuleWithoutTheExportDoesNothing)
{
    caller.call(0, "/home/u/data/", "/opt/noexport/");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(caller.busy());
    EXPECT_EQ(modules.loaded, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
