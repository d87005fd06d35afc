#include "scenario.h"

#include <gtest/gtest.h>

namespace ts::test {
namespace {

constexpr int kPopup = 0;
constexpr int kStandardSearch = 1;

void writeEngines(const Scenario& scenario)
{
    scenario.writeCatalogue({{"Google", "https://www.google.test/search?q=[KEY]"},
                             {"Direct", "[KEY]"},
                             {"Plain", "https://plain.test/?q=[KEY]", "UTF-8"}});
}

// The host closes each popup along one of several paths (close button, icon click, options panel, Enter in
// the field, hovering) and poisons the module's address range after every unload.
TEST(LoadUnload, ThousandPopupsLoadCallAndUnloadTheModule)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://std.test/?q=[KEY]\n");
    writeEngines(scenario);
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup, {"--auto", "--cycles", "1000"});
    ASSERT_EQ(scenario.waitHost(900000), 0);
    EXPECT_EQ(scenario.report("unloaded").size(), 1000u);
    EXPECT_TRUE(scenario.report("exception").empty());
}

TEST(LoadUnload, MessageBoxesOfTheStandardSearchLeaveNothingBehind)
{
    Scenario scenario;
    scenario.startHost(kStandardSearch, {"--auto", "--cycles", "100"});
    ASSERT_EQ(scenario.waitHost(300000), 0);
    EXPECT_EQ(scenario.report("unloaded").size(), 100u);
    EXPECT_EQ(scenario.report("message").size(), 100u);
}

// A picture that starts like a PNG picture but cannot be decoded no longer ends the call: every press shows the
// popup, and the module unloads after each as after any other.
TEST(LoadUnload, BrokenPictureNoLongerEndsTheCall)
{
    Scenario scenario;
    scenario.writeDataFile("s_img/broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture");
    scenario.writeCatalogue({{"Broken", "https://broken.test/?q=[KEY]", "UTF-8", "broken.png"}});
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup, {"--auto", "--cycles", "6"});
    ASSERT_EQ(scenario.waitHost(), 0);
    EXPECT_TRUE(scenario.report("exception").empty());
    EXPECT_EQ(scenario.report("unloaded").size(), 6u);
}

} // namespace
} // namespace ts::test
