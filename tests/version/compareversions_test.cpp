#include "version/compareversions.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* running;
    const char* offered;
    int expected;
};

TEST(CompareVersions, ComparesPartByPartAsNumbers)
{
    const Case cases[] = {
        {"1.4.2.237", "1.4.3", 1}, // the offered text is padded, the third part decides
        {"1.4.2.237", "1.4.2.237", 0},
        {"1.5.0.0", "1.4.9.9", 2},
        {"1.4.3", "1.4.2.237", 2},
        {"1.4", "1.4.0.0", 0}, // a shorter text has zeros at its end
        {"1.4.0.0", "1.4", 0},
        {"1.4", "1.4.0.1", 1},
        {"01.4", "1.4", 0},         // a leading zero is the same number
        {"1.4.2.9", "1.4.2.10", 1}, // numbers, not letters: 9 < 10
        {"1.4.2.10", "1.4.2.9", 2},
        {"99999999999999999999999.1", "99999999999999999999999.2", 1}, // no overflow
        {"100000000000000000000", "99999999999999999999", 2},
        {"7", "7", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ts::compareVersions(c.running, c.offered), c.expected) << c.running << " vs " << c.offered;
    }
}

TEST(CompareVersions, TextsThatCannotBeComparedGiveTwo)
{
    const Case cases[] = {
        {"", "1.4.3", 2},
        {"1.4.3", "", 2},
        {"", "", 2},
        {"1.4.2.237 beta", "1.4.2.237", 2}, // the flag word makes the last part unreadable
        {"1.4.2.237 beta", "1.4.2.238", 2},
        {"NoVersionInfo", "1.4.3", 2},
        {"1.4.2.237", "v1.5", 2},
        {"1.4.2.237", "1..3", 2}, // an empty part
        {"1.4.2.237", "1.4.x", 2},
        {"1.4.2.237", " 1.4.3", 2},
        {"1.4.2.237", "-1.4.3", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ts::compareVersions(c.running, c.offered), c.expected) << c.running << " vs " << c.offered;
    }
}

TEST(CompareVersions, PartsBeforeAnUnreadablePartStillDecide)
{
    const Case cases[] = {
        {"1.4.2.237 beta", "1.4.3", 1},
        {"1.4.2.237 beta", "1.4.1", 2},
        {"1.4.2.237", "1.5.0 beta", 1},
        {"2.0", "1.x", 2},
        {"1.0", "2.x", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ts::compareVersions(c.running, c.offered), c.expected) << c.running << " vs " << c.offered;
    }
}

} // namespace
