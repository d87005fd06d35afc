#include "otherwindow.h"
#include "passwordowner.h"
#include "scenario.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace ts::test {
namespace {

constexpr int kPopup = 0;

QString qs(const char* text)
{
    return QString::fromUtf8(text);
}

// Shown and active: only then does the window manager have it where the probe says, ready for clicks.
bool shown(const QJsonObject& state)
{
    return Scenario::windowRect(state).width() > 0 && state[QString::fromUtf8("active")].toBool();
}

QSize windowSize(const QJsonObject& state)
{
    return Scenario::windowRect(state).size();
}

bool enabled(const QJsonObject& state, const char* name)
{
    return Scenario::widget(state, name)[qs("enabled")].toBool();
}

QString textOf(const QJsonObject& state, const char* name)
{
    return Scenario::widget(state, name)[qs("text")].toString();
}

std::function<bool(const QJsonObject&)> sizeIs(QSize size)
{
    return [size](const QJsonObject& state) {
        return windowSize(state) == size;
    };
}

std::vector<EngineFixture> fiveEngines()
{
    return {{"Google", "https://www.google.test/search?q=[KEY]"},
            {"Direct", "[key]"},
            {"Plain", "https://plain.test/?q=[KEY]", "UTF-8"},
            {"Four", "https://four.test/?q=[KEY]"},
            {"Five", "https://five.test/?q=[KEY]"}};
}

// The usual start: the five engines, a standard engine and "word" marked; the popup as it is shown.
QJsonObject openOnMarkedWord(Scenario& scenario)
{
    scenario.writeSettings("STD_URL=https://std.test/?q=[KEY]\n");
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    return scenario.waitForPopup(shown);
}

// Chooses an item of one of the options panel's lists the way a user does: open the list, walk down, take it.
void chooseItem(Scenario& scenario, const QJsonObject& state, const char* list, int steps)
{
    scenario.clickWidget(state, list);
    // The list is a window of its own; keys sent before it is open would go to the popup.
    scenario.waitForPopup([](const QJsonObject& s) { return s[qs("listOpen")].toBool(); });
    std::string keys;
    for (int i = 0; i < steps; ++i) {
        keys += "Down ";
    }
    scenario.key(keys + "Return");
}

TEST(PopupPanels, EmptySelectionOpensTheFieldWithTheButtonsDisabled)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup([](const QJsonObject& s) {
        return windowSize(s) == QSize(131, 92) && Scenario::widget(s, "search_key")[qs("focus")].toBool();
    });
    EXPECT_EQ(Scenario::rect(Scenario::widget(state, "search_key")), QRect(0, 47, 131, 45));
    EXPECT_FALSE(enabled(state, "edit_"));
    EXPECT_FALSE(enabled(state, "extp_"));

    // A click on an icon with an empty field does nothing; the popup stays.
    scenario.clickWidget(state, "IMG_1");
    scenario.type("a");
    const QJsonObject typed =
        scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "search_key") == "a"; });
    EXPECT_TRUE(enabled(typed, "edit_"));
    EXPECT_TRUE(enabled(typed, "extp_"));
    EXPECT_TRUE(scenario.opened().empty());

    scenario.key("BackSpace");
    const QJsonObject emptied = scenario.waitForPopup([](const QJsonObject& s) { return !enabled(s, "edit_"); });
    EXPECT_FALSE(enabled(emptied, "extp_"));
    scenario.clickWidget(emptied, "close_");
    EXPECT_EQ(scenario.waitHost(), 0);
}

// A password on the clipboard, nothing marked: the popup opens as for an empty clipboard, without ever having
// read the password.
TEST(PopupPanels, SecretClipboardOpensAnEmptyField)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    const PasswordOwner manager("CLIPBOARD", "MyS3cretPassw0rd", "secret");
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup([](const QJsonObject& s) {
        return windowSize(s) == QSize(131, 92) && Scenario::widget(s, "search_key")[qs("focus")].toBool();
    });
    EXPECT_EQ(textOf(state, "search_key"), QString());
    EXPECT_FALSE(enabled(state, "extp_"));
    EXPECT_FALSE(manager.wasAskedForText());
    scenario.clickWidget(state, "IMG_1");
    scenario.clickWidget(state, "close_");
    EXPECT_EQ(scenario.waitHost(), 0);
    EXPECT_TRUE(scenario.opened().empty());
}

TEST(PopupPanels, EditorShownSettingOpensTheFieldWithTheTextSelected)
{
    Scenario scenario;
    scenario.writeSettings("ts_edit_show_=1\n");
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "  marked words \n");
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(sizeIs(QSize(131, 92)));
    EXPECT_EQ(textOf(state, "search_key"), qs("marked words"));
    EXPECT_EQ(Scenario::widget(state, "search_key")[qs("selected")].toString(), qs("marked words"));
    EXPECT_TRUE(enabled(state, "edit_"));
    scenario.clickWidget(state, "close_");
    EXPECT_EQ(scenario.waitHost(), 0);
}

TEST(PopupPanels, OptionsPanelReturnsToTheIconViewAndReopensTheField)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "edit_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 92)));
    scenario.clickWidget(state, "extp_");
    state = scenario.waitForPopup(sizeIs(QSize(324, 89)));
    EXPECT_EQ(Scenario::rect(Scenario::widget(state, "config_frame")), QRect(0, 0, 324, 89));
    EXPECT_TRUE(Scenario::widget(state, "config_frame")[qs("visible")].toBool());
    scenario.clickWidget(state, "help_");
    const auto help = scenario.waitForOpened(1);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].address, scenario.programFolder() + "ts_help.htm");
    scenario.clickWidget(state, "save_2_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 92)));
    EXPECT_FALSE(Scenario::widget(state, "config_frame")[qs("visible")].toBool());
    EXPECT_EQ(Scenario::rect(Scenario::widget(state, "search_key")), QRect(0, 47, 131, 45));
    scenario.clickWidget(state, "edit_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "close_");
    EXPECT_EQ(scenario.waitHost(), 0);
}

// The question mark opens the help page in the language of the popup's texts.
struct HelpCase {
    const char* name;
    int language;
    const char* page;
};

void PrintTo(const HelpCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupHelp : public testing::TestWithParam<HelpCase> {};

TEST_P(PopupHelp, OpensThePageOfTheActiveLanguage)
{
    Scenario scenario;
    scenario.writeSettings("lang=" + std::to_string(GetParam().language) + "\n");
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(shown);
    scenario.clickWidget(state, "extp_");
    state = scenario.waitForPopup(sizeIs(QSize(324, 89)));
    scenario.clickWidget(state, "help_");
    const auto help = scenario.waitForOpened(1);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].address, scenario.programFolder() + GetParam().page);
    scenario.key("Escape");
    EXPECT_EQ(scenario.waitHost(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupHelp,
                         testing::Values(HelpCase{"German", 0, "ts_help.htm"},
                                         HelpCase{"English", 1, "ts_help_en.htm"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PopupTranslation, TextsComeFromSectionTsFormOfTheChosenFile)
{
    Scenario scenario;
    scenario.writeSettings("lang=1\n");
    scenario.writeProgramFile("english.tsl", "[ts_form]\r\ntitle_.Caption=Quick search\r\nclose_.Hint=Close it\r\n"
                                             "lab_7.Caption=Search options:\r\nCaption=Not for the popup\r\n"
                                             "google_.Caption=No caption\r\nextp_.Hint=\r\n");
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(shown);
    // The title's caption is translated too, but the pointer, moved onto the window, puts "Tapseek" back.
    EXPECT_EQ(textOf(state, "lab_7"), qs("Search options:"));
    EXPECT_EQ(textOf(state, "google_"), qs("Bitte wählen"));
    const QRect window = Scenario::windowRect(state);
    scenario.movePointer(window.topLeft() + Scenario::rect(Scenario::widget(state, "close_")).center());
    state = scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "title_") == qs("Close it"); });
    // An empty value leaves the built-in text.
    scenario.movePointer(window.topLeft() + Scenario::rect(Scenario::widget(state, "extp_")).center());
    state = scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "title_") == qs("Suchoptionen"); });
    scenario.clickWidget(state, "close_");
    EXPECT_EQ(scenario.waitHost(), 0);
}

// Language files are made and passed on by users: a caption with markup in it stays text.
TEST(PopupTranslation, MarkupInACaptionStaysText)
{
    Scenario scenario;
    scenario.writeDataFile("large.bmp", largeBitmap(300, 300));
    const std::string markup = "<img src=\"" + scenario.dataFolder() + "large.bmp\">Options";
    scenario.writeSettings("lang=1\n");
    scenario.writeProgramFile("english.tsl", "[ts_form]\r\nlab_7.Caption=" + markup + "\r\n");
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(shown);
    scenario.clickWidget(state, "extp_");
    state = scenario.waitForPopup(sizeIs(QSize(324, 89)));
    EXPECT_EQ(textOf(state, "lab_7"), QString::fromStdString(markup));
    EXPECT_LT(Scenario::rect(Scenario::widget(state, "lab_7")).height(), 30);
    scenario.clickWidget(state, "save_2_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "close_");
    EXPECT_EQ(scenario.waitHost(), 0);
}

std::vector<QString> menuTexts(const QJsonObject& state)
{
    std::vector<QString> texts;
    for (const QJsonValue& entry : state[qs("menu")].toArray()) {
        texts.push_back(entry.toObject()[qs("text")].toString());
    }
    return texts;
}

QJsonObject menuEntry(const QJsonObject& state, const char* text)
{
    for (const QJsonValue& entry : state[qs("menu")].toArray()) {
        if (entry.toObject()[qs("text")].toString() == qs(text)) {
            return entry.toObject();
        }
    }
    return QJsonObject();
}

// Opens the field's context menu with a real right click and waits until it shows.
QJsonObject openFieldMenu(Scenario& scenario, const QJsonObject& state)
{
    const QRect field = Scenario::rect(Scenario::widget(state, "search_key"));
    scenario.clickAt(Scenario::windowRect(state).topLeft() + field.center(), 3);
    return scenario.waitForPopup([](const QJsonObject& s) { return !s[qs("menu")].toArray().isEmpty(); });
}

// With the files as shipped, a user of either language sees no text of the other one anywhere in the popup.
struct LanguageCase {
    const char* name;
    int index;
    const char* noOperator;
    const char* options;
    const char* quote;
    std::vector<const char*> menu;
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(PopupLanguage, EveryTextComesFromTheActiveLanguage)
{
    const LanguageCase& c = GetParam();
    Scenario scenario;
    scenario.useShippedLanguageFiles();
    scenario.writeSettings("lang=" + std::to_string(c.index) + "\n");
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(shown);
    scenario.clickWidget(state, "edit_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 92)));
    state = openFieldMenu(scenario, state);
    std::vector<QString> expected;
    for (const char* text : c.menu) {
        expected.push_back(qs(text));
    }
    EXPECT_EQ(menuTexts(state), expected);
    scenario.key("Escape");
    state = scenario.waitForPopup([](const QJsonObject& s) { return !s[qs("listOpen")].toBool(); });
    EXPECT_TRUE(shown(state)) << "Escape closes the menu first";

    scenario.clickWidget(state, "extp_");
    state = scenario.waitForPopup(sizeIs(QSize(324, 89)));
    for (const char* list : {"google_", "msn_", "yahoo_"}) {
        EXPECT_EQ(textOf(state, list), qs(c.noOperator)) << list;
    }
    EXPECT_EQ(textOf(state, "lab_7"), qs(c.options));
    EXPECT_EQ(textOf(state, "andere_1_"), qs(c.quote));
    scenario.key("Escape");
    EXPECT_EQ(scenario.waitHost(), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, PopupLanguage,
                         testing::Values(LanguageCase{"German",
                                                      0,
                                                      "Bitte wählen",
                                                      "Suchoptionen:",
                                                      "Setze Suchtext in Anführungszeichen(\"..\")",
                                                      {"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                                                       "Einfügen", "Löschen", "Alles markieren"}},
                                         LanguageCase{
                                             "English",
                                             1,
                                             "Please choose",
                                             "Search options:",
                                             "Put the search text in quotes (\"..\")",
                                             {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select all"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The field's own menu: its entries act on the field and are offered only where they can.
TEST(PopupField, MenuCutsAndPastesTheSearchText)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup, {"--stay"});
    QJsonObject state = scenario.waitForPopup(shown);
    scenario.clickWidget(state, "edit_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 92)));
    state = openFieldMenu(scenario, state);
    EXPECT_FALSE(menuEntry(state, "Undo")[qs("enabled")].toBool());
    ASSERT_TRUE(menuEntry(state, "Cut")[qs("enabled")].toBool()) << "the field's text is selected";
    scenario.clickAt(Scenario::rect(menuEntry(state, "Cut")).center());
    state = scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "search_key").isEmpty(); });
    EXPECT_EQ(scenario.readSelection("clipboard"), "word");
    state = openFieldMenu(scenario, state);
    EXPECT_FALSE(menuEntry(state, "Cut")[qs("enabled")].toBool()) << "nothing is selected";
    EXPECT_TRUE(menuEntry(state, "Undo")[qs("enabled")].toBool());
    scenario.clickAt(Scenario::rect(menuEntry(state, "Paste")).center());
    state = scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "search_key") == qs("word"); });
    EXPECT_TRUE(enabled(state, "extp_"));
}

TEST(PopupClick, OpensTheAddressWithTheChosenOptions)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", " two words\n");
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "extp_");
    state = scenario.waitForPopup(sizeIs(QSize(324, 89)));
    chooseItem(scenario, state, "google_", 1);
    state = scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "google_") == "CACHE"; });
    scenario.clickWidget(state, "andere_1_");
    state = scenario.waitForPopup(
        [](const QJsonObject& s) { return Scenario::widget(s, "andere_1_")[qs("checked")].toBool(); });
    scenario.clickWidget(state, "save_2_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "IMG_1");
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argumentCount, 1);
    EXPECT_EQ(calls[0].address, "https://www.google.test/search?q=%22cache%3Atwo+words%22");
}

// The engine "Direct" opens the marked text itself, which may come from anybody: only a web or mail address
// reaches the opener, and a host name is taken as a browser's address bar takes it.
struct DirectCase {
    const char* name;
    const char* marked;
    const char* address; // null: refused with a message
};

void PrintTo(const DirectCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupDirectAddress : public testing::TestWithParam<DirectCase> {};

TEST_P(PopupDirectAddress, OpensOnlyWebAndMailAddresses)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", GetParam().marked);
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    scenario.clickWidget(state, "IMG_2");
    if (GetParam().address == nullptr) {
        EXPECT_EQ(scenario.answerMessage(), "This text is not an address that Tapseek opens. Only http, https, ftp "
                                            "and mailto addresses and host names such as example.org are opened.");
        EXPECT_TRUE(scenario.opened().empty());
        return;
    }
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, GetParam().address);
    EXPECT_FALSE(scenario.reportHas("message"));
}

INSTANTIATE_TEST_SUITE_P(Texts, PopupDirectAddress,
                         testing::Values(DirectCase{"HostName", "example.org/a b%31", "https://example.org/a b%31"},
                                         DirectCase{"Mail", "mailto:someone@example.org", "mailto:someone@example.org"},
                                         DirectCase{"LocalFile", "file:///etc/passwd", nullptr},
                                         DirectCase{"Share", "smb://server/share", nullptr},
                                         DirectCase{"Script", "javascript:alert(1)", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hotkey was pressed in another program, whose window is active again once the popup has gone: a message
// that a click in the popup brings up must take the focus from it, so that Escape closes the message.
TEST(PopupClick, MessageAfterAClickTakesTheFocusAndEscapeClosesIt)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "file:///etc/passwd");
    OtherWindow other;
    runCommand("xdotool windowactivate " + std::to_string(other.id()));
    ASSERT_TRUE(waitFor([&] { return scenario.activeWindow() == other.id(); }));
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    scenario.clickWidget(state, "IMG_2");
    EXPECT_EQ(scenario.answerMessage("Escape"), "This text is not an address that Tapseek opens. Only http, https, "
                                                "ftp and mailto addresses and host names such as example.org are "
                                                "opened.");
    EXPECT_TRUE(scenario.opened().empty());
}

// Return in the popup starts the standard search, which has its own message when no standard engine is chosen.
TEST(PopupKeys, ReturnWithoutAStandardEngineTellsSoInAFocusedMessage)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    scenario.waitForPopup(shown);
    scenario.key("Return");
    EXPECT_EQ(scenario.answerMessage("Escape"), "Please create only a standard search engine!");
    EXPECT_TRUE(scenario.opened().empty());
}

TEST(PopupClick, LongMarkedTextIsCutAndTheUserIsTold)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", std::string(9000, 'x'));
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    scenario.clickWidget(state, "IMG_3");
    EXPECT_EQ(scenario.answerMessage(),
              "The search text is longer than 8000 characters; only its first 8000 characters are searched.");
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, "https://plain.test/?q=" + std::string(8000, 'x'));
}

// The marked text is the primary selection, so a search of it leaves what the user copied on the clipboard; only
// a text the user changed in the popup is copied. Return searches the text as the field shows it either way.
struct ClipboardCase {
    const char* name;
    const char* typed;  // added at the end of the field; null: the marked text as it came
    const char* finish; // the icon clicked, or "Return"
    const char* address;
    const char* clipboard;
};

void PrintTo(const ClipboardCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupSearchClipboard : public testing::TestWithParam<ClipboardCase> {};

TEST_P(PopupSearchClipboard, HoldsWhatTheUserCopiedUnlessTheTextWasEdited)
{
    const ClipboardCase& c = GetParam();
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://std.test/?q=[KEY]\n");
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("clipboard", "MYCLIP");
    scenario.setSelection("primary", "bar");
    // The host stays after the popup has closed: it may own the clipboard.
    scenario.startHost(kPopup, {"--stay"});
    QJsonObject state = scenario.waitForPopup(shown);
    if (c.typed != nullptr) {
        scenario.clickWidget(state, "edit_");
        scenario.waitForPopup(
            [](const QJsonObject& s) { return Scenario::widget(s, "search_key")[qs("focus")].toBool(); });
        scenario.key("End");
        scenario.type(c.typed);
        state = scenario.waitForPopup(
            [&](const QJsonObject& s) { return textOf(s, "search_key") == qs("bar") + qs(c.typed); });
    }
    if (std::string(c.finish) == "Return") {
        scenario.key("Return");
    } else {
        scenario.clickWidget(state, c.finish);
    }
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, c.address);
    EXPECT_EQ(scenario.readSelection("clipboard"), c.clipboard);
    EXPECT_EQ(scenario.readSelection("primary"), "bar");
}

INSTANTIATE_TEST_SUITE_P(
    Searches, PopupSearchClipboard,
    testing::Values(
        ClipboardCase{"IconOfTheMarkedText", nullptr, "IMG_1", "https://www.google.test/search?q=bar", "MYCLIP"},
        ClipboardCase{"IconOfAnEditedText", " baz", "IMG_1", "https://www.google.test/search?q=bar+baz", "bar baz"},
        ClipboardCase{"ReturnOnTheMarkedText", nullptr, "Return", "https://std.test/?q=bar", "MYCLIP"},
        ClipboardCase{"ReturnOnAnEditedText", " baz", "Return", "https://std.test/?q=bar+baz", "bar baz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PopupKeys, EnterStartsTheStandardSearchOfTheFieldWithoutOperators)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://std.test/?q=[KEY]\nSTD_CODING=ISO 8859-1\n");
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "extp_");
    state = scenario.waitForPopup(sizeIs(QSize(324, 89)));
    chooseItem(scenario, state, "google_", 1);
    state = scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "google_") == "CACHE"; });
    EXPECT_TRUE(scenario.opened().empty()) << "confirming a list item is no search";
    scenario.clickWidget(state, "save_2_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "edit_");
    state = scenario.waitForPopup([](const QJsonObject& s) {
        return windowSize(s) == QSize(131, 92) && Scenario::widget(s, "search_key")[qs("focus")].toBool();
    });
    scenario.key("End");
    scenario.type(" more");
    scenario.key("Return");
    ASSERT_TRUE(waitFor([&] { return scenario.opened().size() == 1; }));
    EXPECT_EQ(scenario.opened()[0].address, "https://std.test/?q=word+more");
    state = scenario.waitForPopup();
    EXPECT_EQ(textOf(state, "search_key"), qs("word more"));
    EXPECT_TRUE(shown(state));
    EXPECT_EQ(scenario.readSelection("clipboard"), "word more");
    scenario.clickWidget(state, "close_");
    EXPECT_EQ(scenario.waitHost(), 0);
}

// The field keeps the focus while out of view, but what the user types in the icon view must not change a text
// nobody sees: letters filter the icons, and the keys that edit or paste do nothing. Escape takes the filter back
// and leaves the popup as it opened: Tab and Return work as before.
struct HiddenFieldCase {
    const char* name;
    const char* finish;
    const char* address;
};

void PrintTo(const HiddenFieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupHiddenField : public testing::TestWithParam<HiddenFieldCase> {};

TEST_P(PopupHiddenField, KeysTypedInTheIconViewChangeNothing)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://std.test/?q=[KEY]\n");
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("clipboard", "MYCLIP");
    scenario.setSelection("primary", "Berlin");
    scenario.startHost(kPopup, {"--stay"});
    const QJsonObject state = scenario.waitForPopup(shown);
    ASSERT_EQ(windowSize(state), QSize(131, 47));
    scenario.type("abc");
    scenario.key("BackSpace Delete ctrl+a ctrl+x ctrl+v space");
    scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "title_") == qs("ab: "); });
    scenario.key("Escape");
    scenario.waitForPopup([](const QJsonObject& s) { return s[qs("focused")].toString() == qs("search_key"); });
    scenario.key(GetParam().finish);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, GetParam().address);
    // The popup may have closed after the search: its last state.
    EXPECT_EQ(textOf(scenario.probe().value_or(QJsonObject()), "search_key"), qs("Berlin"));
    EXPECT_EQ(scenario.readSelection("clipboard"), "MYCLIP");
}

INSTANTIATE_TEST_SUITE_P(Finishes, PopupHiddenField,
                         testing::Values(HiddenFieldCase{"TabAndReturnOnTheFirstIcon", "Tab Return",
                                                         "https://www.google.test/search?q=Berlin"},
                                         HiddenFieldCase{"ReturnInTheField", "Return", "https://std.test/?q=Berlin"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Any engine from the keyboard: the arrows across the grid, a few letters of its title, or its digit.
struct ChoiceCase {
    const char* name;
    const char* typed; // typed as text first, when not empty
    const char* keys;
    const char* title; // the title line before the choice is taken
    const char* address;
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupKeyboardChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PopupKeyboardChoice, OpensTheChosenEngine)
{
    const ChoiceCase& c = GetParam();
    Scenario scenario;
    openOnMarkedWord(scenario);
    if (std::string(c.typed).size() > 0) {
        scenario.type(c.typed);
    }
    if (std::string(c.keys).size() > 0) {
        scenario.key(c.keys);
    }
    if (c.title != nullptr) {
        const QJsonObject state =
            scenario.waitForPopup([&](const QJsonObject& s) { return textOf(s, "title_") == qs(c.title); });
        EXPECT_EQ(textOf(state, "title_"), qs(c.title));
        scenario.key("Return");
    }
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, c.address);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PopupKeyboardChoice,
    testing::Values(ChoiceCase{"Arrows", "", "Right Right Down Up", "Plain", "https://plain.test/?q=word"},
                    ChoiceCase{"End", "", "End Left", "Four", "https://four.test/?q=word"},
                    ChoiceCase{"TypedLetters", "fi", "", "fi: Five", "https://five.test/?q=word"},
                    ChoiceCase{"TypedThenArrow", "f", "Right", "f: Five", "https://five.test/?q=word"},
                    ChoiceCase{"TypedBackspace", "fiv", "BackSpace BackSpace", "f: Four", "https://four.test/?q=word"},
                    ChoiceCase{"Digit", "4", "", nullptr, "https://four.test/?q=word"}),
    [](const auto& info) { return std::string(info.param.name); });

// An engine whose address is no web address would go to another program than the browser: the user is asked
// first, and No (the default) opens nothing.
TEST(PopupClick, AnEngineThatIsNoWebAddressAsksFirst)
{
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "yes" : "no");
        Scenario scenario;
        scenario.writeCatalogue({{"Files", "file:///tmp/find?q=[KEY]"}, {"Web", "https://web.test/?q=[KEY]"}});
        scenario.setSelection("primary", "word");
        scenario.startHost(kPopup);
        const QJsonObject state = scenario.waitForPopup(shown);
        scenario.clickWidget(state, "IMG_1");
        EXPECT_EQ(scenario.answerMessage(open ? "alt+y" : "Return"),
                  "This engine's address does not begin with http:// or https://, so it would be handed to another "
                  "program than the browser. Open it anyway?");
        if (open) {
            const auto calls = scenario.waitForOpened(1);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].address, "file:///tmp/find?q=word");
        } else {
            EXPECT_TRUE(scenario.opened().empty());
        }
    }
}

// The five engines with keywords: Plain answers to "w" and "wiki", Five to "g", which Google's title begins with too.
std::vector<EngineFixture> keywordEngines()
{
    std::vector<EngineFixture> engines = fiveEngines();
    engines[2].keywords = "w wiki";
    engines[4].keywords = "g";
    return engines;
}

// A keyword and a blank before the text in the field search the rest with the keyword's engine; any other text goes
// to the standard engine, as before.
struct KeywordFieldCase {
    const char* name;
    const char* typed;
    const char* address;
};

void PrintTo(const KeywordFieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupKeywordField : public testing::TestWithParam<KeywordFieldCase> {};

TEST_P(PopupKeywordField, ReturnSearchesWithTheKeywordsEngine)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://std.test/?q=[KEY]\n");
    scenario.writeCatalogue(keywordEngines());
    scenario.startHost(kPopup);
    scenario.waitForPopup([](const QJsonObject& s) {
        return windowSize(s) == QSize(131, 92) && Scenario::widget(s, "search_key")[qs("focus")].toBool();
    });
    const char* typed = GetParam().typed;
    scenario.type(typed);
    scenario.waitForPopup([typed](const QJsonObject& s) { return textOf(s, "search_key") == qs(typed); });
    scenario.key("Return");
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Texts, PopupKeywordField,
                         testing::Values(KeywordFieldCase{"Keyword", "w Kaffee", "https://plain.test/?q=Kaffee"},
                                         KeywordFieldCase{"OtherKeywordInCapitals", "WIKI Kaffee Bohne",
                                                          "https://plain.test/?q=Kaffee+Bohne"},
                                         KeywordFieldCase{"NoKeyword", "Kaffee", "https://std.test/?q=Kaffee"},
                                         KeywordFieldCase{"KeywordLater", "Kaffee w", "https://std.test/?q=Kaffee+w"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Typed in the icon view, a keyword spelt whole chooses its engine before the titles that begin with it.
TEST(PopupKeys, AKeywordTypedInTheIconViewChoosesItsEngine)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://std.test/?q=[KEY]\n");
    scenario.writeCatalogue(keywordEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    scenario.waitForPopup(shown);
    scenario.type("g");
    scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "title_") == qs("g: Five"); });
    scenario.key("Return");
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, "https://five.test/?q=word");
}

// A group is one icon after the engines; a click searches with each of its members, in the catalogue's order and
// not the group's, and a member switched off or gone is passed over.
TEST(PopupGroups, AClickOpensEveryMemberInCatalogueOrder)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://std.test/?q=[KEY]\n");
    std::vector<EngineFixture> engines = fiveEngines();
    engines[3].enabled = false;
    scenario.writeCatalogue(engines);
    scenario.writeDataFile("se_groups.dat", "[Drei]\nMEMBERS=Five|Gone|Google|Four|Plain\n");
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    scenario.clickWidget(state, "IMG_5");
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(3);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].address, "https://www.google.test/search?q=word");
    EXPECT_EQ(calls[1].address, "https://plain.test/?q=word");
    EXPECT_EQ(calls[2].address, "https://five.test/?q=word");
}

// More than ten members at once are asked about first; the answer yes opens them all.
TEST(PopupGroups, ElevenMembersAskOnceFirst)
{
    Scenario scenario;
    scenario.writeSettings("STD_URL=https://std.test/?q=[KEY]\n");
    std::vector<EngineFixture> engines;
    std::string members;
    for (int i = 1; i <= 11; ++i) {
        const std::string name = "E" + std::to_string(i);
        engines.push_back({name, "https://" + name + ".test/?q=[KEY]"});
        members += (i == 1 ? "" : "|") + name;
    }
    scenario.writeCatalogue(engines);
    scenario.writeDataFile("se_groups.dat", "[All]\nMEMBERS=" + members + "\nKEYWORDS=a\n");
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    scenario.waitForPopup(shown);
    scenario.type("a"); // the group's keyword: its icon takes the focus
    scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "title_") == qs("a: All"); });
    scenario.key("Return");
    EXPECT_EQ(scenario.answerMessage("alt+y").rfind("11 ", 0), 0u);
    const auto calls = scenario.waitForOpened(11);
    ASSERT_EQ(calls.size(), 11u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].address, "https://E" + std::to_string(i + 1) + ".test/?q=word");
    }
}

// The first Escape takes a filter back, the second closes the popup; nothing is searched.
TEST(PopupKeys, EscapeTakesTheFilterBackBeforeItCloses)
{
    Scenario scenario;
    openOnMarkedWord(scenario);
    scenario.type("pl");
    scenario.waitForPopup([](const QJsonObject& s) { return textOf(s, "title_") == qs("pl: Plain"); });
    scenario.key("Escape");
    const QJsonObject state = scenario.waitForPopup([](const QJsonObject& s) {
        return s[qs("focused")].toString() == qs("search_key") && textOf(s, "title_") == qs("Tapseek");
    });
    EXPECT_TRUE(shown(state));
    scenario.key("Escape");
    EXPECT_EQ(scenario.waitHost(), 0);
    EXPECT_TRUE(scenario.opened().empty());
}

// Return searches with the standard engine and leaves the popup open; the keys that follow must not cost the
// search text, or every button and icon after them would do nothing.
TEST(PopupKeys, TabAfterReturnKeepsTheTextAndTheButtons)
{
    Scenario scenario;
    QJsonObject state = openOnMarkedWord(scenario);
    scenario.key("Return");
    ASSERT_EQ(scenario.waitForOpened(1).size(), 1u);
    scenario.key("Tab");
    scenario.clickWidget(state, "extp_");
    state = scenario.waitForPopup(sizeIs(QSize(324, 89)));
    EXPECT_EQ(textOf(state, "search_key"), qs("word"));
    scenario.clickWidget(state, "save_2_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "IMG_1");
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].address, "https://std.test/?q=word");
    EXPECT_EQ(calls[1].address, "https://www.google.test/search?q=word");
}

// Tab and Shift+Tab walk through the icons and buttons that can be seen, a frame shows where the focus is, and
// Return acts on the focused one: a button opens its view, an icon searches its engine.
struct KeyStep {
    const char* keys;
    const char* focused;
    QSize window;
};

TEST(PopupKeys, TabReachesEveryVisibleButtonAndIconAndReturnActsOnIt)
{
    const KeyStep steps[] = {
        {"Tab", "IMG_1", {131, 47}},
        {"Tab Tab Tab Tab", "IMG_5", {131, 47}},
        {"Tab", "close_", {131, 47}},
        {"Tab", "extp_", {131, 47}},
        {"Tab", "edit_", {131, 47}},
        {"Tab", "IMG_1", {131, 47}}, // the field out of view is passed over
        {"shift+Tab shift+Tab", "extp_", {131, 47}},
        {"Return", "save_2_", {324, 89}},
        {"Tab", "help_", {324, 89}}, // the icons and buttons under the panel are passed over
        {"Tab", "save_2_", {324, 89}},
        {"Return", "extp_", {131, 47}},
        {"Tab", "edit_", {131, 47}},
        {"Return", "search_key", {131, 92}},
        {"Tab Tab Tab", "IMG_3", {131, 92}},
    };
    Scenario scenario;
    QJsonObject state = openOnMarkedWord(scenario);
    for (const KeyStep& step : steps) {
        scenario.key(step.keys);
        state = scenario.waitForPopup([&](const QJsonObject& s) {
            return s[qs("focused")].toString() == qs(step.focused) && windowSize(s) == step.window;
        });
        ASSERT_EQ(state[qs("focused")].toString(), qs(step.focused)) << step.keys;
        const QJsonObject frame = Scenario::widget(state, "focus_frame");
        if (std::string(step.focused) == "search_key") {
            EXPECT_FALSE(frame[qs("visible")].toBool()) << "the field shows its own cursor";
        } else {
            EXPECT_TRUE(frame[qs("visible")].toBool()) << step.focused;
            EXPECT_EQ(Scenario::rect(frame),
                      Scenario::rect(Scenario::widget(state, step.focused)).adjusted(-2, -2, 2, 2))
                << step.focused;
        }
    }
    EXPECT_EQ(textOf(state, "title_"), qs("Plain")) << "the title line names the focused engine";
    EXPECT_TRUE(scenario.opened().empty());
    scenario.key("Return");
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, "https://plain.test/?q=word");
}

class PopupEscape : public testing::TestWithParam<const char*> {};

TEST_P(PopupEscape, ClosesThePopupWithoutSearching)
{
    Scenario scenario;
    QJsonObject state = openOnMarkedWord(scenario);
    if (GetParam() != std::string("icons")) {
        scenario.clickWidget(state, GetParam());
        scenario.waitForPopup([](const QJsonObject& s) { return windowSize(s) != QSize(131, 47); });
    }
    scenario.key("Escape");
    EXPECT_EQ(scenario.waitHost(), 0);
    EXPECT_TRUE(scenario.opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Views, PopupEscape, testing::Values("icons", "edit_", "extp_"),
                         [](const auto& info) { return std::string(info.param); });

TEST(PopupClosing, AnotherActiveWindowClosesThePopup)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    scenario.waitForPopup(shown);
    ASSERT_TRUE(waitFor([&] { return scenario.activeWindowName() == "Tapseek"; })) << scenario.activeWindowName();
    OtherWindow other;
    runCommand("xdotool windowactivate " + std::to_string(other.id()));
    EXPECT_EQ(scenario.waitHost(), 0);
    EXPECT_TRUE(scenario.opened().empty());
}

TEST(PopupClosing, SecondPopupStartsWithEveryListAtItsFirstItem)
{
    Scenario scenario;
    scenario.writeCatalogue(fiveEngines());
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup, {"--cycles", "2"});
    QJsonObject state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "extp_");
    state = scenario.waitForPopup(sizeIs(QSize(324, 89)));
    chooseItem(scenario, state, "msn_", 2);
    state = scenario.waitForPopup(
        [](const QJsonObject& s) { return Scenario::widget(s, "msn_")[qs("index")].toInt() == 2; });
    scenario.clickWidget(state, "save_2_");
    state = scenario.waitForPopup(sizeIs(QSize(131, 47)));
    scenario.clickWidget(state, "close_");
    state = scenario.waitForPopup([](const QJsonObject& s) { return s[qs("cycle")].toInt() == 1; });
    for (const char* list : {"google_", "msn_", "yahoo_"}) {
        EXPECT_EQ(textOf(state, list), qs("Bitte wählen")) << list;
    }
    EXPECT_FALSE(Scenario::widget(state, "andere_1_")[qs("checked")].toBool());
    scenario.clickWidget(state, "close_");
    EXPECT_EQ(scenario.waitHost(), 0);
}

} // namespace
} // namespace ts::test
