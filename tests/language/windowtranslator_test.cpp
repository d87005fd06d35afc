/*
 * Runs WindowTranslator against real Qt objects: a window with labelled components is built, a
 * language file is loaded, and the texts are read back from the components. The object names link
 * the two sides, as they are the names before the dot in the file's keys. The tests cover one
 * load, several loads in a row, and a dump that is loaded again. main() creates the QApplication
 * that the widgets need and then starts the tests.
 */
#include "app/collapsiblebar.h"
#include "language/windowtranslator.h"
#include "tempfolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace {

using ts::language::WindowTranslator;
using ts::test::TempFolder;

// A window with one component of each kind the main window uses.
class Window {
public:
    // The components belong to the window through Qt's parent links, so the plain pointers stay
    // valid as long as the window does and need no delete. Renaming an object here breaks its link
    // to the keys in the test files.
    Window()
    {
        window.setObjectName("main_form");
        window.setWindowTitle("Tapseek");
        label = new QLabel("Sprache:", &window);
        label->setObjectName("label_1_");
        box = new QCheckBox("Tapseek mit Systemstart starten", &window);
        box->setObjectName("TS_on_start_");
        box->setToolTip("");
        edit = new QLineEdit(&window);
        edit->setObjectName("titel_");
        bar = new ts::CollapsibleBar("tab_1", "Einstellungen", &window);
        menu = new QMenu(&window);
        menu->setObjectName("TNA_MENU");
        exit = menu->addAction("Beenden");
        exit->setObjectName("Beenden1");
        // A separator is an action too; it gets a name so that the dump test can show it being
        // passed over.
        menu->addSeparator()->setObjectName("N1");
        languages = menu->addMenu("Language / Sprache");
        languages->setObjectName("LanguageSprache1");
        tray = new QSystemTrayIcon(&window);
        tray->setObjectName("TrayICO");
        tray->setToolTip("Tapseek");
    }

    QWidget window;
    QLabel* label;
    QCheckBox* box;
    QLineEdit* edit;
    ts::CollapsibleBar* bar;
    QMenu* menu;
    QAction* exit;
    QMenu* languages;
    QSystemTrayIcon* tray;
};

TEST(LangSystem, AppliesTheWindowSectionByName)
{
    TempFolder temp;
    // Section, component and property names are written in another case in places, to show that
    // case does not matter. The Caption under [INFOS] and the one in [ts_form] must not reach this
    // window. The unknown component and the Font.Name entry are skipped without ending the load,
    // as the window's Caption after them still takes effect.
    temp.write("english.tsl", "[INFOS]\nCaption=not a window\n"
                              "[MAIN_FORM]\n"
                              "LABEL_1_.caption=Language:\n"
                              "TS_on_start_.Caption=Start with the system\n"
                              "TS_on_start_.Hint=Two~~lines\n"
                              "titel_.Text=t\n"
                              "tab_1.Caption=Settings\n"
                              "Beenden1.Caption=Exit\n"
                              "LanguageSprache1.Caption=Language\n"
                              "TrayICO.Hint=Tapseek tray\n"
                              "label_1_.Hint=\n"
                              "label_1_.Font.Name=Arial\n"
                              "unknown_.Caption=x\n"
                              "Caption=Tapseek English\n"
                              "[ts_form]\ntitle_.Caption=popup\n");
    Window w;
    WindowTranslator lang;
    lang.LoadLanguageFile(temp.file("english.tsl"));
    EXPECT_EQ(lang.LanguageFilePath(), temp.file("english.tsl"));
    EXPECT_EQ(w.label->text(), "Language:");
    EXPECT_EQ(w.box->text(), "Start with the system");
    EXPECT_EQ(w.box->toolTip(), "Two\r\nlines");
    EXPECT_EQ(w.edit->text(), "t"); // one character is enough for a window text
    EXPECT_EQ(w.bar->caption(), "Settings");
    EXPECT_EQ(w.exit->text(), "Exit");
    EXPECT_EQ(w.languages->title(), "Language");
    EXPECT_EQ(w.tray->toolTip(), "Tapseek tray");
    EXPECT_EQ(w.label->toolTip(), ""); // empty values are dropped
    EXPECT_EQ(w.window.windowTitle(), "Tapseek English");
}

// Loading changes just what the file names and resets nothing. After German, English, German the
// label is German again, while the check box keeps its English text because the German file has no
// entry for it.
TEST(LangSystem, MissingEntriesKeepTheTextOfTheLanguageBefore)
{
    TempFolder temp;
    temp.write("german.tsl", "[main_form]\nlabel_1_.Caption=Sprache:\n");
    temp.write("english.tsl", "[main_form]\nlabel_1_.Caption=Language:\nTS_on_start_.Caption=Start with the system\n");
    Window w;
    WindowTranslator lang;
    lang.LoadLanguageFile(temp.file("german.tsl"));
    lang.LoadLanguageFile(temp.file("english.tsl"));
    lang.LoadLanguageFile(temp.file("german.tsl"));
    EXPECT_EQ(w.label->text(), "Sprache:");
    EXPECT_EQ(w.box->text(), "Start with the system");

    // The path is remembered even if there is no such file; the texts stay as they were.
    lang.LoadLanguageFile(temp.file("missing.tsl"));
    EXPECT_EQ(lang.LanguageFilePath(), temp.file("missing.tsl"));
    EXPECT_EQ(w.label->text(), "Sprache:");
}

TEST(LangSystem, DumpWritesTheDesignTextsAndLoadingThemGivesThemBack)
{
    TempFolder temp;
    // The dump goes into an existing lang.ini: the foreign section must survive, and the old label
    // text must give way to the current one.
    temp.write("lang.ini", "[other]\nkept=1\n[main_form]\nlabel_1_.Caption=old\n");
    Window w;
    // A line break would end the entry in the file, so the dump has to write it as "~~" and
    // loading has to turn it back.
    w.box->setToolTip("Zeile 1\r\nZeile 2");
    WindowTranslator::DumpFormTexts(w.window, temp.path());
    const std::string dump = temp.read("lang.ini");
    EXPECT_NE(dump.find("[other]\nkept=1\n"), std::string::npos);
    for (const char* line :
         {"label_1_.Caption=Sprache:\n", "TS_on_start_.Caption=Tapseek mit Systemstart starten\n",
          "TS_on_start_.Hint=Zeile 1~~Zeile 2\n", "tab_1.Caption=Einstellungen\n", "Beenden1.Caption=Beenden\n",
          "LanguageSprache1.Caption=Language / Sprache\n", "TrayICO.Hint=Tapseek\n"}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(dump.find("N1."), std::string::npos);         // separators have no text
    EXPECT_EQ(dump.find("\nCaption="), std::string::npos);  // the window's own caption is not written
    EXPECT_EQ(dump.find("titel_.Text"), std::string::npos); // empty texts are not written

    // Without this change the last check would pass even if loading did nothing.
    w.box->setToolTip("changed");
    WindowTranslator lang;
    lang.LoadLanguageFile(temp.file("lang.ini"));
    EXPECT_EQ(w.box->toolTip(), "Zeile 1\r\nZeile 2");
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this must come first; the
    // tests then run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before the first widget and outlive the tests. It keeps a reference to argc,
    // which lives as long as main() does.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
