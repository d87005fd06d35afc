// The form bar of the main window: filling, checking and saving an engine, pictures and the OpenSearch import.
#include "app/engineformpage.h"
#include "catalogue/cataloguemodel.h"
#include "catalogueeditorfixture.h"

namespace {

namespace fs = std::filesystem;
using ts::test::TempFolder;
using ts::test::editor::click;
using ts::test::editor::pictureBytes;

// Adds nothing to the shared editor fixture; the subclass only gives these tests their own suite
// name.
class EngineFormPageTest : public ts::test::editor::CatalogueEditorTest {};

TEST_F(EngineFormPageTest, SaveRefusalsChangeNothing)
{
    start();
    openBar("tab_3");
    temp.write("outside/text.png", "no picture");
    const std::string before = catalogue();
    struct Case {
        QString title;
        QString url;
        std::string picture;
        const char* message;
        const char* focus; // the control the caret goes to; none: it stays
    };
    // The third row leaves all three values empty and still gets just the title message, so the
    // title is checked first and one refusal is shown at a time. The fifth row differs from the
    // stored "Google" only in letter case, which counts as the same title.
    const Case cases[] = {
        {"   ", "http://n/[KEY]", picture("w.png"), "Nicht alle Felder ausgefüllt: Bitte einen Titel eingeben!",
         "titel_"},
        {"Neu", "  ", picture("w.png"), "Nicht alle Felder ausgefüllt: Bitte die URL eingeben!", "url_"},
        {"", "", "", "Nicht alle Felder ausgefüllt: Bitte einen Titel eingeben!", "titel_"},
        {"Neu", "http://n/[KEY]", picture("none.png"),
         "Die gewählte Bilddatei ist nicht mehr vorhanden! Bitte ein anderes Bild wählen.", "select_"},
        {"google", "http://n/[KEY]", picture("w.png"), "google schon vorhanden!", nullptr},
        {"Neu", "http://n/[KEY]", temp.file("outside/text.png"),
         "Dieses Datei-Format wird nicht unterstützt! Nur PNG, BMP, ICO, GIF und JPEG", nullptr},
    };
    for (const Case& each : cases) {
        fill(each.title, each.url, each.picture);
        // The caret starts on a control that no refusal sends it to, so a moved focus can be told
        // from one that stayed.
        find<QWidget>("encoding")->setFocus();
        press(find<QPushButton>("save_"));
        EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8(each.message)}) << each.title.toStdString();
        EXPECT_EQ(catalogue(), before);
        EXPECT_EQ(field("url_")->text(), each.url); // the form stays filled
        EXPECT_EQ(form->focusWidget(), find<QWidget>(each.focus != nullptr ? each.focus : "encoding")) << each.message;
    }
    // Renaming an engine under edit to another engine's title is refused the same way.
    openBar("tab_2");
    // Rows count from zero in the order of titles(), so this is Wiki. Its new title clashes with
    // row 0 although the case differs.
    select(2);
    press(find<QToolButton>("img_edit_"));
    field("titel_")->setText("GOOGLE");
    press(find<QPushButton>("save_"));
    EXPECT_EQ(messages.take(), QStringList{"GOOGLE schon vorhanden!"});
    EXPECT_EQ(catalogue(), before);
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki"}));
}

// Title and URL are enough: an engine without a picture is saved without a PIC key, and the popup shows its
// default picture for it.
TEST_F(EngineFormPageTest, AnEngineIsSavedWithoutAPicture)
{
    start();
    openBar("tab_3");
    fill("Neu", "http://n/?q=[KEY]", "");
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_TRUE(has(catalogue(), "[Neu]\nURL=http://n/?q=[KEY]\nCODING=UTF-8\nStatus=1\n")) << catalogue();
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki", "Neu"}));
    // Counts the entries of the picture folder: a file written for the engine without a picture
    // would show up as a third one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataFolder() + "s_img"), fs::directory_iterator()), 2);
}

// Keywords are saved with the engine, shown again when it is edited and may stay its own; a keyword that another
// engine holds is refused with its title, in the window's language, and nothing is saved.
TEST_F(EngineFormPageTest, KeywordsAreSavedAndATakenOneIsRefused)
{
    start();
    openBar("tab_3");
    fill("Neu", "http://n/?q=[KEY]", "");
    // Commas and blanks both separate keywords, and outer blanks are dropped: " n, neu " is stored
    // as "n neu".
    field("keyword_")->setText(" n, neu ");
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_TRUE(has(catalogue(), "[Neu]\nURL=http://n/?q=[KEY]\nCODING=UTF-8\nStatus=1\nKEYWORDS=n neu\n"))
        << catalogue();

    const std::string before = catalogue();
    openBar("tab_3");
    fill("Zwei", "http://z/?q=[KEY]", "");
    // "z" is free, but "NEU" matches the stored "neu" regardless of case. The message repeats the
    // spelling typed here and then names the engine that holds the keyword.
    field("keyword_")->setText("z NEU");
    press(find<QPushButton>("save_"));
    EXPECT_EQ(messages.take(), QStringList{"NEU ist schon das Stichwort einer anderen Suchmaschine: Neu"});
    EXPECT_EQ(catalogue(), before);
    EXPECT_EQ(form->focusWidget(), field("keyword_"));
    // The refused form is still filled, so pressing save again meets the same clash and only the
    // language of the message changes.
    form->switchLanguage(1);
    press(find<QPushButton>("save_"));
    EXPECT_EQ(messages.take(), QStringList{"NEU is already the keyword of another search engine: Neu"});
    form->switchLanguage(0);
    press(find<QPushButton>("abort_button_1"));

    // Groups and engines share one set of keywords: the group's "a" blocks an engine from taking
    // "A". The file is written after start(), so the check can't rest on what was read at startup.
    // Listing Neu as a member also prepares the rename further down.
    temp.write("config/Tapseek/se_groups.dat", "[Alle]\nMEMBERS=Google|Neu\nKEYWORDS=a\n");
    openBar("tab_3");
    fill("Drei", "http://d/?q=[KEY]", "");
    field("keyword_")->setText("A");
    press(find<QPushButton>("save_"));
    EXPECT_EQ(messages.take(), QStringList{"A ist schon das Stichwort einer anderen Suchmaschine: Alle"});
    press(find<QPushButton>("abort_button_1"));

    openBar("tab_2");
    // Neu was appended behind the three engines of the fixture, so it is row 3.
    select(3);
    press(find<QToolButton>("img_edit_"));
    EXPECT_EQ(field("keyword_")->text(), "n neu");
    field("titel_")->setText("Neuer"); // its groups follow the new title
    field("keyword_")->setText("N");   // its own keyword in another case is no clash
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_TRUE(has(catalogue(), "[Neuer]\nURL=http://n/?q=[KEY]\nCODING=UTF-8\nStatus=1\nKEYWORDS=N\n"))
        << catalogue();
    // The rename replaces Neu inside MEMBERS; the order of the members and the group's own keyword
    // stay as they were.
    EXPECT_EQ(temp.read("config/Tapseek/se_groups.dat"), "[Alle]\nMEMBERS=Google|Neuer\nKEYWORDS=a\n");
    openBar("tab_2");
    select(3);
    press(find<QToolButton>("img_edit_"));
    field("keyword_")->clear();
    press(find<QPushButton>("save_"));
    // Clearing the field of an engine that had keywords leaves the key in the catalogue with an
    // empty value.
    EXPECT_TRUE(has(catalogue(), "KEYWORDS=\n")) << catalogue();
}

// While an engine is edited, the form's bar names it, in the window's language; adding names the bar as before.
TEST_F(EngineFormPageTest, TheBarNamesTheEngineUnderEdit)
{
    start();
    auto* bar = find<ts::CollapsibleBar>("tab_3");
    EXPECT_EQ(bar->caption(), "Suchmaschine hinzufügen");
    openBar("tab_2");
    select(2);
    press(find<QToolButton>("img_edit_"));
    EXPECT_EQ(bar->caption(), "Suchmaschine bearbeiten: Wiki");
    // Switching the language in the middle of an edit must rebuild the caption with the engine's
    // title, not fall back to the caption for adding.
    form->switchLanguage(1);
    EXPECT_EQ(bar->caption(), "Edit search engine: Wiki");
    press(find<QPushButton>("abort_button_1"));
    EXPECT_EQ(bar->caption(), "Add search engine");
    openBar("tab_2");
    select(0);
    press(find<QToolButton>("img_edit_"));
    EXPECT_EQ(bar->caption(), "Edit search engine: Google");
    // Saving ends the edit just as cancelling does above, so both ways must bring back the caption
    // for adding.
    press(find<QPushButton>("save_"));
    EXPECT_EQ(bar->caption(), "Add search engine");
    form->switchLanguage(0);
    EXPECT_EQ(bar->caption(), "Suchmaschine hinzufügen");
}

TEST_F(EngineFormPageTest, EditAndSaveKeepsPlacePictureAndEnables)
{
    start();
    openBar("tab_2");
    select(1);
    press(find<QToolButton>("img_edit_"));
    // The edit button sits in the list's bar, but the form is in tab_3, so pressing it has to open
    // that bar as well.
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_3")->isCollapsed());
    EXPECT_EQ(field("titel_")->text(), "Old");
    EXPECT_EQ(field("url_")->text(), "http://o/[KEY]");
    // The catalogue stores only the file name Google.png; the form shows the full path in the
    // picture folder.
    EXPECT_EQ(field("pic_")->text().toStdString(), picture("Google.png"));
    EXPECT_EQ(find<QComboBox>("encoding")->currentText(), "Ohne");
    field("titel_")->setText("old"); // a change of letter case is no clash
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_TRUE(has(catalogue(), "[Google]")) << catalogue();
    // The text runs on into [Wiki] on purpose: it proves that the renamed section kept its place
    // between its neighbours instead of being appended. The coding "Ohne" is written back
    // unchanged in German.
    EXPECT_TRUE(has(catalogue(), "[old]\nURL=http://o/[KEY]\nStatus=1\nPIC=Google.png\nCODING=Ohne\n[Wiki]"))
        << catalogue();
    EXPECT_EQ(titles(), (QStringList{"Google", "old", "Wiki"}));
    EXPECT_EQ(checkState(1), Qt::Checked);
    // A successful save leads back to the list and empties the form, ready for the next engine.
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_2")->isCollapsed());
    EXPECT_TRUE(field("titel_")->text().isEmpty());
}

// "Ohne" is what the German box shows for this engine. In English the box stands on "ISO 8859-1"
// instead, and saving writes the text shown, so the stored coding changes from "Ohne" to "ISO
// 8859-1" though the user touched nothing.
TEST_F(EngineFormPageTest, CodingOhneOpensAsFirstItemInEnglish)
{
    start();
    form->switchLanguage(1);
    openBar("tab_2");
    select(1);
    press(find<QToolButton>("img_edit_"));
    EXPECT_EQ(find<QComboBox>("encoding")->currentText(), "ISO 8859-1");
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(has(catalogue(), "[Old]\nURL=http://o/[KEY]\nStatus=1\nPIC=Google.png\nCODING=ISO 8859-1\n"));
}

TEST_F(EngineFormPageTest, EditCancelThenAddLeavesTheEditedEngine)
{
    start();
    openBar("tab_2");
    select(0);
    press(find<QToolButton>("img_edit_"));
    // Cancelling must make the form forget which engine it was editing. Otherwise the save below
    // would overwrite Google instead of adding Neu.
    press(find<QPushButton>("abort_button_1"));
    press(find<QToolButton>("img_add_"));
    // The leading blanks are cut from the title, so the section becomes [Neu].
    fill("  Neu", "http://n/", picture("w.png"));
    confirmed = true; // without [KEY] it is saved once the user says so
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki", "Neu"}));
    EXPECT_TRUE(has(catalogue(), "[Google]\nURL=https://g/?q=[KEY]\nStatus=1\nPIC=Google.png\nCODING=UTF-8\n"));
    EXPECT_TRUE(has(catalogue(), "[Neu]\nPIC=w.png\nURL=http://n/\nCODING=UTF-8\nStatus=1\n")) << catalogue();
}

// An address without [KEY] opens the site without the search text: asked before saving, in the user's language.
TEST_F(EngineFormPageTest, UrlWithoutKeyIsSavedOnlyWhenTheUserConfirms)
{
    start();
    const std::string before = catalogue();
    for (const int language : {0, 1}) {
        form->switchLanguage(language);
        openBar("tab_2");
        press(find<QToolButton>("img_add_"));
        fill("Lesezeichen", "https://bookmark.test/", picture("w.png"));
        // Answers the question with no. Since both rounds are refused, the catalogue can be
        // compared with the same starting text each time.
        confirmed = false;
        press(find<QPushButton>("save_"));
        // Stops the test when no question came, because takeFirst() needs a list that isn't empty.
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_TRUE(prompts.takeFirst().startsWith(language == 0 ? "Die URL enthält kein [KEY]" : "The URL holds no"));
        EXPECT_EQ(catalogue(), before) << "refused: nothing saved";
        EXPECT_EQ(field("url_")->text(), "https://bookmark.test/") << "the form stays filled for a correction";
    }
    // The form is still filled from the last refused round, so changing the URL is enough. The
    // answer is still no: if a question came up, the engine would not be saved and the check below
    // would fail.
    field("url_")->setText("https://bookmark.test/?q=[key]");
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(prompts.isEmpty()) << "[KEY] in any letter case needs no question";
    EXPECT_TRUE(has(catalogue(), "[Lesezeichen]\nPIC=w.png\nURL=https://bookmark.test/?q=[key]\n")) << catalogue();
}

TEST_F(EngineFormPageTest, FileDialogsSpeakTheUsersLanguage)
{
    start();
    for (const auto& [language, filter, folder] : {std::tuple{0, "Erlaubte Dateiendungen", "Ordner auswählen"},
                                                   std::tuple{1, "Allowed file types", "Choose a folder"}}) {
        form->switchLanguage(language);
        openBar("tab_2");
        select(0);
        // This button asks for a folder and the picture button below asks for a file, which is why
        // the expected prompts list the folder title before the filter.
        press(find<QWidget>("plugin_create_"));
        press(find<QToolButton>("img_add_"));
        press(find<QPushButton>("select_"));
        EXPECT_EQ(prompts, (QStringList{folder, filter})) << language;
        // The prompts pile up over the rounds, so the list must be empty before the next language
        // is compared.
        prompts.clear();
        press(find<QPushButton>("abort_button_1"));
    }
}

// Typed addresses are the user's to keep, but one that is no web page or has no [KEY] is asked about first.
TEST_F(EngineFormPageTest, TypedUrlsAreAskedAboutOnlyWhenTheyAreNoSearchPage)
{
    start();
    form->switchLanguage(1);
    const QString notWeb = "The URL does not begin with http:// or https://";
    const QString noKey = "The URL holds no [KEY]";
    const struct {
        const char* url;
        QStringList questions;
    } cases[] = {
        {"https://s.test/?q=[KEY]", {}},
        {"HTTP://s.test/[key]", {}},
        {"[KEY]", {}},
        {"https://bookmark.test/", {noKey}},
        {"file:///etc/passwd?[KEY]", {notWeb}},
        {"/usr/bin/xterm", {notWeb, noKey}},
        {"--manual", {notWeb, noKey}},
    };
    // Every question is answered with yes, so even the odd addresses must end up in the catalogue
    // exactly as typed.
    confirmed = true;
    int n = 0;
    for (const auto& c : cases) {
        openBar("tab_2");
        press(find<QToolButton>("img_add_"));
        // Each round saves an engine, so the running number keeps the titles from clashing:
        // "Engine 1", "Engine 2" and so on.
        fill(QString("Engine %1").arg(++n), c.url, picture("w.png"));
        press(find<QPushButton>("save_"));
        // The loop below indexes both lists with the same counter, so it may only run when they
        // are equally long.
        ASSERT_EQ(prompts.size(), c.questions.size()) << c.url;
        for (int i = 0; i < prompts.size(); ++i) {
            EXPECT_TRUE(prompts[i].startsWith(c.questions[i])) << c.url << ": " << prompts[i].toStdString();
        }
        prompts.clear();
        EXPECT_TRUE(has(catalogue(), "URL=" + std::string(c.url) + "\n")) << c.url << " saved once confirmed";
    }
}

// UTF-8 loses no character; a new engine starts there whatever the form showed before, in both languages.
TEST_F(EngineFormPageTest, NewEngineStartsAtUtf8)
{
    start();
    for (const int language : {0, 1}) {
        form->switchLanguage(language);
        openBar("tab_2");
        select(2); // Wiki, ISO 8859-1
        // Editing Wiki first moves the box away from UTF-8; without that, a box that was never
        // reset would pass as well.
        press(find<QToolButton>("img_edit_"));
        EXPECT_EQ(find<QComboBox>("encoding")->currentText(), "ISO 8859-1");
        press(find<QPushButton>("abort_button_1"));
        press(find<QToolButton>("img_add_"));
        EXPECT_EQ(find<QComboBox>("encoding")->currentText(), "UTF-8") << language;
    }
}

TEST_F(EngineFormPageTest, TitleFilterCutsBeforeForbiddenCharacters)
{
    start();
    // The title is cut at the first forbidden character and everything behind it goes too:
    // "Foo?bar" becomes "Foo", not "Foobar". A colon and blanks are allowed.
    const std::pair<QString, QString> cases[] = {
        {"ab/", "ab"}, {"Foo?bar", "Foo"}, {"a: b c", "a: b c"}, {"x]y", "x"}, {"Ö|z", "Ö"}};
    for (const auto& [typed, kept] : cases) {
        field("titel_")->setText(typed);
        EXPECT_EQ(field("titel_")->text(), kept);
        // The filter replaces the text while the user types, so the caret has to end up behind the
        // last character kept.
        EXPECT_EQ(field("titel_")->cursorPosition(), kept.size());
    }
}

TEST_F(EngineFormPageTest, ChosenPicturesAreCheckedAndStoredAsPng)
{
    start();
    openBar("tab_3");
    const QByteArray bmp = pictureBytes(Qt::yellow, "BMP");
    temp.write("outside/pic.bmp", bmp.toStdString());
    // An empty file with a fitting ending, so the name alone can't get a picture accepted.
    temp.write("outside/empty.png", "");
    temp.write("outside/drawing.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='18' height='18'/>");
    temp.write("outside/notes.txt", "no picture");
    const std::pair<int, QString> refusals[] = {
        {1, "This file format is not supported! Only PNG, BMP, ICO, GIF and JPEG"},
        {0, "Dieses Datei-Format wird nicht unterstützt! Nur PNG, BMP, ICO, GIF und JPEG"}};
    for (const auto& [language, refusal] : refusals) {
        form->switchLanguage(language);
        for (const char* refused : {"outside/empty.png", "outside/drawing.svg", "outside/notes.txt"}) {
            chosenPicture = QString::fromStdString(temp.file(refused));
            press(find<QPushButton>("select_"));
            EXPECT_EQ(messages.take(), QStringList{refusal}) << refused;
            // A refused file must not reach the field, or a later save would try to use it.
            EXPECT_TRUE(field("pic_")->text().isEmpty());
        }
    }
    chosenPicture = QString::fromStdString(temp.file("outside/pic.bmp"));
    press(find<QPushButton>("select_"));
    EXPECT_EQ(messages.take(), QStringList());
    EXPECT_EQ(field("pic_")->text(), chosenPicture);
    // A label without a picture returns a null pixmap, and all null pixmaps share one cache key. A
    // different key therefore means that the preview was loaded.
    EXPECT_NE(find<QLabel>("new_pic_")->pixmap().cacheKey(), QPixmap().cacheKey());
    field("titel_")->setText("Foo");
    field("url_")->setText("http://foo/[KEY]");
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_TRUE(has(catalogue(), "[Foo]\nPIC=Foo.png\n"));
    const QImage stored(QString::fromStdString(picture("Foo.png")), "PNG");
    // Images in different pixel formats never compare equal, and BMP and PNG may be read into
    // different ones. Converting both to RGB32 leaves only the pixels to compare.
    EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32),
              QImage::fromData(bmp).convertToFormat(QImage::Format_RGB32));
}

// The picture dialog offers what a plugin package may carry; each is stored as a PNG with the same pixels.
TEST_F(EngineFormPageTest, IcoGifAndJpegPicturesAreTakenAsPng)
{
    start();
    openBar("tab_3");
    // The toolkit writes no GIF: a 2 x 1 one of a red and a blue pixel.
    const QByteArray gif = QByteArray::fromHex("47494638396102000100f00000ff00000000ff"
                                               "21f90400000000002c0000000002000100000202440a003b");
    for (const char* format : {"ICO", "GIF", "JPG"}) {
        // The string_view compares the characters; == on two char pointers would compare
        // addresses.
        const QByteArray bytes = std::string_view(format) == "GIF" ? gif : pictureBytes(Qt::gray, format);
        // Makes sure that the toolkit can read the format here, so a missing image reader isn't
        // mistaken for a refusal by the form.
        ASSERT_FALSE(QImage::fromData(bytes).isNull()) << format;
        openBar("tab_3"); // a save goes back to the list
        // Named as another format: the content decides.
        const std::string path = temp.file(std::string("outside/picture-") + format + ".png");
        temp.write(std::string("outside/picture-") + format + ".png", bytes.toStdString());
        chosenPicture = QString::fromStdString(path);
        press(find<QPushButton>("select_"));
        EXPECT_EQ(messages.take(), QStringList()) << format;
        EXPECT_EQ(field("pic_")->text(), chosenPicture);
        const QString title = QString("Bild ") + format;
        field("titel_")->setText(title);
        field("url_")->setText("http://p/[KEY]");
        press(find<QPushButton>("save_"));
        EXPECT_TRUE(messages.take().isEmpty()) << format;
        const QImage stored(QString::fromStdString(picture(title.toStdString() + ".png")), "PNG");
        // JPEG loses detail, so the stored picture is compared with what the served bytes decode
        // to and not with the colour they were made from.
        EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32),
                  QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32))
            << format;
    }
}

TEST_F(EngineFormPageTest, OpenSearchImportFillsTheFormAndSaveConvertsTheIcon)
{
    // The short name holds a slash, so the title filter cuts it to "Beispiel". In the template
    // {searchTerms} becomes [KEY], and the optional src parameter has to vanish together with the
    // "&" before it.
    server.setPage("/good.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OpenSearchDescription>"
                                "<ShortName>Beispiel/Suche</ShortName>"
                                "<Image height=\"16\" width=\"16\" type=\"image/x-icon\">" +
                                    server.url("/").toUtf8() +
                                    "icon.ico</Image>"
                                    "<Url type=\"text/html\" method=\"GET\" "
                                    "template=\"http://b/s?q={searchTerms}&amp;src={referrer:source?}\"/>"
                                    "</OpenSearchDescription>");
    // The mixed case of "PoSt" checks that the method is recognised in any spelling. The next page
    // has no Url element at all.
    server.setPage("/post.xml", "<?xml version=\"1.0\"?><Url method=\"PoSt\" template=\"x\"/>");
    server.setPage("/plain.xml", "<OpenSearchDescription><ShortName>X</ShortName></OpenSearchDescription>");
    server.setPage("/icon.ico", pictureBytes(Qt::magenta, "ICO"));
    start();
    openBar("tab_2");
    press(find<QToolButton>("img_add_"));

    const std::pair<const char*, const char*> refusals[] = {
        {"post.xml", "Derzeit werden Plugins mit der Methode \"Post\" nicht unterstützt!"},
        {"plain.xml", "Eingefügte Daten fehlerhaft!"},
    };
    for (const auto& [page, text] : refusals) {
        typedAddress = server.url("/") + page;
        press(find<QPushButton>("import_sp_"));
        EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8(text)});
        // A failed import must leave the form as empty as it was.
        EXPECT_TRUE(field("titel_")->text().isEmpty());
    }
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails
    // without any outside network.
    typedAddress = QStringLiteral("http://127.0.0.1:1/none.xml");
    press(find<QPushButton>("import_sp_"));
    EXPECT_EQ(messages.take(), QStringList{"Unter dieser Adresse antwortet kein Server!"});

    typedAddress = server.url("/") + "good.xml";
    press(find<QPushButton>("import_sp_"));
    EXPECT_EQ(messages.take(), QStringList());
    EXPECT_EQ(field("titel_")->text(), "Beispiel");
    EXPECT_EQ(field("url_")->text(), "http://b/s?q=[KEY]"); // the optional referrer goes with its "&"
    // The picture waits in a work file; the field names where it came from, not that file.
    EXPECT_EQ(field("pic_")->text(), server.url("/") + "icon.ico");
    // Screenshots are only written when this variable names a folder; a normal run leaves none
    // behind.
    if (const char* shots = std::getenv("TAPSEEK_SCREENSHOT_DIR")) {
        form->grab().save(QString::fromUtf8(shots) + "/catalogue-import.png");
    }
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_TRUE(has(catalogue(), "[Beispiel]\nPIC=Beispiel.png\nURL=http://b/s?q=[KEY]\n"));
    const QImage stored(QString::fromStdString(picture("Beispiel.png")), "PNG");
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.pixelColor(3, 4), QColor(Qt::red));
    if (const char* shots = std::getenv("TAPSEEK_SCREENSHOT_DIR")) {
        form->grab().save(QString::fromUtf8(shots) + "/catalogue-list.png");
    }
}

// Builds a description without a picture. The arguments go into the XML unescaped, so they must
// not hold characters such as "&" or "<".
QByteArray description(const char* title, const char* host, const char* coding)
{
    return QByteArray("<?xml version=\"1.0\"?><OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\">"
                      "<ShortName>") +
           title + "</ShortName><InputEncoding>" + coding +
           "</InputEncoding><Url type=\"text/html\" template=\"https://" + host +
           "/?q={searchTerms}\"/></OpenSearchDescription>";
}

// A site's page that names two descriptions: the user picks one by its title, or cancels and nothing changes.
TEST_F(EngineFormPageTest, SiteWithSeveralEnginesAsksWhichOne)
{
    // One link is an absolute path and the other is relative to the page; both must lead to the
    // pages served below.
    server.setPage("/site", "<html><head><title>Site</title>"
                            "<link rel=\"search\" type=\"application/opensearchdescription+xml\" title=\"Books\" "
                            "href=\"/books.xml\">"
                            "<link rel=\"search\" type=\"application/opensearchdescription+xml\" title=\"Films\" "
                            "href=\"films.xml\"></head><body>x</body></html>");
    server.setPage("/books.xml", description("Books", "books.example", "UTF-8"));
    server.setPage("/films.xml", description("Films", "films.example", "UTF-8"));
    start();
    openBar("tab_3");
    typedAddress = server.url("/") + "site";

    // An empty choice stands for cancelling the selection. That is no error, so no message may
    // follow and the form stays empty.
    pickedRow.reset();
    press(find<QPushButton>("import_sp_"));
    EXPECT_EQ(prompts.takeLast(), "Diese Seite bietet mehrere Suchmaschinen an. Bitte eine wählen:");
    EXPECT_EQ(choicesShown, (QStringList{"Books", "Films"}));
    EXPECT_EQ(messages.take(), QStringList());
    EXPECT_TRUE(field("titel_")->text().isEmpty());
    EXPECT_TRUE(field("url_")->text().isEmpty());
    EXPECT_TRUE(field("pic_")->text().isEmpty());

    // Rows count from zero, so 1 picks Films. Row 0 would not show whether the choice is used or
    // the first entry is simply taken.
    pickedRow = 1;
    press(find<QPushButton>("import_sp_"));
    EXPECT_EQ(field("titel_")->text(), "Films");
    EXPECT_EQ(field("url_")->text(), "https://films.example/?q=[KEY]");
    // Without an icon the user is asked to choose one.
    EXPECT_EQ(messages.take().size(), 1);

    // The address and the picked row stay as they are, so the second import differs only in the
    // language of its question.
    form->switchLanguage(1);
    press(find<QPushButton>("import_sp_"));
    EXPECT_EQ(prompts.takeLast(), "This page offers several search engines. Please choose one:");
}

// The description's coding goes into the box, in either direction.
TEST_F(EngineFormPageTest, ImportedCodingLandsInTheCodingBox)
{
    server.setPage("/latin.xml", description("Latin", "latin.example", "ISO-8859-1"));
    server.setPage("/utf.xml", description("Utf", "utf.example", "UTF-8"));
    start();
    openBar("tab_3");
    auto* coding = find<QComboBox>("encoding");
    // The box must start on UTF-8, or the change to ISO 8859-1 below would prove nothing.
    ASSERT_EQ(coding->currentText(), "UTF-8");
    typedAddress = server.url("/") + "latin.xml";
    press(find<QPushButton>("import_sp_"));
    EXPECT_EQ(field("titel_")->text(), "Latin");
    // The description writes "ISO-8859-1" with a hyphen while the box lists it with a blank, so
    // the import has to map the names.
    EXPECT_EQ(coding->currentText(), "ISO 8859-1");
    // Imported straight over the first one without cancelling, so title and coding must both be
    // replaced.
    typedAddress = server.url("/") + "utf.xml";
    press(find<QPushButton>("import_sp_"));
    EXPECT_EQ(field("titel_")->text(), "Utf");
    EXPECT_EQ(coding->currentText(), "UTF-8");
    // Neither description has an icon, so the imports ask for a picture. Those messages aren't the
    // subject here and are dropped.
    messages.take();
}

// A long address shows as much of itself as the bar has room for.
TEST(EngineFormPageLayout, AddressFieldStretchesWithThePage)
{
    // Declared before the page, which holds on to nothing that outlives it: the page is destroyed
    // first.
    ts::CatalogueModel catalogue;
    ts::EngineFormPage page(catalogue, ts::EditorServices{}, nullptr);
    page.resize(538, 249);
    page.show();
    // The layout is worked out while events are handled, so the width may only be read after this
    // call, here and after the second resize.
    QApplication::processEvents();
    const int before = page.findChild<QLineEdit*>("url_")->width();
    page.resize(938, 249);
    QApplication::processEvents();
    // The page grows from 538 to 938 pixels, and the whole gain of 400 must go to the address
    // field.
    EXPECT_EQ(page.findChild<QLineEdit*>("url_")->width(), before + 400);
}

TEST_F(EngineFormPageTest, FitsItsBarInBothLanguages)
{
    start();
    openBar("tab_3");
    // The form starts in German, so checking English first also covers the way back, when texts
    // are replaced in a bar already laid out.
    for (const int language : {1, 0}) {
        form->switchLanguage(language);
        expectFitsItsBar("tab_3_frame");
    }
}

} // namespace
