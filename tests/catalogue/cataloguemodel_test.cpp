/*
 * Checks an item model over a catalogue of search engines kept in a text file, both in what the
 * model shows and in what ends up on disk. The fixture writes three sections and two pictures into
 * a temporary folder, points the model at them and loads it. Tests then act through the item-model
 * interface or the model's own calls and read the file back as text. Switches and moves stay in
 * memory until writeBack, while removing or storing an engine reaches the file within the call.
 * The order of writeFile, load and writeBack in a test therefore decides what it proves.
 */
#include "catalogue/cataloguemodel.h"
#include "common/writeerror.h"
#include "tempfolder.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QSignalSpy>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Readable failures: gtest finds this by the argument's namespace.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join("|").toStdString() << ']';
}

namespace ts {
namespace {

namespace fs = std::filesystem;

// Later tests lean on how these sections differ: Old is off and shares Google.png with Google, and
// Wiki has no CODING line. Some compare the whole file with this text, so spacing and key order
// count too.
constexpr const char* kCatalogue = "[Google]\nURL=https://g/?q=[KEY]\nStatus=1\nPIC=Google.png\nCODING=UTF-8\n"
                                   "[Old]\nURL=http://o/[KEY]\nStatus=0\nPIC=Google.png\nCODING=Ohne\n"
                                   "[Wiki]\nURL=http://w/[KEY]\nStatus=1\nPIC=w.png\n";

class CatalogueModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(pictures());
        // One solid colour per file lets a single pixel tell which picture a row shows.
        QImage picture(18, 18, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(QString::fromStdString(pictures() + "Google.png"), "PNG");
        picture.fill(Qt::green);
        picture.save(QString::fromStdString(pictures() + "w.png"), "PNG");
        m_folder.write("se_data.dat", kCatalogue);
        // The folders come before load, which needs them to find the catalogue.
        model.setFolders(m_folder.path(), pictures());
        model.load();
    }

    // The closing slash is needed because callers append a bare file name.
    std::string pictures() const { return m_folder.path() + "s_img/"; }
    std::string file() const { return m_folder.read("se_data.dat"); }
    void writeFile(const std::string& text) const { m_folder.write("se_data.dat", text); }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role);
    }
    // An invalid QVariant turns into 0, which is Qt::Unchecked, so a cell without a check state
    // would also read as switched off here.
    Qt::CheckState checkState(int row) const
    {
        return static_cast<Qt::CheckState>(cell(row, CatalogueModel::TitleColumn, Qt::CheckStateRole).toInt());
    }
    // Samples the centre of an 18x18 pixmap. Without an icon the image is null and pixelColor
    // gives an invalid colour, so the comparison fails instead of crashing.
    QColor shownColour(int row) const
    {
        const QIcon shown = cell(row, CatalogueModel::TitleColumn, Qt::DecorationRole).value<QIcon>();
        return shown.pixmap(18, 18).toImage().pixelColor(9, 9);
    }
    QStringList titles() const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row) {
            result << cell(row, CatalogueModel::TitleColumn).toString();
        }
        return result;
    }
    bool switchRow(int row, Qt::CheckState state)
    {
        return model.setData(model.index(row, CatalogueModel::TitleColumn), state, Qt::CheckStateRole);
    }
    // The parts searched for often span several lines, which also pins the order of the keys.
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // Keep the order of these members: the tester takes the model's address, so it must be built
    // after the model and destroyed before it.
    test::TempFolder m_folder;
    CatalogueModel model;
    // Checks every signal and index the model gives against the rules of item models; a breach ends the test.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(CatalogueModelTest, ShowsTheEnginesInFileOrder)
{
    // ASSERT, because the checks below read rows up to 2.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki"}));
    EXPECT_EQ(cell(1, CatalogueModel::UrlColumn).toString(), "http://o/[KEY]");
    EXPECT_EQ(checkState(0), Qt::Checked);
    EXPECT_EQ(checkState(1), Qt::Unchecked);
    EXPECT_EQ(cell(1, 0, CatalogueModel::UrlRole).toString(), "http://o/[KEY]");
    EXPECT_EQ(cell(1, 0, CatalogueModel::CodingRole).toString(), "Ohne");
    EXPECT_EQ(cell(2, 0, CatalogueModel::CodingRole).toString(), "") << "a missing key stays empty";
    EXPECT_EQ(cell(2, 0, CatalogueModel::PictureFileRole).toString(), "w.png");
    EXPECT_EQ(shownColour(0), QColor(Qt::blue));
    EXPECT_EQ(shownColour(2), QColor(Qt::green));
    EXPECT_FALSE(cell(0, CatalogueModel::UrlColumn, Qt::CheckStateRole).isValid()) << "one switch per row";
    EXPECT_EQ(model.headerData(CatalogueModel::TitleColumn, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.headerData(CatalogueModel::UrlColumn, Qt::Horizontal).toString(), "URL");
    // The fixture writes no config.dat, so no standard engine is known yet.
    EXPECT_EQ(model.standardTitle(), "n/a");
    EXPECT_FALSE(model.hasUnwrittenChanges());
}

TEST_F(CatalogueModelTest, SwitchesRoundTripThroughTheFile)
{
    ASSERT_TRUE(switchRow(0, Qt::Unchecked));
    ASSERT_TRUE(switchRow(1, Qt::Checked));
    EXPECT_EQ(checkState(0), Qt::Unchecked);
    EXPECT_TRUE(model.hasUnwrittenChanges());
    EXPECT_EQ(file(), kCatalogue) << "nothing is written before writeBack";
    model.writeBack();
    EXPECT_FALSE(model.hasUnwrittenChanges());
    EXPECT_TRUE(has(file(), "[Google]\nURL=https://g/?q=[KEY]\nStatus=0\n")) << file();
    EXPECT_TRUE(has(file(), "[Old]\nURL=http://o/[KEY]\nStatus=1\n")) << file();
    // Reloading replaces the rows in memory, so the states below can only come from the file.
    model.load();
    EXPECT_EQ(checkState(0), Qt::Unchecked);
    EXPECT_EQ(checkState(1), Qt::Checked);
}

TEST_F(CatalogueModelTest, OnlyTheSwitchCanBeSet)
{
    // The last entry has the right role but the wrong column; the others have the right column but
    // a role that is read-only.
    const struct {
        int column;
        int role;
    } refused[] = {
        {CatalogueModel::TitleColumn, Qt::DisplayRole},
        {CatalogueModel::TitleColumn, Qt::EditRole},
        {CatalogueModel::TitleColumn, CatalogueModel::UrlRole},
        {CatalogueModel::UrlColumn, Qt::CheckStateRole},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(model.setData(model.index(0, each.column), Qt::Unchecked, each.role)) << each.role;
    }
    // An invalid index stands for the model's root, which has no switch.
    EXPECT_FALSE(model.setData(QModelIndex(), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(checkState(0), Qt::Checked);
    EXPECT_FALSE(model.hasUnwrittenChanges());
    EXPECT_FALSE(model.flags(model.index(0, CatalogueModel::UrlColumn)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_TRUE(model.flags(model.index(0, CatalogueModel::TitleColumn)).testFlag(Qt::ItemIsUserCheckable));
}

TEST_F(CatalogueModelTest, MovesRowsAndRefusesMovesThatGoNowhere)
{
    // Destinations count rows as they stand before the move: from 0 to 2 puts Google before Wiki,
    // and 3, the row count, means the end. Refused are a destination touching the moved block (1
    // to 1 or 1 to 2), one past the end (4), a negative start, a block running past the last row
    // (2 + 2 > 3) and a count of zero.
    const struct {
        int from;
        int count;
        int destination; // the row the moved rows go before, as item models count
        bool moved;
        QStringList order;
    } cases[] = {
        {0, 1, 2, true, {"Old", "Google", "Wiki"}},   {2, 1, 1, true, {"Google", "Wiki", "Old"}},
        {0, 1, 3, true, {"Old", "Wiki", "Google"}},   {2, 1, 0, true, {"Wiki", "Google", "Old"}},
        {0, 2, 3, true, {"Wiki", "Google", "Old"}},   {1, 1, 1, false, {"Google", "Old", "Wiki"}},
        {1, 1, 2, false, {"Google", "Old", "Wiki"}},  {2, 1, 4, false, {"Google", "Old", "Wiki"}},
        {-1, 1, 2, false, {"Google", "Old", "Wiki"}}, {2, 2, 0, false, {"Google", "Old", "Wiki"}},
        {0, 0, 2, false, {"Google", "Old", "Wiki"}},
    };
    for (const auto& each : cases) {
        // The previous case left its own order in the file, so the start is restored before
        // loading.
        writeFile(kCatalogue);
        model.load();
        // Gives Wiki a state unlike the one in the catalogue text. Writing it at once clears the
        // pending changes, so those seen after the move stem from the move alone.
        switchRow(2, Qt::Unchecked);
        model.writeBack();
        const bool moved = model.moveRows(QModelIndex(), each.from, each.count, QModelIndex(), each.destination);
        EXPECT_EQ(moved, each.moved) << each.from << " to " << each.destination;
        EXPECT_EQ(titles(), each.order) << each.from << " to " << each.destination;
        EXPECT_EQ(model.hasUnwrittenChanges(), each.moved);
        // The row's switch and picture travel with it.
        const int wiki = static_cast<int>(titles().indexOf("Wiki"));
        EXPECT_EQ(checkState(wiki), Qt::Unchecked);
        EXPECT_EQ(cell(wiki, 0, CatalogueModel::PictureFileRole).toString(), "w.png");
        EXPECT_EQ(shownColour(wiki), QColor(Qt::green));
        // After a refused move nothing is pending, and the reload must give the starting order
        // again.
        model.writeBack();
        model.load();
        EXPECT_EQ(titles(), each.order) << "written in the order shown";
    }
}

// Only the user's own changes are written, into the file as it is now: what the file gained meanwhile stays.
TEST_F(CatalogueModelTest, WritesBackOnlyWhenChangedAndKeepsWhatTheFileGained)
{
    // The extra section goes into the file behind the model's back; the model still holds three
    // rows.
    const std::string gained = std::string(kCatalogue) + "[Added]\nURL=http://a/[KEY]\nStatus=1\n";
    writeFile(gained);
    model.writeBack();
    EXPECT_EQ(file(), gained) << "nothing changed, nothing written";

    model.moveRows(QModelIndex(), 2, 1, QModelIndex(), 0);
    model.writeBack();
    // Wiki now stands directly before Google, and the write has given it the empty CODING line it
    // lacked.
    EXPECT_TRUE(has(file(), "[Wiki]\nURL=http://w/[KEY]\nStatus=1\nPIC=w.png\nCODING=\n[Google]")) << file();
    EXPECT_TRUE(has(file(), "[Added]\nURL=http://a/[KEY]\nStatus=1\n")) << file();

    writeFile(kCatalogue); // edited by hand after the write
    // Were the move still pending, this call would put Wiki first again and undo the hand edit.
    model.writeBack();
    EXPECT_EQ(file(), kCatalogue) << "a write clears the changes";
}

TEST_F(CatalogueModelTest, FailedWriteKeepsTheChangesForTheNextTry)
{
    switchRow(0, Qt::Unchecked);
    fs::remove(m_folder.file("se_data.dat"));
    // A folder under the catalogue's name cannot be opened for writing as a file. The real file
    // has to go first, or the folder could not be created.
    fs::create_directory(m_folder.file("se_data.dat"));
    EXPECT_THROW(model.writeBack(), WriteError);
    EXPECT_TRUE(model.hasUnwrittenChanges());
    fs::remove(m_folder.file("se_data.dat"));
    writeFile(kCatalogue);
    // No switch is set again here: the Status=0 found below comes from the change kept after the
    // failure.
    model.writeBack();
    EXPECT_TRUE(has(file(), "[Google]\nURL=https://g/?q=[KEY]\nStatus=0\n")) << file();
}

TEST_F(CatalogueModelTest, LoadDropsUnwrittenChanges)
{
    switchRow(0, Qt::Unchecked);
    model.load();
    EXPECT_EQ(checkState(0), Qt::Checked);
    EXPECT_FALSE(model.hasUnwrittenChanges());
    // With the change dropped there is nothing to write, so the file must still match the starting
    // text exactly.
    model.writeBack();
    EXPECT_EQ(file(), kCatalogue);
}

TEST_F(CatalogueModelTest, RemoveTakesThePictureOnlyWhenNoOtherEngineShowsIt)
{
    // This folder lies beside s_img, so the picture path ../outside/keep.png leads out of the
    // pictures folder and into it.
    fs::create_directories(m_folder.path() + "outside");
    m_folder.write("outside/keep.png", "x");
    writeFile(std::string(kCatalogue) + "[Far]\nURL=http://f/[KEY]\nPIC=../outside/keep.png\n");
    model.load();
    // The order matters: Old goes while Google still uses Google.png, then Google goes as its last
    // user and takes the file along.
    const struct {
        const char* title;
        std::string picture;
        bool pictureStays;
    } cases[] = {
        {"Old", pictures() + "Google.png", true}, // Google shows it too
        {"Google", pictures() + "Google.png", false},
        {"Far", m_folder.file("outside/keep.png"), true}, // outside the pictures folder: never deleted
        {"Wiki", pictures() + "w.png", false},
    };
    for (const auto& each : cases) {
        // Looked up afresh each time, since a removal shifts the rows below it.
        const int row = model.rowOfTitle(each.title);
        ASSERT_GE(row, 0) << each.title;
        model.removeEngine(row);
        EXPECT_EQ(model.rowOfTitle(each.title), -1);
        // No writeBack comes before this check: removeEngine has to change the file itself.
        EXPECT_FALSE(has(file(), std::string("[") + each.title + "]")) << file();
        EXPECT_EQ(fs::exists(each.picture), each.pictureStays) << each.title;
    }
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(CatalogueModelTest, StoresNewEnginesAtTheEndAndEditedOnesInTheirPlace)
{
    // Wiki's switched-off state is written first, so the check on row 2 further down shows that
    // storing other engines leaves it alone.
    switchRow(2, Qt::Unchecked);
    model.writeBack();
    // An empty first argument adds a new engine, and its keys are written in the order given.
    model.storeEngine("", "Neu", {{"PIC", "w.png"}, {"URL", "http://n/[KEY]"}, {"Status", "1"}});
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki", "Neu"}));
    EXPECT_TRUE(has(file(), "[Neu]\nPIC=w.png\nURL=http://n/[KEY]\nStatus=1\n")) << file();

    // The first argument names the entry to replace, the second its new title. Here they differ
    // only in letter case, and the row stays at 1.
    model.storeEngine("Old", "old", {{"URL", "http://o2/[KEY]"}, {"Status", "1"}});
    EXPECT_EQ(titles(), (QStringList{"Google", "old", "Wiki", "Neu"}));
    EXPECT_EQ(checkState(1), Qt::Checked);
    EXPECT_EQ(checkState(2), Qt::Unchecked);
    EXPECT_EQ(cell(1, CatalogueModel::UrlColumn).toString(), "http://o2/[KEY]");
    EXPECT_EQ(cell(1, 0, CatalogueModel::CodingRole).toString(), "Ohne") << "keys not given stay";
}

TEST_F(CatalogueModelTest, MakeStandardCopiesTheRowIntoTheSettings)
{
    // Begins with an unrelated settings entry, to which makeStandard has to add its own keys.
    m_folder.write("config.dat", "[Settings]\nInfo=1\n");
    model.makeStandard(0);
    EXPECT_EQ(model.standardTitle(), "Google");
    EXPECT_TRUE(has(m_folder.read("config.dat"), "STD_URL=https://g/?q=[KEY]\nSTD_CODING=UTF-8\nSTD_URL_TITLE=Google"))
        << m_folder.read("config.dat");
    // Shows that the title is read back from config.dat and not just remembered.
    model.load();
    EXPECT_EQ(model.standardTitle(), "Google");
}

TEST_F(CatalogueModelTest, TitlesAreFoundAsTheFileFindsItsSections)
{
    EXPECT_EQ(model.rowOfTitle("Wiki"), 2);
    // Blanks and tabs around a title do not count; an unknown title gives -1.
    EXPECT_EQ(model.rowOfTitle(" Wiki\t"), 2);
    EXPECT_EQ(model.rowOfTitle("Bing"), -1);
}

} // namespace
} // namespace ts
