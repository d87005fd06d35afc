// The list bar of the main window: switches, moves, removal, the standard engine and plugin packages.
#include "app/enginelistpage.h"
#include "catalogueeditorfixture.h"

#include <QTreeView>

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
    EXPECT_EQ(messages.take(), QStringList{"Paket erfolgreich erstellt!"});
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

} // namespace
