#include "scenario.h"

#include <gtest/gtest.h>

namespace ts::test {
namespace {

constexpr int kStandardSearch = 1;

// The host shows a message box and records its text; the test checks that the box came to the front and
// closes it with a real key press.
std::string answerMessage(Scenario& scenario)
{
    EXPECT_TRUE(waitFor([&] { return scenario.reportHas("message"); }));
    EXPECT_TRUE(waitFor([&] { return scenario.activeWindowName() == "Tapseek"; })) << scenario.activeWindowName();
    scenario.key("Return");
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto messages = scenario.report("message");
    return messages.empty() ? std::string() : messages.front();
}

struct CodingCase {
    const char* coding;
    const char* expected;
};

class StandardSearchCoding : public testing::TestWithParam<CodingCase> {};

TEST_P(StandardSearchCoding, OpensTheCodedAddressOfTheMarkedText)
{
    Scenario scenario;
    scenario.writeSettings(std::string("STD_URL=https://example.org/find?q=[KEY]&n=1\nSTD_CODING=") +
                           GetParam().coding + "\n");
    scenario.setSelection("primary", "  Äpfel 1+1\n");
    scenario.startHost(kStandardSearch);
    ASSERT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.opened();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argumentCount, 1);
    EXPECT_EQ(calls[0].address, std::string("https://example.org/find?q=") + GetParam().expected + "&n=1");
    EXPECT_FALSE(scenario.reportHas("message"));
}

INSTANTIATE_TEST_SUITE_P(Codings, StandardSearchCoding,
                         testing::Values(CodingCase{"ISO 8859-1", "%C4pfel+%31%2B%31"},
                                         CodingCase{"UTF-8", "%C3%84pfel+%31%2B%31"},
                                         CodingCase{"None", "Äpfel 1+1"}));

} // namespace
} // namespace ts::test
