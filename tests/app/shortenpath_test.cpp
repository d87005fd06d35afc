#include "app/shortenpath.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One unit per character, three for "W", so a folder name can be wider than the ".../" that replaces it.
int measure(std::string_view text)
{
    int width = 0;
    for (const char c : text) {
        width += c == 'W' ? 3 : 1;
    }
    return width;
}

struct Case {
    std::string path;
    std::vector<std::string> steps; // the path itself first, then every shorter text in turn
};

TEST(ShortenPath, StopsAtTheFirstStepThatFits)
{
    const Case cases[] = {
        {"C:/Dokumente und Einstellungen/anna/Anwendungsdaten/Tapseek/",
         {"C:/Dokumente und Einstellungen/anna/Anwendungsdaten/Tapseek/", "C:/.../anna/Anwendungsdaten/Tapseek/",
          "C:/.../Anwendungsdaten/Tapseek/", "C:/.../Tapseek/", "C:/.../", ".../"}},
        {"/home/anna/.config/Tapseek/",
         {"/home/anna/.config/Tapseek/", "/.../anna/.config/Tapseek/", "/.../.config/Tapseek/", "/.../Tapseek/",
          "/.../", ".../"}},
        // A short folder beginning with "." is a real folder, not an earlier ".../", and goes by itself.
        {"/.WW/cd/Tapseek/", {"/.WW/cd/Tapseek/", "/.../cd/Tapseek/", "/.../Tapseek/", "/.../", ".../"}},
        {"/home/anna/notes.txt",
         {"/home/anna/notes.txt", "/.../anna/notes.txt", "/.../notes.txt", ".../notes.txt", "notes.txt"}},
        {"/notes.txt", {"/notes.txt", "notes.txt"}},
    };
    for (const Case& c : cases) {
        for (const std::string& step : c.steps) {
            EXPECT_EQ(ts::shortenPath(c.path, measure, measure(step)), step) << c.path;
        }
    }
}

TEST(ShortenPath, PathThatFitsIsShownWhole)
{
    for (const std::string path : {"/home/anna/.config/Tapseek/", "C:/Tapseek/", "notes.txt", ""}) {
        EXPECT_EQ(ts::shortenPath(path, measure, 400), path);
        EXPECT_EQ(ts::shortenPath(path, measure, measure(path)), path);
    }
}

TEST(ShortenPath, TheNamePartIsAlwaysKept)
{
    EXPECT_EQ(ts::shortenPath("/home/anna/notes.txt", measure, 0), "notes.txt");
    EXPECT_EQ(ts::shortenPath("C:/Tapseek/notes.txt", measure, 0), "notes.txt");
    EXPECT_EQ(ts::shortenPath("a-very-long-name.txt", measure, 3), "a-very-long-name.txt");
}

} // namespace
