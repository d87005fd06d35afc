// The list bar of the main window: switches, moves, removal, the standard engine and plugin packages.
#include "app/enginelistpage.h"
#include "app/groupeditor.h"
#include "catalogue/groupfile.h"
#include "catalogueeditorfixture.h"

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QTreeView>
#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using ts::test::TempFolder;
using ts::test::editor::click;
using ts::test::editor::pictureBytes;

class EngineListPageTest : public ts::test::editor::CatalogueEditorTest {};

// The list is written back only with the user's own changes, and into the file as it is now: an engine added to
// the file meanwhile (by hand, by another tool) survives a refused package, a garbage hand-over and a hide.
TEST_F(EngineListPageTest, WriteBackKeepsWhatTheFileGainedMeanwhile)
{
    start();
    temp.write("config/Tapseek/se_data.dat",
               catalogue() + "[Added]\nURL=http://a/?q=[KEY]\nStatus=1\nPIC=w.png\nCODING=UTF-8\n");
    const std::string gained = catalogue();
    temp.write("packages/not-a-package.tsc", "PK\x03\x04 nothing of a package");
    for (const std::string& handOver : {temp.file("packages/not-a-package.tsc"), std::string("\x01garbage")}) {
        form->handleInstanceMessage(QString::fromStdString(handOver));
        EXPECT_EQ(messages.take().size(), 1) << handOver;
        EXPECT_EQ(catalogue(), gained) << "unchanged after " << handOver;
    }
    form->showSettings();
    form->hide();
    EXPECT_EQ(catalogue(), gained) << "a hide without changes writes nothing";

    form->showSettings();
    openBar("tab_2");
    setCheckState(0, Qt::Unchecked);
    form->hide();
    EXPECT_TRUE(has(catalogue(), "[Google]\nURL=https://g/?q=[KEY]\nStatus=0\n")) << catalogue();
    EXPECT_TRUE(has(catalogue(), "[Added]\nURL=http://a/?q=[KEY]\nStatus=1\nPIC=w.png\nCODING=UTF-8\n")) << catalogue();
}

// A catalogue that cannot be written is named once, in the user's language, and the switch is tried again later.
TEST_F(EngineListPageTest, UnwritableCatalogueIsToldOnceInTheUsersLanguage)
{
    start();
    form->switchLanguage(1);
    openBar("tab_2");
    fs::remove(dataFolder() + "se_data.dat");
    fs::create_directory(dataFolder() + "se_data.dat"); // nothing can be written in its place, not even as root
    setCheckState(0, Qt::Unchecked);
    form->hide();
    const QStringList told = messages.take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().toStdString(), dataFolder() +
                                              "se_data.dat: this is not a regular file. Tapseek neither reads "
                                              "nor writes it and goes on without its content.");
    form->showSettings();
    form->hide();
    EXPECT_TRUE(messages.take().isEmpty()) << "told once";
}

// A switch made in the list before an engine is saved from the form is not lost by the list's reload.
TEST_F(EngineListPageTest, SwitchesSurviveSavingAnEngine)
{
    start();
    openBar("tab_2");
    setCheckState(2, Qt::Unchecked);
    press(find<QToolButton>("img_add_"));
    fill("Neu", "http://n/?q=[KEY]", picture("w.png"));
    press(find<QPushButton>("save_"));
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki", "Neu"}));
    EXPECT_EQ(checkState(2), Qt::Unchecked);
    EXPECT_TRUE(has(catalogue(), "[Wiki]\nURL=http://w/[KEY]\nStatus=0\n")) << catalogue();
}

TEST_F(EngineListPageTest, MovesRewriteTheFileWithCheckStatesAndStopAtTheEnds)
{
    start();
    openBar("tab_2");
    const std::string before = catalogue();
    select(0);
    press(find<QToolButton>("up_"));
    select(2);
    press(find<QToolButton>("down_"));
    EXPECT_EQ(catalogue(), before);
    setCheckState(2, Qt::Unchecked);
    press(find<QToolButton>("up_"));
    EXPECT_EQ(titles(), (QStringList{"Google", "Wiki", "Old"}));
    EXPECT_EQ(list()->currentIndex().data().toString(), "Wiki");
    EXPECT_TRUE(has(catalogue(), "[Google]\nURL=https://g/?q=[KEY]\nStatus=1\nPIC=Google.png\nCODING=UTF-8\n"
                                 "[Wiki]\nURL=http://w/[KEY]\nStatus=0\n"))
        << catalogue();
}

void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

void mouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Ctrl+Up and Ctrl+Down move the selected row as the buttons do, each move written at once.
TEST_F(EngineListPageTest, CtrlUpAndDownMoveTheSelectedRow)
{
    start();
    openBar("tab_2");
    select(0);
    pressKey(list(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(titles(), (QStringList{"Old", "Google", "Wiki"}));
    EXPECT_TRUE(has(catalogue(), "[Old]\nURL=http://o/[KEY]\nStatus=0\nPIC=Google.png\nCODING=Ohne\n[Google]"))
        << catalogue();
    pressKey(list(), Qt::Key_Down, Qt::ControlModifier);
    pressKey(list(), Qt::Key_Down, Qt::ControlModifier); // stops at the end
    EXPECT_EQ(titles(), (QStringList{"Old", "Wiki", "Google"}));
    pressKey(list(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(titles(), (QStringList{"Old", "Google", "Wiki"}));
    EXPECT_EQ(list()->currentIndex().data().toString(), "Google");
    pressKey(list(), Qt::Key_Up, Qt::NoModifier); // a plain arrow only moves the selection
    EXPECT_EQ(titles(), (QStringList{"Old", "Google", "Wiki"}));
    EXPECT_EQ(list()->currentIndex().data().toString(), "Old");
}

// A row dragged with the mouse follows it and lands where the button is let go; the file is written once, at the
// end, and the row under the release keeps its switch.
TEST_F(EngineListPageTest, DraggedRowLandsWhereTheButtonIsLetGo)
{
    start();
    openBar("tab_2");
    QWidget* viewport = list()->viewport();
    const auto centre = [this](int number) {
        return list()->visualRect(row(number)).center() + QPoint(60, 0);
    };
    const std::string before = catalogue();
    mouse(viewport, QEvent::MouseButtonPress, centre(2), Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, centre(2) - QPoint(0, 3), Qt::LeftButton); // within the drag distance
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki"}));
    mouse(viewport, QEvent::MouseMove, centre(1), Qt::LeftButton);
    EXPECT_EQ(titles(), (QStringList{"Google", "Wiki", "Old"}));
    EXPECT_EQ(catalogue(), before) << "not written while the button is held";
    mouse(viewport, QEvent::MouseMove, centre(0) - QPoint(0, 200), Qt::LeftButton); // above the list: first
    EXPECT_EQ(titles(), (QStringList{"Wiki", "Google", "Old"}));
    mouse(viewport, QEvent::MouseButtonRelease, centre(0), Qt::NoButton);
    EXPECT_EQ(list()->currentIndex().data().toString(), "Wiki");
    EXPECT_EQ(checkState(0), Qt::Checked) << "the release did not tick the box it ended on";
    EXPECT_TRUE(has(catalogue(), "[Wiki]\nURL=http://w/[KEY]\nStatus=1\nPIC=w.png\nCODING=ISO 8859-1\n[Google]"))
        << catalogue();

    // A click without a drag selects as before.
    mouse(viewport, QEvent::MouseButtonPress, centre(2), Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, centre(2), Qt::NoButton);
    EXPECT_EQ(list()->currentIndex().data().toString(), "Old");
    EXPECT_EQ(titles(), (QStringList{"Wiki", "Google", "Old"}));
}

TEST_F(EngineListPageTest, DeleteKeepsASharedPictureAndMakeStandardNeedsARow)
{
    start();
    openBar("tab_2");
    list()->clearSelection();
    press(find<QToolButton>("img_delete_"));
    press(find<QToolButton>("img_edit_"));
    EXPECT_EQ(messages.take(), (QStringList{"Kein Eintrag gewählt!", "Kein Eintrag gewählt!"}));
    press(find<QToolButton>("img_std_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_EQ(find<QLabel>("std_lab_")->text(), "n/a");

    select(1);
    press(find<QToolButton>("img_delete_"));
    EXPECT_TRUE(fs::exists(picture("Google.png")));
    EXPECT_FALSE(has(catalogue(), "[Old]"));
    select(0);
    press(find<QToolButton>("img_std_"));
    EXPECT_EQ(find<QLabel>("std_lab_")->text(), "Google");
    EXPECT_TRUE(has(temp.read("config/Tapseek/config.dat"), "STD_URL_TITLE=Google"));
    press(find<QToolButton>("img_delete_"));
    EXPECT_FALSE(fs::exists(picture("Google.png")));
    EXPECT_EQ(titles(), QStringList{"Wiki"});
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(EngineListPageTest, PackageCreatedHereIsImportedElsewhere)
{
    start();
    openBar("tab_2");
    chosenFolder = QString::fromStdString(temp.path() + "packages");
    list()->clearSelection();
    press(find<ts::ClickLabel>("plugin_create_"));
    EXPECT_EQ(messages.take(), QStringList{"Kein Eintrag gewählt!"});
    select(2);
    press(find<ts::ClickLabel>("plugin_create_"));
    // The message names the file it wrote, so the user finds it.
    EXPECT_EQ(messages.take(), QStringList{"Paket erfolgreich erstellt!\n" + chosenFolder + "/Wiki.tsc"});
    const std::string package = temp.read("packages/Wiki.tsc");
    EXPECT_EQ(package.substr(0, 2), "TS");

    // Wiki goes, picture and all; the package brings it back, handed over by a second start.
    press(find<QToolButton>("img_delete_"));
    ASSERT_FALSE(fs::exists(picture("w.png")));
    form->handleInstanceMessage(QString::fromStdString(temp.file("packages/Wiki.tsc")));
    EXPECT_EQ(messages.take(), QStringList{"Wiki wurde erfolgreich importiert!"});
    EXPECT_TRUE(has(catalogue(), "[Wiki]\nURL=http://w/[KEY]\nPIC=w.png\nStatus=1\n")) << catalogue();
    EXPECT_FALSE(has(catalogue(), "PIC=w.png\nStatus=1\nCODING"));
    EXPECT_TRUE(fs::exists(picture("w.png")));
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_2")->isCollapsed());

    form->hide(); // the hide writes the catalogue back from the rows
    const std::string imported = catalogue();
    form->handleInstanceMessage(QString::fromStdString(temp.file("packages/Wiki.tsc")));
    EXPECT_EQ(messages.take(), QStringList{"Wiki schon vorhanden!"});
    EXPECT_EQ(catalogue(), imported);
    EXPECT_EQ(temp.read("packages/Wiki.tsc"), package);
}

// The folder dialog starts in the home folder, then where the last package went.
TEST_F(EngineListPageTest, PackageFolderDialogStartsAtHomeThenAtTheLastFolder)
{
    start();
    openBar("tab_2");
    select(0);
    chosenFolder.clear(); // cancelled: nothing remembered
    press(find<ts::ClickLabel>("plugin_create_"));
    chosenFolder = QString::fromStdString(temp.path() + "packages");
    press(find<ts::ClickLabel>("plugin_create_"));
    press(find<ts::ClickLabel>("plugin_create_"));
    EXPECT_EQ(folderDialogStarts, (QStringList{QDir::homePath(), QDir::homePath(), chosenFolder}));
    EXPECT_EQ(messages.take().size(), 2);
}

// An import while the window is open leaves it open: a new engine is shown in the list, a duplicate changes
// nothing, not even the open bar; unwritten switches survive.
TEST_F(EngineListPageTest, ImportLeavesTheOpenWindowAsItWas)
{
    start();
    openBar("tab_2");
    select(2);
    chosenFolder = QString::fromStdString(temp.path() + "packages");
    press(find<ts::ClickLabel>("plugin_create_"));
    messages.take();
    const QString wiki = QString::fromStdString(temp.file("packages/Wiki.tsc"));

    openBar("tab_3");
    form->handleInstanceMessage(wiki);
    EXPECT_EQ(messages.take(), QStringList{"Wiki schon vorhanden!"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_3")->isCollapsed()) << "the bar the user had open";

    openBar("tab_2");
    select(2);
    press(find<QToolButton>("img_delete_"));
    setCheckState(0, Qt::Unchecked);
    openBar("Tab_5");
    form->handleInstanceMessage(wiki);
    settle();
    EXPECT_EQ(messages.take(), QStringList{"Wiki wurde erfolgreich importiert!"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_2")->isCollapsed()) << "the list shows the new engine";
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki"}));
    EXPECT_EQ(checkState(0), Qt::Unchecked);
    EXPECT_TRUE(hotkeys.grabbed.empty()) << "the window was not hidden in between";
}

TEST_F(EngineListPageTest, FirstArgumentImportsAndABadPackageChangesNothing)
{
    temp.write("packages/bad.tsc", "TS this is no archive");
    const std::string before = catalogue();
    const std::pair<const char*, QString> languages[] = {
        {"0", "Diese Datei ist kein Tapseek-Plugin-Paket! Es wurde nichts geändert."},
        {"1", "This file is not a Tapseek plugin package! Nothing was changed."}};
    for (const auto& [language, refusal] : languages) {
        temp.write("config/Tapseek/config.dat", std::string("[Settings]\nInfo=1\nlang=") + language + "\n");
        form = std::make_unique<ts::MainWindow>(platform, hotkeys);
        form->runStartSteps({"tapseek", QString::fromStdString(temp.file("packages/bad.tsc"))}, "/opt/tapseek/tapseek",
                            TS_PROGRAM_DIR "/", temp.path() + "config");
        EXPECT_EQ(messages.take(), QStringList{refusal}) << language;
        EXPECT_EQ(catalogue(), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(dataFolder() + "s_img"), fs::directory_iterator()), 2);
        EXPECT_EQ(rowCount(), 3); // the start went on after the refused import
    }
}

// The list takes every pixel the bar gains, in both directions.
TEST(EngineListPageLayout, ListGrowsWithThePage)
{
    ts::EngineListPage page(ts::EditorServices{}, nullptr);
    page.resize(538, 249);
    page.show();
    QApplication::processEvents();
    const QSize before = page.findChild<QTreeView*>("LIST_")->size();
    page.resize(938, 549);
    QApplication::processEvents();
    EXPECT_EQ(page.findChild<QTreeView*>("LIST_")->size(), before + QSize(400, 300));
}

TEST_F(EngineListPageTest, FitsItsBarInBothLanguages)
{
    start();
    openBar("tab_2");
    for (const int language : {1, 0}) {
        form->switchLanguage(language);
        expectFitsItsBar("tab_2_frame");
    }
}

// Groups are made, named, filled and given keywords in their editor and kept beside the catalogue; a keyword that
// names an engine already is refused with the group still open, and members come in the list's order.
TEST_F(EngineListPageTest, GroupsAreMadeAndFilledInTheirEditor)
{
    start();
    openBar("tab_2");
    temp.write("config/Tapseek/se_data.dat", catalogue() + "KEYWORDS=w\n"); // the last engine, Wiki, answers to "w"
    find<ts::EngineListPage>("tab_2_frame")->reload();
    QStringList told;
    bool refusedWhileOpen = false;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<ts::GroupEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        const auto child = [editor](const char* name) {
            return editor->findChild<QWidget*>(QString::fromUtf8(name));
        };
        EXPECT_EQ(editor->windowTitle(), "Gruppen von Suchmaschinen");
        click(child("group_new_"));
        auto* name = qobject_cast<QLineEdit*>(child("group_name_"));
        EXPECT_EQ(name->text(), "Neue Gruppe");
        name->setText("Nachschlagen");
        auto* members = qobject_cast<QListWidget*>(child("group_members_"));
        ASSERT_EQ(members->count(), 3);
        members->item(2)->setCheckState(Qt::Checked);
        members->item(0)->setCheckState(Qt::Checked);
        qobject_cast<QLineEdit*>(child("group_keywords_"))->setText("W");
        if (const char* shots = std::getenv("TAPSEEK_SCREENSHOT_DIR")) {
            editor->grab().save(QString::fromUtf8(shots) + "/group-editor-de.png");
        }
        editor->accept();
        told = messages.take();
        refusedWhileOpen = editor->isVisible();
        qobject_cast<QLineEdit*>(child("group_keywords_"))->setText("n");
        click(child("group_new_"));
        name->setText("Zweite");
        click(child("group_up_"));
        editor->accept();
    });
    press(find<QLabel>("groups_"));
    EXPECT_EQ(told, QStringList{"W ist schon das Stichwort einer anderen Suchmaschine: Wiki"});
    EXPECT_TRUE(refusedWhileOpen);
    EXPECT_EQ(temp.read("config/Tapseek/se_groups.dat"),
              "[Zweite]\nMEMBERS=\n[Nachschlagen]\nMEMBERS=Google|Wiki\nKEYWORDS=n\n");
}

// The editor speaks the language the window speaks, the English one too.
TEST_F(EngineListPageTest, GroupEditorSpeaksTheWindowsLanguage)
{
    start();
    form->switchLanguage(1);
    openBar("tab_2");
    temp.write("config/Tapseek/se_groups.dat", "[Look up]\nMEMBERS=Google|Wiki\nKEYWORDS=l\n");
    QString title;
    QString firstGroup;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<ts::GroupEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        title = editor->windowTitle();
        firstGroup = editor->findChild<QListWidget*>()->item(0)->text();
        if (const char* shots = std::getenv("TAPSEEK_SCREENSHOT_DIR")) {
            editor->grab().save(QString::fromUtf8(shots) + "/group-editor-en.png");
        }
        editor->reject();
    });
    press(find<QLabel>("groups_"));
    EXPECT_EQ(title, "Groups of search engines");
    EXPECT_EQ(firstGroup, "Look up");
    EXPECT_EQ(temp.read("config/Tapseek/se_groups.dat"), "[Look up]\nMEMBERS=Google|Wiki\nKEYWORDS=l\n");
}

} // namespace
