// The Win32 layer under Wine: modules loaded and unloaded, a program run and waited for, the Startup-folder
// shortcut, hotkeys registered for this thread, and the clipboard: its Unicode text, saved and put back.
#include "platform/autostart.h"
#include "platform/hotkeyregistry.h"
#include "platform/moduleloader.h"
#include "platform/runandwait.h"
#include "platform/typedcharacter.h"
#include "platform/win32/clipboardcontents.h"
#include "platform/win32/startupshortcut.h"
#include "platform/win32/win32hotkeyregistry.h"
#include "platform/win32/win32selection.h"

#include <QApplication>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>
#include <windows.h>

namespace {

using HotKeyFunction = void (*)(bool, const char*, const char*, std::int32_t);

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

HGLOBAL globalCopy(const void* data, SIZE_T bytes)
{
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(::GlobalLock(memory), data, bytes);
    ::GlobalUnlock(memory);
    return memory;
}

// A registered clipboard format that a copying program adds beside its text, with a value of four bytes.
struct ExtraFormat {
    const wchar_t* name;
    DWORD value;
};

// What another application does when it copies: the Unicode text, which the system offers as CF_TEXT too.
void putOnClipboard(const std::wstring& text, const std::vector<ExtraFormat>& extras = {})
{
    ASSERT_NE(::OpenClipboard(nullptr), 0);
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
    for (const ExtraFormat& extra : extras) {
        ::SetClipboardData(::RegisterClipboardFormatW(extra.name), globalCopy(&extra.value, sizeof(extra.value)));
    }
    ::CloseClipboard();
}

std::string scratchFolder(const char* name)
{
    const std::string folder = std::filesystem::temp_directory_path().string() + "/" + name + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

TEST(Win32ModuleLoader, LoadsCallsAndUnloadsAModuleAndRefusesWhatIsNone)
{
    const auto loader = ts::platform::createModuleLoader();
    const std::string data = scratchFolder("tapseek-module-test");
    {
        const auto module = loader->load(TS_FAKE_MODULES "/recording/TS_dll.dll");
        ASSERT_NE(module, nullptr);
        const auto hotKey = reinterpret_cast<HotKeyFunction>(module->function("HotKey_"));
        ASSERT_NE(hotKey, nullptr);
        hotKey(true, data.c_str(), "C:/Program/", 1);
    }
    // The stand-in writes in text mode: its line ends in CR LF here.
    EXPECT_EQ(readAll(data + "calls.log"), "1|" + data + "|C:/Program/|1\r\n");
    // Once unloaded, nothing holds the file any more.
    EXPECT_EQ(::GetModuleHandleW(L"TS_dll.dll"), nullptr);

    const auto noExport = loader->load(TS_FAKE_MODULES "/noexport/TS_dll.dll");
    ASSERT_NE(noExport, nullptr);
    EXPECT_EQ(noExport->function("HotKey_"), nullptr);
    EXPECT_EQ(loader->load(TS_FAKE_MODULES "/missing/TS_dll.dll"), nullptr);
}

TEST(Win32RunAndWait, ReportsTheExitCodeAndAMissingFile)
{
    const ts::platform::RunResult ran = ts::platform::runAndWait(QString::fromUtf8(TS_EXIT_CODE_PROGRAM));
    EXPECT_TRUE(ran.started);
    EXPECT_EQ(ran.code, 7);
    const ts::platform::RunResult missing = ts::platform::runAndWait(QStringLiteral("C:/nowhere/patch.exe"));
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.code, ENOENT);
}

TEST(Win32Autostart, TheStartupShortcutIsMadeOnceKeptAndRemoved)
{
    const auto autostart = ts::platform::createAutostart();
    const QString name = QStringLiteral("Tapseek test");
    autostart->remove(name);
    ASSERT_FALSE(autostart->exists(name));
    const QString folder = ts::platform::StartupShortcut::startupFolder();
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(autostart->create(QStringLiteral("C:/Tapseek/Tapseek.exe"), name));
    EXPECT_TRUE(autostart->exists(name)) << folder.toStdString();
    // A shortcut file starts with its header size (76) and the shell link class; the program need not be there.
    const std::string shortcut = (folder + QStringLiteral("/Tapseek test.lnk")).toStdString();
    EXPECT_EQ(readAll(shortcut).substr(0, 5), std::string("\x4c\0\0\0\x01", 5));
    EXPECT_EQ(ts::platform::StartupShortcut::shortcutTarget(folder + QStringLiteral("/Tapseek test.lnk")),
              QStringLiteral("C:/Tapseek/Tapseek.exe"));
    // A shortcut that starts another copy (one that moved or went) is replaced by this copy's.
    EXPECT_TRUE(autostart->create(QStringLiteral("C:/Other/Other.exe"), name));
    EXPECT_EQ(ts::platform::StartupShortcut::shortcutTarget(folder + QStringLiteral("/Tapseek test.lnk")),
              QStringLiteral("C:/Other/Other.exe"));
    autostart->remove(name);
    EXPECT_FALSE(autostart->exists(name));
    autostart->remove(name);
}

TEST(Win32Hotkeys, CombinationsAreRegisteredWithTheirModifiersAndAMissingKeyIsRefused)
{
    EXPECT_EQ(ts::platform::Win32HotkeyRegistry::modifiersFor(ts::keys::kCtrl | ts::keys::kAlt | 'W'),
              static_cast<unsigned>(MOD_CONTROL | MOD_ALT | MOD_NOREPEAT));
    EXPECT_EQ(ts::platform::Win32HotkeyRegistry::modifiersFor(ts::keys::kShift | 0x70),
              static_cast<unsigned>(MOD_SHIFT | MOD_NOREPEAT));
    const auto registry = ts::platform::createHotkeyRegistry();
    EXPECT_TRUE(registry->grab(ts::keys::kDefaultQuickSearch));
    EXPECT_TRUE(registry->grab(ts::keys::kDefaultStandardSearch));
    EXPECT_FALSE(registry->grab(ts::keys::kCtrl | ts::keys::kAlt));
    registry->release(ts::keys::kDefaultQuickSearch);
    EXPECT_TRUE(registry->grab(ts::keys::kDefaultQuickSearch));
    EXPECT_FALSE(registry->modifierKeyDown());
}

// Every script arrives whole; a block without its null character ends at its size, and half a character at its
// end is dropped.
TEST(Win32Selection, TheClipboardsUnicodeTextIsTakenUpToItsEnd)
{
    struct Case {
        const char* what;
        std::u16string block;
        std::size_t bytes; // 0: the whole block
        const char* expected;
    };
    const Case cases[] = {
        {"Cyrillic", std::u16string(u"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440\0", 11), 0,
         "\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440"},
        {"Japanese", std::u16string(u"\u6771\u4eac \u30bf\u30ef\u30fc\0", 8), 0, "\u6771\u4eac \u30bf\u30ef\u30fc"},
        {"outside the basic plane", std::u16string(u"a\U0001F600b\0", 5), 0, "a\U0001F600b"},
        {"text after the null", std::u16string(u"eins\0zwei", 9), 0, "eins"},
        {"no null in the block", u"prix 5 \u20ac", 0, "prix 5 \u20ac"},
        {"an odd size", u"abc", 5, "ab"},
        {"half a character at the end", u"a\U0001F600", 4, "a"},
        {"empty", u"", 0, ""},
    };
    for (const Case& c : cases) {
        const std::size_t bytes = c.bytes != 0 ? c.bytes : c.block.size() * sizeof(char16_t);
        EXPECT_EQ(ts::platform::Win32Selection::unicodeText(c.block.data(), bytes), QString::fromUtf8(c.expected))
            << c.what;
    }
}

// What is on the clipboard is read as Unicode, not in the ANSI code page (1252 here), which would turn these
// scripts into question marks.
TEST(Win32Selection, TheClipboardsTextKeepsEveryScript)
{
    ts::platform::Win32Selection selection;
    putOnClipboard(L"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440");
    EXPECT_EQ(ts::platform::Win32Selection::readClipboardText(),
              QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440"));
    // Nobody here answers the copy keystroke, so the text already there is taken.
    putOnClipboard(L"\u6771\u4eac \u30bf\u30ef\u30fc");
    EXPECT_EQ(selection.markedText(std::chrono::milliseconds(100)),
              QString::fromUtf8("\u6771\u4eac \u30bf\u30ef\u30fc"));
}

// The clipboard as the user left it: text, a program's own format and a picture in global memory come back; the
// content put back is kept from the history (it is there already), yet stays searchable as the older text.
TEST(Win32ClipboardContents, EverythingInGlobalMemoryIsPutBack)
{
    const UINT own = ::RegisterClipboardFormatW(L"Tapseek test format");
    const std::string ownBytes("\x01\x02\x00\x03", 4);
    const std::string picture(sizeof(BITMAPINFOHEADER) + 4, '\x11');
    ASSERT_EQ(::OpenClipboard(nullptr), 1);
    ::EmptyClipboard();
    const std::wstring text = L"Birnen";
    ::SetClipboardData(CF_UNICODETEXT, globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
    ::SetClipboardData(own, globalCopy(ownBytes.data(), ownBytes.size()));
    ::SetClipboardData(CF_DIB, globalCopy(picture.data(), picture.size()));
    ts::platform::ClipboardContents saved = ts::platform::ClipboardContents::take();
    ::CloseClipboard();
    EXPECT_FALSE(saved.isEmpty());

    putOnClipboard(L"tapseek");
    ASSERT_EQ(::OpenClipboard(nullptr), 1);
    ::EmptyClipboard();
    saved.putBack();
    ::CloseClipboard();

    EXPECT_EQ(ts::platform::Win32Selection::readClipboardText(), QStringLiteral("Birnen"));
    ASSERT_EQ(::OpenClipboard(nullptr), 1);
    const HANDLE ownData = ::GetClipboardData(own);
    ASSERT_NE(ownData, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(::GlobalLock(ownData)), ownBytes.size()), ownBytes);
    ::GlobalUnlock(ownData);
    EXPECT_NE(::GetClipboardData(CF_DIB), nullptr);
    EXPECT_NE(::IsClipboardFormatAvailable(::RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing")),
              0);
    ::CloseClipboard();
}

TEST(Win32ClipboardContents, HandlesOnlyTheirOwnerUnderstandsAreLeftOut)
{
    struct Case {
        UINT format;
        bool copied;
    };
    const Case cases[] = {
        {CF_UNICODETEXT, true},
        {CF_DIB, true},
        {CF_HDROP, true},
        {0xC123, true},
        {CF_BITMAP, false},
        {CF_ENHMETAFILE, false},
        {CF_METAFILEPICT, false},
        {CF_PALETTE, false},
        {CF_OWNERDISPLAY, false},
        {CF_PRIVATEFIRST, false},
        {CF_GDIOBJFIRST + 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ts::platform::ClipboardContents::canBeCopied(c.format), c.copied) << c.format;
    }
}

// A password copied before the search is put back as it was, marks and all, and stays unsearched.
TEST(Win32ClipboardContents, ASecretPutBackStaysSecret)
{
    putOnClipboard(L"MyS3cretPassw0rd", {{L"ExcludeClipboardContentFromMonitorProcessing", 0}});
    ASSERT_EQ(::OpenClipboard(nullptr), 1);
    ts::platform::ClipboardContents saved = ts::platform::ClipboardContents::take();
    ::EmptyClipboard();
    saved.putBack();
    ::CloseClipboard();
    EXPECT_EQ(ts::platform::Win32Selection::readClipboardText(), QString());
}

// Password managers keep what they copy from clipboard monitors and the clipboard's history: such a content is
// no search text.
TEST(Win32Selection, AContentKeptFromMonitorsOrHistoryIsNoText)
{
    struct Case {
        const char* what;
        std::vector<ExtraFormat> extras;
        const char* expected;
    };
    const Case cases[] = {
        {"excluded from monitors", {{L"ExcludeClipboardContentFromMonitorProcessing", 0}}, ""},
        {"kept from the history", {{L"CanIncludeInClipboardHistory", 0}}, ""},
        {"allowed in the history", {{L"CanIncludeInClipboardHistory", 1}}, "MyS3cretPassw0rd"},
        {"plain text", {}, "MyS3cretPassw0rd"},
    };
    for (const Case& c : cases) {
        putOnClipboard(L"MyS3cretPassw0rd", c.extras);
        EXPECT_EQ(ts::platform::Win32Selection::readClipboardText(), QString::fromUtf8(c.expected)) << c.what;
    }
}

// The defaults are asked of every layout installed here; on a German or Polish Windows the Linux defaults
// (Ctrl+Alt+E: the euro sign, "ę") would fail this. Ctrl alone makes control characters, which type nothing.
TEST(Win32TypedCharacter, TheDefaultHotkeysTypeNothingInTheInstalledLayouts)
{
    struct Case {
        const char* what;
        ts::KeyCombination combination;
    };
    const Case cases[] = {
        {"the popup's default", ts::keys::kDefaultQuickSearch},
        {"the standard search's default", ts::keys::kDefaultStandardSearch},
        {"Ctrl alone", ts::keys::kCtrl | 'E'},
        {"Alt alone", ts::keys::kAlt | 'E'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ts::platform::characterTyped(c.combination), QString()) << c.what;
    }
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
