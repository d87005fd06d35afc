// The form bar's command for the engines of the user's browsers: a checklist of what the profiles under HOME hold,
// the ticked engines stored as Save stores them.
#include "browserprofilefiles.h"
#include "catalogueeditorfixture.h"
#include "manyentryicon.h"

namespace {

namespace fs = std::filesystem;
using ts::test::makeWebData;
using ts::test::mozLz4;
using ts::test::editor::pictureBytes;

class BrowserEngineImportTest : public ts::test::editor::CatalogueEditorTest {
protected:
    void SetUp() override
    {
        CatalogueEditorTest::SetUp();
        m_oldHome = qgetenv("HOME");
        fs::create_directories(home());
        qputenv("HOME", QByteArray::fromStdString(home()));
    }
    void TearDown() override
    {
        qputenv("HOME", m_oldHome);
        CatalogueEditorTest::TearDown();
    }
    std::string home() const { return temp.path() + "home/"; }
    void writeHomeFile(const std::string& name, const std::string& bytes) const
    {
        fs::create_directories(fs::path(home() + name).parent_path());
        temp.write("home/" + name, bytes);
    }
    // A Firefox profile with an engine that clashes with the catalogue's "Wiki", one with an icon on the server
    // and one without any; a Chromium profile with one more.
    void makeProfiles()
    {
        server.setPage("/books.png", pictureBytes(Qt::yellow, "PNG"));
        const std::string icon = (server.url("/") + "books.png").toStdString();
        writeHomeFile(".mozilla/firefox/t.default-release/search.json.mozlz4",
                      mozLz4(R"({"engines":[
 {"_name":"wiki","_urls":[{"template":"https://wiki.example/?q={searchTerms}"}]},
 {"_name":"Books","_metaData":{"alias":"b"},"_iconURL":")" +
                             icon + R"(","_urls":[{"template":"https://books.example/?q={searchTerms}"}]},
 {"_name":"Films","_urls":[{"template":"https://films.example/?q={searchTerms}"}]}]})"));
        fs::create_directories(home() + ".config/chromium/Default");
        makeWebData(home() + ".config/chromium/Default/Web Data",
                    {{"Duck", "", "https://duck.example/?q={searchTerms}", "B d"}});
    }
    // The catalogue and every picture, byte for byte.
    std::map<std::string, std::string> userFiles() const
    {
        std::map<std::string, std::string> files{{"se_data.dat", catalogue()}};
        for (const auto& entry : fs::directory_iterator(dataFolder() + "s_img")) {
            files[entry.path().filename().string()] =
                temp.read("config/Tapseek/s_img/" + entry.path().filename().string());
        }
        return files;
    }
    void pressImport()
    {
        openBar("tab_3");
        press(find<QLabel>("browser_import_"));
    }

private:
    QByteArray m_oldHome;
};

TEST_F(BrowserEngineImportTest, TickedEnginesAreAddedAndATakenTitleRefused)
{
    makeProfiles();
    start();
    tickedRows = {0, 1, 3};
    pressImport();
    EXPECT_EQ(prompts.takeLast(), "Bitte die Suchmaschinen ankreuzen, die hinzugefügt werden sollen:");
    EXPECT_EQ(choicesShown, (QStringList{"wiki — Firefox", "Books — Firefox", "Films — Firefox", "Duck — Chromium"}));
    EXPECT_EQ(messages.take(), QStringList{"wiki schon vorhanden!"});
    EXPECT_TRUE(has(catalogue(), "[Books]\nPIC=Books.png\nURL=https://books.example/?q=[KEY]\nCODING=UTF-8\nStatus=1\n"
                                 "KEYWORDS=b\n"))
        << catalogue();
    // No icon to be had: the program's own picture. Its keyword "B" went to Books first.
    EXPECT_TRUE(has(catalogue(), "[Duck]\nPIC=Duck.png\nURL=https://duck.example/?q=[KEY]\nCODING=UTF-8\nStatus=1\n"
                                 "KEYWORDS=d\n"))
        << catalogue();
    EXPECT_FALSE(has(catalogue(), "Films"));
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki", "Books", "Duck"}));
    EXPECT_EQ(checkState(3), Qt::Checked);
    const QImage books(QString::fromStdString(picture("Books.png")), "PNG");
    ASSERT_FALSE(books.isNull());
    EXPECT_EQ(books.size(), QSize(18, 18));
    EXPECT_EQ(books.pixelColor(9, 9), QColor(Qt::yellow));
    EXPECT_FALSE(QImage(QString::fromStdString(picture("Duck.png"))).isNull());
    // The engines are in: the list shows them.
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_2")->isCollapsed());
}

TEST_F(BrowserEngineImportTest, CancelledChecklistAndBegunFormStayAsTheyWere)
{
    makeProfiles();
    start();
    const std::string before = catalogue();
    tickedRows.clear();
    pressImport();
    EXPECT_EQ(choicesShown.size(), 4);
    EXPECT_EQ(catalogue(), before);
    EXPECT_TRUE(messages.take().isEmpty());

    // An engine begun in the form is kept while the ticked ones go into the catalogue.
    field("titel_")->setText("Mine");
    tickedRows = {2};
    press(find<QLabel>("browser_import_"));
    EXPECT_TRUE(has(catalogue(), "[Films]")) << catalogue();
    EXPECT_EQ(field("titel_")->text(), "Mine");
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_3")->isCollapsed());
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki", "Films"}));
}

// An icon whose directory names one picture thousands of times, as a data: address.
std::string iconOfThousandsOfEntries()
{
    const QByteArray icon = ts::test::iconOfManyEntries(pictureBytes(Qt::red, "PNG"), 5000, 0);
    return "data:image/x-icon;base64," + icon.toBase64().toStdString();
}

// Profiles made to freeze the import: a search file far larger than its header allows (sparse, 3 GiB) and a
// "Web Data" whose keywords is a recursive view. They are passed over, the user is told that nothing could be
// taken over, and the catalogue and pictures stay byte for byte. A sandboxed profile's engine whose icon names
// one picture thousands of times is added with the program's own picture, and no other file changes.
TEST_F(BrowserEngineImportTest, HostileProfilesChangeNothingOfTheUsers)
{
    writeHomeFile(
        ".mozilla/firefox/a/search.json.mozlz4",
        mozLz4(R"({"engines":[{"_name":"Huge","_urls":[{"template":"https://h.example/?q={searchTerms}"}]}]})"));
    fs::resize_file(home() + ".mozilla/firefox/a/search.json.mozlz4", 3ULL << 30);
    fs::create_directories(home() + ".config/chromium/Default");
    makeWebData(home() + ".config/chromium/Default/Web Data", {});
    ts::test::runSql(home() + ".config/chromium/Default/Web Data",
                     "DROP TABLE keywords; CREATE VIEW keywords AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                     "SELECT i + 1 FROM n) SELECT 'E' || i AS short_name, '' AS favicon_url, "
                     "'https://e.example/?q={searchTerms}' AS url FROM n");
    start();
    const auto before = userFiles();
    tickedRows = {0};
    pressImport();
    EXPECT_EQ(messages.take(),
              QStringList{"In den gefundenen Browser-Profilen steht keine Suchmaschine, die sich übernehmen lässt."});
    EXPECT_TRUE(choicesShown.isEmpty());
    EXPECT_EQ(userFiles(), before);

    writeHomeFile(".var/app/org.mozilla.firefox/.mozilla/firefox/b/search.json.mozlz4",
                  mozLz4(R"({"engines":[{"_name":"Many","_iconURL":")" + iconOfThousandsOfEntries() +
                         R"(","_urls":[{"template":"https://m.example/?q={searchTerms}"}]}]})"));
    press(find<QLabel>("browser_import_"));
    EXPECT_EQ(choicesShown, QStringList{"Many — Firefox"});
    EXPECT_TRUE(has(catalogue(), "[Many]\nPIC=Many.png\nURL=https://m.example/?q=[KEY]\nCODING=UTF-8\nStatus=1"))
        << catalogue();
    auto after = userFiles();
    EXPECT_EQ(after.erase("Many.png"), 1u);
    after["se_data.dat"] = before.at("se_data.dat");
    EXPECT_EQ(after, before);
}

TEST_F(BrowserEngineImportTest, NoProfileIsToldInTheUsersLanguage)
{
    start();
    tickedRows = {0};
    pressImport();
    EXPECT_EQ(messages.take(), QStringList{"Es wurde kein Profil von Firefox, Chromium, Chrome oder Brave gefunden."});
    form->switchLanguage(1);
    press(find<QLabel>("browser_import_"));
    EXPECT_EQ(messages.take(), QStringList{"No profile of Firefox, Chromium, Chrome or Brave was found."});
    EXPECT_TRUE(choicesShown.isEmpty()); // no checklist came up
}

} // namespace
