/*
 * Runs the standard search through the real module in a test host and checks the two outcomes a
 * user can see: the address handed to xdg-open, or the text of a message box. Tests usually write
 * settings, put text into a selection, start the host and then wait for its end or answer its
 * message. Selections and their owners must be in place before startHost, because the host may
 * read them right away. Parameterized suites cover codings, secret selections and the cases
 * without usable text.
 */
#include "passwordowner.h"
#include "scenario.h"
#include "silentowner.h"

#include <gtest/gtest.h>

namespace ts::test {
namespace {

// The mode number under which the host searches for the marked text; OtherModesDoNothing passes 2
// to show the contrast.
constexpr int kStandardSearch = 1;
constexpr const char* kSelectText = "Please select some text first!";
constexpr const char* kNoStandardEngine = "Please create only a standard search engine!";
// The limit of 8000 named here is the one LongMarkedTextIsCutAndTheUserIsTold builds its expected
// address from, so the two have to change together.
constexpr const char* kTextCut =
    "The search text is longer than 8000 characters; only its first 8000 characters are searched.";
constexpr const char* kOpenerFailed = "The address could not be handed to the browser: xdg-open could not be started.";

// One coding and the form the marked text takes in the address under it; name becomes the last
// part of the test's name and so must be unique in the suite.
struct CodingCase {
    const char* name;
    const char* coding;
    const char* expected;
};

class StandardSearchCoding : public testing::TestWithParam<CodingCase> {};

TEST_P(StandardSearchCoding, OpensTheCodedAddressOfTheMarkedText)
{
    Scenario scenario;
    scenario.writeSettings(std::string("STD_URL=https://example.org/find?q=[KEY]&n=1\nSTD_CODING=") +
                           GetParam().coding + "\n");
    // The blanks in front and the line break at the end are there to be trimmed: none of the
    // expected addresses contains them.
    scenario.setSelection("primary", "  Äpfel 1+1\n");
    scenario.startHost(kStandardSearch);
    ASSERT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    // The whole address must arrive as one argument, even with coding None, where it contains a
    // blank that could split it.
    EXPECT_EQ(calls[0].argumentCount, 1);
    EXPECT_EQ(calls[0].address, std::string("https://example.org/find?q=") + GetParam().expected + "&n=1");
    EXPECT_FALSE(scenario.reportHas("message"));
}

// The letter Ä is the single byte C4 in ISO 8859-1 but C3 84 in UTF-8, hence the two codings of
// the same word. In both, the blank turns into a plus sign, a real plus into %2B, and the digit 1
// into %31. None puts the trimmed text in as it is.
INSTANTIATE_TEST_SUITE_P(Codings, StandardSearchCoding,
                         testing::Values(CodingCase{"Iso", "ISO 8859-1", "%C4pfel+%31%2B%31"},
                                         CodingCase{"Utf8", "UTF-8", "%C3%84pfel+%31%2B%31"},
                                         CodingCase{"None", "None", "Äpfel 1+1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StandardSearch, BareMarkerTemplateGetsTheCodedTextAsWholeAddress)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=[KEY]\nSTD_CODING=ISO 8859-1\n");
    scenario.setSelection("primary", "example.org 1");
    scenario.startHost(kStandardSearch);
    ASSERT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    // Nothing is put in front of the text, not even a scheme. The dot stays as it is while the
    // blank and the digit are coded.
    EXPECT_EQ(calls[0].address, "example.org+%31");
}

TEST(StandardSearch, ClipboardIsSearchedWhenPrimaryHoldsNoText)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://example.org/?q=[KEY]\n");
    // Only the clipboard is filled; with PRIMARY left alone, the search has to fall back to it.
    scenario.setSelection("clipboard", "copied");
    scenario.startHost(kStandardSearch);
    ASSERT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, "https://example.org/?q=copied");
}

// A hung owner of the marked text must not freeze the caller: it counts as no text.
TEST(StandardSearch, PrimaryOwnerThatNeverAnswersCountsAsNoText)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://example.org/?q=[KEY]\n");
    scenario.setSelection("clipboard", "copied");
    SilentOwner hung("PRIMARY");
    scenario.startHost(kStandardSearch);
    ASSERT_EQ(scenario.waitHost(), 0);
    // Shows that the host did try PRIMARY first. Without this check, a host that went straight to
    // the clipboard would pass as well.
    EXPECT_TRUE(hung.wasAsked());
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, "https://example.org/?q=copied");
}

// A password manager marks what it copies as secret: such a selection counts as holding no text, and its text is
// never even asked for. The selection that is not marked is searched as ever.
struct SecretCase {
    const char* name;
    const char* secretSelection; // owned by the password manager
    const char* hint;            // null: no hint offered
    const char* otherClipboard;  // put on the clipboard by another program; null: none
    const char* address;         // null: the user is asked to select text
};

// GoogleTest finds this overload through the namespace of the type and prints the case's name in
// place of the struct's raw bytes.
void PrintTo(const SecretCase& c, std::ostream* os)
{
    *os << c.name;
}

class StandardSearchSecret : public testing::TestWithParam<SecretCase> {};

TEST_P(StandardSearchSecret, NeverSearchesAContentMarkedSecret)
{
    const SecretCase& c = GetParam();
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://example.org/?q=[KEY]\nSTD_CODING=None\n");
    if (c.otherClipboard != nullptr) {
        scenario.setSelection("clipboard", c.otherClipboard);
    }
    // The password manager takes its selection before the host starts and holds it to the end of
    // the test, so its record of requests can still be read below.
    const PasswordOwner manager(c.secretSelection, "MyS3cretPassw0rd", c.hint);
    scenario.startHost(kStandardSearch);
    if (c.address == nullptr) {
        EXPECT_EQ(scenario.answerMessage(), kSelectText);
        EXPECT_TRUE(scenario.opened().empty());
    } else {
        ASSERT_EQ(scenario.waitHost(), 0);
        const auto calls = scenario.waitForOpened(1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].address, c.address);
    }
    // Asking for TARGETS is how the host learns which formats are offered, so it is expected in
    // every case, secret or not.
    EXPECT_TRUE(manager.wasAskedFor("TARGETS"));
    // Text may be requested unless the hint is exactly "secret". The null check comes first
    // because a std::string must not be built from a null pointer.
    EXPECT_EQ(manager.wasAskedForText(), c.hint == nullptr || std::string(c.hint) != "secret");
}

// The last two cases are the counterpart to the secret ones: a missing hint or one with another
// value leaves the text searchable, so a check for the mere presence of a hint would fail here.
INSTANTIATE_TEST_SUITE_P(Owners, StandardSearchSecret,
                         testing::Values(SecretCase{"SecretClipboard", "CLIPBOARD", "secret", nullptr, nullptr},
                                         SecretCase{"SecretPrimaryLeavesTheClipboard", "PRIMARY", "secret", "copied",
                                                    "https://example.org/?q=copied"},
                                         SecretCase{"ClipboardWithoutHint", "CLIPBOARD", nullptr, nullptr,
                                                    "https://example.org/?q=MyS3cretPassw0rd"},
                                         SecretCase{"ClipboardWithAnotherHint", "CLIPBOARD", "public", nullptr,
                                                    "https://example.org/?q=MyS3cretPassw0rd"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StandardSearch, MissingStandardEngineIsReportedWithoutReadingTheSelection)
{
    Scenario scenario;
    // The settings file exists but has no STD_URL key, and that is what leads to this message.
    scenario.writeSettings("ICount=5\n");
    // Serves as a detector here: it records a request for the marked text, and the test expects
    // none.
    SilentOwner marked("PRIMARY");
    scenario.startHost(kStandardSearch);
    EXPECT_EQ(scenario.answerMessage(), kNoStandardEngine);
    EXPECT_FALSE(marked.wasAsked());
    EXPECT_TRUE(scenario.opened().empty());
}

struct NoTextCase {
    const char* name;
    const char* settings;
    const char* primary; // null: no selection at all
};

class StandardSearchNoText : public testing::TestWithParam<NoTextCase> {};

TEST_P(StandardSearchNoText, AsksToSelectText)
{
    Scenario scenario;
    scenario.writeSettings(GetParam().settings);
    if (GetParam().primary != nullptr) {
        scenario.setSelection("primary", GetParam().primary);
    }
    scenario.startHost(kStandardSearch);
    EXPECT_EQ(scenario.answerMessage(), kSelectText);
    EXPECT_TRUE(scenario.opened().empty());
}

// EmptyTemplate has a marked word, yet the same message is expected: an STD_URL that is present
// but empty counts differently from a missing one, which gives kNoStandardEngine. The blank cases
// show that text is judged after trimming, also with coding None.
INSTANTIATE_TEST_SUITE_P(Cases, StandardSearchNoText,
                         testing::Values(NoTextCase{"EmptyTemplate", "STD_URL=\nSTD_CODING=UTF-8\n", "word"},
                                         NoTextCase{"NoSelection", "STD_URL=https://example.org/?q=[KEY]\n", nullptr},
                                         NoTextCase{"OnlyBlanks", "STD_URL=https://example.org/?q=[KEY]\n", " \t\n  "},
                                         NoTextCase{"OnlyBlanksUncoded",
                                                    "STD_URL=https://example.org/?q=[KEY]\nSTD_CODING=None\n", "   "}),
                         [](const auto& info) { return std::string(info.param.name); });

// A host that takes the session for sway's: the marked text of Wayland programs comes through wl-paste.
class SwaySession {
public:
    // The host inherits these variables when it is spawned, so the object has to exist before
    // startHost. Both values name things that are not meant to exist, so no real Wayland session
    // is reached.
    SwaySession()
    {
        setenv("WAYLAND_DISPLAY", "wayland-none", 1);
        setenv("SWAYSOCK", "/nonexistent/sway.sock", 1);
    }
    ~SwaySession()
    {
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SWAYSOCK");
    }
    // A copy's destructor would unset the variables while the first object still counts on them.
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;
};

// Without wl-paste the text marked in a Wayland program cannot be read; saying that none is marked would send the
// user looking for the fault in the wrong place. With wl-paste there and nothing marked, the usual message.
TEST(StandardSearch, AMissingWlPasteIsToldAsUnreadableText)
{
    struct Case {
        bool wlPasteInstalled;
        const char* message;
    };
    const Case cases[] = {
        {false, "The marked text could not be read: the program wl-paste is missing (Debian package wl-clipboard)."},
        {true, kSelectText},
    };
    // Each pass gets a new session and scenario, so the tool and settings of one case do not reach
    // the next.
    for (const Case& c : cases) {
        const SwaySession sway;
        Scenario scenario;
        scenario.useShippedLanguageFiles();
        scenario.writeSettings("lang=1\nSTD_URL=https://example.org/?q=[KEY]\n");
        scenario.removeOpener(); // the host's PATH then holds only the scenario's own programs
        if (c.wlPasteInstalled) {
            // Stands in for a wl-paste that finds nothing marked: it writes its complaint to the
            // error stream, nothing to standard output, and ends with 1.
            scenario.writeTool("wl-paste", "#!/bin/sh\necho 'No selection' >&2\nexit 1\n");
        }
        scenario.startHost(kStandardSearch);
        EXPECT_EQ(scenario.answerMessage(), c.message);
    }
}

TEST(StandardSearch, TooShortTranslationFallsBackToTheBuiltInText)
{
    Scenario scenario;
    scenario.writeSettings("lang=1\nSTD_URL=https://example.org/?q=[KEY]\n");
    // The file translates the needed message, ERR_TEXT_2, only as "OK", which is expected to be
    // refused in favour of the built-in text. No selection is set, so this is the message that
    // comes up.
    scenario.writeProgramFile("english.tsl", "[Misc]\r\nERR_TEXT_2=OK\r\nERR_TEXT_3=Choose a standard engine\r\n");
    scenario.startHost(kStandardSearch);
    EXPECT_EQ(scenario.answerMessage(), kSelectText);
}

TEST(StandardSearch, MessageComesFromTheChosenLanguageFile)
{
    Scenario scenario;
    scenario.writeSettings("lang=0\n");
    scenario.writeProgramFile("german.tsl", "[Misc]\r\nERR_TEXT_3=Bitte erst eine~~Standardsuchmaschine wählen!\r\n");
    scenario.startHost(kStandardSearch);
    // The two tildes in the language file stand for a line break. The host's report writes a line
    // break as a backslash and an n to keep each message on one line, hence the escaped form here.
    EXPECT_EQ(scenario.answerMessage(), "Bitte erst eine\\nStandardsuchmaschine wählen!");
}

// From about 200 KB on, the address no longer fits one program argument and the browser silently never came.
TEST(StandardSearch, LongMarkedTextIsCutAndTheUserIsTold)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://example.org/?q=[KEY]\nSTD_CODING=UTF-8\n");
    std::string umlauts;
    for (int i = 0; i < 20000; ++i) {
        // Two bytes per character, so the text has 20000 characters in 40000 bytes. A limit
        // counted in bytes would cut it after 4000 characters and fail the comparison below.
        umlauts += "\xC3\xA4";
    }
    scenario.setSelection("primary", umlauts);
    scenario.startHost(kStandardSearch);
    EXPECT_EQ(scenario.answerMessage(), kTextCut);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    std::string coded;
    for (int i = 0; i < 8000; ++i) {
        // Each character takes six in the address, so the expected one has 48000 after its
        // 23-character beginning.
        coded += "%C3%A4";
    }
    EXPECT_EQ(calls[0].address, "https://example.org/?q=" + coded);
}

TEST(StandardSearch, BrowserThatCannotBeStartedIsReported)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://example.org/?q=[KEY]\n");
    scenario.setSelection("primary", "word");
    scenario.removeOpener();
    scenario.startHost(kStandardSearch);
    // The built-in English text is expected, since this scenario provides no language file.
    EXPECT_EQ(scenario.answerMessage(), kOpenerFailed);
}

// Language files are made and passed on by users: markup in a message stays text, and the picture it names is
// never loaded into the box.
TEST(StandardSearch, MarkupInAMessageStaysText)
{
    Scenario scenario;
    // The picture is 300 pixels tall, well above the 200 allowed for the box below, so a box that
    // loaded it would give itself away by its height.
    scenario.writeDataFile("large.bmp", largeBitmap(300, 300));
    const std::string markup =
        "<img src=\"" + scenario.dataFolder() + "large.bmp\"><a href=\"file:///etc/passwd\">Click here</a>";
    scenario.writeSettings("lang=1\nSTD_URL=https://example.org/?q=[KEY]\n");
    scenario.writeProgramFile("english.tsl", "[Misc]\r\nERR_TEXT_2=" + markup + "\r\n");
    scenario.startHost(kStandardSearch);
    EXPECT_EQ(scenario.answerMessage(), markup);
    const auto sizes = scenario.report("message-size");
    ASSERT_EQ(sizes.size(), 1u);
    // The report gives width and height as "420x130"; the part after the x, here 130, is the
    // height that is compared.
    EXPECT_LT(std::stoi(sizes[0].substr(sizes[0].find('x') + 1)), 200) << sizes[0];
}

TEST(StandardSearch, OtherModesDoNothing)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://example.org/?q=[KEY]\n");
    // Settings and selection are complete, so a standard search would open an address; only the
    // mode keeps it from happening.
    scenario.setSelection("primary", "word");
    scenario.startHost(2);
    ASSERT_EQ(scenario.waitHost(), 0);
    EXPECT_TRUE(scenario.opened().empty());
    EXPECT_FALSE(scenario.reportHas("message"));
}

} // namespace
} // namespace ts::test
