// The file rules of the Windows build: whole-file writes through MoveFileExW, the stale temporary files, the
// trust check of the patch folder and the version resource read back with GetFileVersionInfoW.
#include "common/commonshortcuts.h"
#include "common/fileownership.h"
#include "common/settingsfile.h"
#include "common/shortcuttext.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "tempfolder.h"
#include "version/fileversion.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sorted, since a directory iterator promises no order; expected lists must therefore be in byte
// order too. Subfolders are listed by name but not entered.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(Win32WholeFile, WritesANewFileAndReplacesAnOldOneWithoutLeftovers)
{
    const ts::test::TempFolder folder;
    const std::string path = folder.file("config.dat");
    // The length is given because a plain literal would end at the inner null. It counts 5 + 2 + 1
    // + 6 = 14 characters and the literal's own closing null, 15 in all. The CR LF shows that line
    // ends are not converted.
    ts::writeWholeFile(path, std::string("first\r\n\0second", 15));
    EXPECT_EQ(ts::readWholeFile(path), std::string("first\r\n\0second", 15));
    ts::writeWholeFile(path, "replaced");
    EXPECT_EQ(ts::readWholeFile(path), "replaced");
    // The whole listing is compared, so a temporary file left by either write would fail here.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"config.dat"});
}

TEST(Win32WholeFile, WhatIsNoRegularFileIsNeitherReadNorWritten)
{
    const ts::test::TempFolder folder;
    // A folder under the file's name stands for something that exists but is no regular file.
    std::filesystem::create_directory(folder.file("se_data.dat"));
    EXPECT_FALSE(ts::readWholeFile(folder.file("se_data.dat")));
    EXPECT_FALSE(ts::fileExists(folder.file("se_data.dat")));
    EXPECT_TRUE(ts::isNotARegularFile(folder.file("se_data.dat")));
    EXPECT_THROW(ts::writeWholeFile(folder.file("se_data.dat"), "x"), ts::WriteError);
    // A missing parent folder is an error for the writer; it is not created on the way.
    EXPECT_THROW(ts::writeWholeFile(folder.file("missing/config.dat"), "x"), ts::WriteError);
    EXPECT_FALSE(ts::readWholeFile(folder.file("missing.dat")));
    // A missing file is not reported as an irregular one, so callers can tell "nothing there" from
    // "something else there", though reading gives nothing in both cases.
    EXPECT_FALSE(ts::isNotARegularFile(folder.file("missing.dat")));
}

TEST(Win32WholeFile, OnlyTheProgramsOwnTemporaryFilesAreRemoved)
{
    const ts::test::TempFolder folder;
    // The ending alone does not decide: ".Ab3xQz" is removed after config.dat but kept after
    // notes.txt, and ".backup", also six letters, is kept after se_data.dat.
    for (const char* name : {"config.dat.Ab3xQz", "logo.png.q9ZZaa", "se_data.dat.backup", "notes.txt.Ab3xQz"}) {
        folder.write(name, "x");
    }
    ts::removeStaleTemporaryFiles(folder.path());
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"notes.txt.Ab3xQz", "se_data.dat.backup"}));
}

TEST(Win32FileOwnership, TheUsersOwnFilesAndFoldersAreTrustedAndMissingOnesAreNot)
{
    const ts::test::TempFolder folder;
    folder.write("data.dat", "x");
    EXPECT_TRUE(ts::isChangeableOnlyByTheUser(folder.file("data.dat")));
    EXPECT_TRUE(ts::isChangeableOnlyByTheUser(folder.path()));
    // This file was never written: what does not exist gets a no, not an error.
    EXPECT_FALSE(ts::isChangeableOnlyByTheUser(folder.file("patch.exe")));
    // None of the three levels exists yet, so the parents have to be made as well.
    EXPECT_TRUE(ts::makePrivateFolder(folder.file("a/b/c")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("a/b/c")));
}

TEST(Win32FileVersion, TheVersionResourceIsReadBack)
{
    const ts::test::TempFolder folder;
    // Begins like a Windows program but has no usable headers, so the version lookup has to fail
    // cleanly and give the same text as for a missing file.
    folder.write("plain.exe", "MZ but nothing else");
    // The table is built inside the test because two of its paths depend on the temporary folder.
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {TS_VERSION_FIXTURE, "1.4.2.237 beta private"},
        {TS_PROGRAM_FILE, TS_PROGRAM_VERSION_TEXT},
        {folder.file("plain.exe"), "NoVersionInfo"},
        {folder.file("missing.exe"), "NoVersionInfo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ts::fileVersionText(c.path), c.expected) << c.path;
    }
}

// A new Windows user starts with the shipped settings: their hotkeys are the program's Windows defaults, which
// type no character with AltGr (Ctrl+Alt to Windows) on any layout.
TEST(Win32DefaultHotkeys, TheShippedSettingsNameTheWindowsDefaults)
{
    // parent_path leaves no separator at the end, so it is added back to make a folder path of the
    // form used elsewhere here.
    const std::string programFolder = std::filesystem::path(TS_PROGRAM_FILE).parent_path().string() + "/";
    const ts::SettingsFile shipped(programFolder);
    // Compared as text, the form the settings hold: a change to either the defaults or the shipped
    // settings alone fails here.
    EXPECT_EQ(shipped.quickHotkeyText(), ts::shortcutToText(ts::keys::kDefaultQuickSearch));
    EXPECT_EQ(shipped.standardHotkeyText(), ts::shortcutToText(ts::keys::kDefaultStandardSearch));
}

// Windows has no text consoles: Ctrl+Alt with a function key is free there, while its own Ctrl+Alt keys stay
// warned of.
TEST(Win32CommonShortcuts, CtrlAltWithAFunctionKeyIsFree)
{
    // Each combination is modifier bits joined with a Windows virtual-key code: 0x71 is F2, 0x2E
    // Delete and 0x09 Tab. The first two rows make sure that a changed default does not become one
    // the program warns of.
    const struct {
        const char* what;
        ts::KeyCombination combination;
        bool common;
    } cases[] = {
        {"the popup's default", ts::keys::kDefaultQuickSearch, false},
        {"the standard search's default", ts::keys::kDefaultStandardSearch, false},
        {"F2", ts::keys::kCtrl | ts::keys::kAlt | 0x71, false},
        {"the secure attention keys", ts::keys::kCtrl | ts::keys::kAlt | 0x2E, true},
        {"the task switcher", ts::keys::kCtrl | ts::keys::kAlt | 0x09, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ts::isCommonShortcut(c.combination), c.common) << c.what;
    }
}
