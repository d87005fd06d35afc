// The catalogue editor of the main window, driven through its controls on the offscreen platform.
#include "app/clicklabel.h"
#include "app/collapsiblebar.h"
#include "app/mainwindow.h"
#include "catalogue/pluginpackage.h"
#include "platform/hotkeyregistry.h"
#include "platform/platform.h"
#include "tempfolder.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

// Readable failures: gtest finds these by the argument's namespace.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join("|").toStdString() << ']';
}

namespace {

using ts::test::TempFolder;
namespace fs = std::filesystem;

class FakeHotkeys final : public ts::platform::HotkeyRegistry {
public:
    bool grab(ts::KeyCombination) override { return true; }
    void release(ts::KeyCombination) override {}
    void setPressHandler(PressHandler) override {}
    bool modifierKeyDown() const override { return false; }
};

class FakeOpener final : public ts::platform::AddressOpener {
public:
    explicit FakeOpener(QStringList& opened) : m_opened(opened) {}
    bool open(const QString& address) override
    {
        m_opened << address;
        return true;
    }

private:
    QStringList& m_opened;
};

class FakeWindows final : public ts::platform::WindowSystem {
public:
    bool opacityAvailable() const override { return true; }
    bool activate(QWidget&) override { return true; }
};

// Every message box that comes up is answered at once; its text is kept.
class MessageAnswerer {
public:
    MessageAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
                    texts << box->text();
                    // Titles and page contents from outside reach these boxes: markup must stay text.
                    EXPECT_EQ(box->textFormat(), Qt::PlainText) << box->text().toStdString();
                    box->accept();
                }
            }
        });
        m_timer.start();
    }
    QStringList take()
    {
        QStringList taken = texts;
        texts.clear();
        return taken;
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// A web server on 127.0.0.1 that answers each path with a fixed body, anything else with 404.
class PageServer {
public:
    PageServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    std::map<QByteArray, QByteArray> pages;

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        const QByteArray path = request.split(' ').value(1);
        const auto page = pages.find(path);
        const QByteArray status = page == pages.end() ? "404 Not Found" : "200 OK";
        const QByteArray body = page == pages.end() ? QByteArray("missing") : page->second;
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
};

void click(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->click();
        return;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

QByteArray pictureBytes(const QColor& colour, const char* format)
{
    QImage image(18, 18, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixelColor(3, 4, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class CatalogueEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dataFolder() + "s_img");
        fs::create_directories(temp.path() + "outside");
        fs::create_directories(temp.path() + "packages");
        temp.write("config/Tapseek/config.dat", "[Settings]\nInfo=1\n");
        temp.write("config/Tapseek/se_data.dat",
                   "[Google]\nURL=https://g/?q=[KEY]\nStatus=1\nPIC=Google.png\nCODING=UTF-8\n"
                   "[Old]\nURL=http://o/[KEY]\nStatus=0\nPIC=Google.png\nCODING=Ohne\n"
                   "[Wiki]\nURL=http://w/[KEY]\nStatus=1\nPIC=w.png\nCODING=ISO 8859-1\n");
        temp.write("config/Tapseek/s_img/Google.png", pictureBytes(Qt::blue, "PNG").toStdString());
        temp.write("config/Tapseek/s_img/w.png", pictureBytes(Qt::green, "PNG").toStdString());
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(temp.path() + "config"));
        qputenv("TAPSEEK_HOME_SITE_BASE_URL", server.base().toUtf8());
        platform.opener = std::make_unique<FakeOpener>(opened);
        platform.windows = std::make_unique<FakeWindows>();
        platform.autostart = ts::platform::createAutostart();
        platform.modules = ts::platform::createModuleLoader();
    }
    void TearDown() override { qunsetenv("TAPSEEK_HOME_SITE_BASE_URL"); }

    void start(const QStringList& arguments = {}, const std::string& programFolder = TS_PROGRAM_DIR "/",
               const QString& executable = "/opt/tapseek/tapseek")
    {
        form = std::make_unique<ts::MainWindow>(platform, hotkeys);
        form->setEditorPrompts(ts::EditorPrompts{[this](QWidget*, const QString&, const QString& filter) {
                                                     prompts << filter;
                                                     return chosenPicture;
                                                 },
                                                 [this](QWidget*, const QString& caption) {
                                                     prompts << caption;
                                                     return chosenFolder;
                                                 },
                                                 [this](QWidget*, const QString&) { return typedAddress; },
                                                 [this](QWidget*, const QString& question) {
                                                     prompts << question;
                                                     return confirmed;
                                                 }});
        form->runStartSteps(QStringList{"tapseek"} + arguments, executable, programFolder, temp.path() + "config");
        settle();
        messages.take();
    }

    // Lets the bars finish rolling: a panel is enabled only once its bar is fully open.
    void settle() const
    {
        const auto rolling = [this] {
            for (const char* name : {"tab_1", "tab_2", "tab_3", "Tab_5"}) {
                const auto* bar = find<ts::CollapsibleBar>(name);
                if (bar->panel()->isEnabled() == bar->isCollapsed()) {
                    return true;
                }
            }
            return false;
        };
        for (int i = 0; i < 5000 && rolling(); ++i) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    void openBar(const char* name) const
    {
        find<ts::CollapsibleBar>(name)->setCollapsed(false);
        settle();
    }
    // A click on a control, then the bars it set rolling come to rest.
    void press(QWidget* widget) const
    {
        click(widget);
        settle();
    }

    std::string dataFolder() const { return temp.path() + "config/Tapseek/"; }
    std::string picture(const std::string& name) const { return dataFolder() + "s_img/" + name; }
    std::string catalogue() const { return temp.read("config/Tapseek/se_data.dat"); }
    template <typename T> T* find(const char* name) const { return form->findChild<T*>(name); }
    QTreeView* list() const { return find<QTreeView>("LIST_"); }
    QModelIndex row(int number) const { return list()->model()->index(number, 0); }
    int rowCount() const { return list()->model()->rowCount(); }
    Qt::CheckState checkState(int number) const
    {
        return static_cast<Qt::CheckState>(row(number).data(Qt::CheckStateRole).toInt());
    }
    // As the list's check box does it.
    void setCheckState(int number, Qt::CheckState state) const
    {
        list()->model()->setData(row(number), state, Qt::CheckStateRole);
    }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    void select(int number) const { list()->setCurrentIndex(row(number)); }
    QStringList titles() const
    {
        QStringList result;
        for (int i = 0; i < rowCount(); ++i) {
            result << row(i).data().toString();
        }
        return result;
    }
    void fill(const QString& title, const QString& url, const std::string& picturePath) const
    {
        field("titel_")->setText(title);
        field("url_")->setText(url);
        field("pic_")->setText(QString::fromStdString(picturePath));
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    TempFolder temp;
    FakeHotkeys hotkeys;
    QStringList opened;
    ts::platform::Platform platform;
    MessageAnswerer messages;
    PageServer server;
    QString chosenPicture;
    QString chosenFolder;
    QString typedAddress;
    bool confirmed = false;
    QStringList prompts; // the texts the dialogs and questions were given
    std::unique_ptr<ts::MainWindow> form;
};

TEST_F(CatalogueEditorTest, SaveRefusalsChangeNothing)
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
    };
    const Case cases[] = {
        {"Neu", "http://n/[KEY]", "", "Nicht alle Felder ausgefüllt!"},
        {"   ", "http://n/[KEY]", picture("w.png"), "Nicht alle Felder ausgefüllt!"},
        {"Neu", "  ", picture("w.png"), "Nicht alle Felder ausgefüllt!"},
        {"Neu", "http://n/[KEY]", picture("none.png"), "Nicht alle Felder ausgefüllt!"},
        {"google", "http://n/[KEY]", picture("w.png"), "google schon vorhanden!"},
        {"Neu", "http://n/[KEY]", temp.file("outside/text.png"),
         "Dieses Datei-Format wird nicht unterstützt! Nur PNG und BMP"},
    };
    for (const Case& each : cases) {
        fill(each.title, each.url, each.picture);
        press(find<QPushButton>("save_"));
        EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8(each.message)}) << each.title.toStdString();
        EXPECT_EQ(catalogue(), before);
        EXPECT_EQ(field("url_")->text(), each.url); // the form stays filled
    }
    // Renaming an engine under edit to another engine's title is refused the same way.
    openBar("tab_2");
    select(2);
    press(find<QToolButton>("img_edit_"));
    field("titel_")->setText("GOOGLE");
    press(find<QPushButton>("save_"));
    EXPECT_EQ(messages.take(), QStringList{"GOOGLE schon vorhanden!"});
    EXPECT_EQ(catalogue(), before);
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki"}));
}

TEST_F(CatalogueEditorTest, EditAndSaveKeepsPlacePictureAndEnables)
{
    start();
    openBar("tab_2");
    select(1);
    press(find<QToolButton>("img_edit_"));
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_3")->isCollapsed());
    EXPECT_EQ(field("titel_")->text(), "Old");
    EXPECT_EQ(field("url_")->text(), "http://o/[KEY]");
    EXPECT_EQ(field("pic_")->text().toStdString(), picture("Google.png"));
    EXPECT_EQ(find<QComboBox>("encoding")->currentText(), "Ohne");
    field("titel_")->setText("old"); // a change of letter case is no clash
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_TRUE(has(catalogue(), "[Google]")) << catalogue();
    EXPECT_TRUE(has(catalogue(), "[old]\nURL=http://o/[KEY]\nStatus=1\nPIC=Google.png\nCODING=Ohne\n[Wiki]"))
        << catalogue();
    EXPECT_EQ(titles(), (QStringList{"Google", "old", "Wiki"}));
    EXPECT_EQ(checkState(1), Qt::Checked);
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_2")->isCollapsed());
    EXPECT_TRUE(field("titel_")->text().isEmpty());
}

TEST_F(CatalogueEditorTest, CodingOhneOpensAsFirstItemInEnglish)
{
    start();
    form->SwitchLanguage(1);
    openBar("tab_2");
    select(1);
    press(find<QToolButton>("img_edit_"));
    EXPECT_EQ(find<QComboBox>("encoding")->currentText(), "ISO 8859-1");
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(has(catalogue(), "[Old]\nURL=http://o/[KEY]\nStatus=1\nPIC=Google.png\nCODING=ISO 8859-1\n"));
}

TEST_F(CatalogueEditorTest, EditCancelThenAddLeavesTheEditedEngine)
{
    start();
    openBar("tab_2");
    select(0);
    press(find<QToolButton>("img_edit_"));
    press(find<QPushButton>("abort_button_1"));
    press(find<QToolButton>("img_add_"));
    fill("  Neu", "http://n/", picture("w.png"));
    confirmed = true; // without [KEY] it is saved once the user says so
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki", "Neu"}));
    EXPECT_TRUE(has(catalogue(), "[Google]\nURL=https://g/?q=[KEY]\nStatus=1\nPIC=Google.png\nCODING=UTF-8\n"));
    EXPECT_TRUE(has(catalogue(), "[Neu]\nPIC=w.png\nURL=http://n/\nCODING=UTF-8\nStatus=1\n")) << catalogue();
}

// An address without [KEY] opens the site without the search text: asked before saving, in the user's language.
TEST_F(CatalogueEditorTest, UrlWithoutKeyIsSavedOnlyWhenTheUserConfirms)
{
    start();
    const std::string before = catalogue();
    for (const int language : {0, 1}) {
        form->SwitchLanguage(language);
        openBar("tab_2");
        press(find<QToolButton>("img_add_"));
        fill("Lesezeichen", "https://bookmark.test/", picture("w.png"));
        confirmed = false;
        press(find<QPushButton>("save_"));
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_TRUE(prompts.takeFirst().startsWith(language == 0 ? "Die URL enthält kein [KEY]" : "The URL holds no"));
        EXPECT_EQ(catalogue(), before) << "refused: nothing saved";
        EXPECT_EQ(field("url_")->text(), "https://bookmark.test/") << "the form stays filled for a correction";
    }
    field("url_")->setText("https://bookmark.test/?q=[key]");
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(prompts.isEmpty()) << "[KEY] in any letter case needs no question";
    EXPECT_TRUE(has(catalogue(), "[Lesezeichen]\nPIC=w.png\nURL=https://bookmark.test/?q=[key]\n")) << catalogue();
}

TEST_F(CatalogueEditorTest, FileDialogsSpeakTheUsersLanguage)
{
    start();
    for (const auto& [language, filter, folder] : {std::tuple{0, "Erlaubte Dateiendungen", "Ordner auswählen"},
                                                   std::tuple{1, "Allowed file types", "Choose a folder"}}) {
        form->SwitchLanguage(language);
        openBar("tab_2");
        select(0);
        press(find<QWidget>("plugin_create_"));
        press(find<QToolButton>("img_add_"));
        press(find<QPushButton>("select_"));
        EXPECT_EQ(prompts, (QStringList{folder, filter})) << language;
        prompts.clear();
        press(find<QPushButton>("abort_button_1"));
    }
}

// Typed addresses are the user's to keep, but one that is no web page or has no [KEY] is asked about first.
TEST_F(CatalogueEditorTest, TypedUrlsAreAskedAboutOnlyWhenTheyAreNoSearchPage)
{
    start();
    form->SwitchLanguage(1);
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
    confirmed = true;
    int n = 0;
    for (const auto& c : cases) {
        openBar("tab_2");
        press(find<QToolButton>("img_add_"));
        fill(QString("Engine %1").arg(++n), c.url, picture("w.png"));
        press(find<QPushButton>("save_"));
        ASSERT_EQ(prompts.size(), c.questions.size()) << c.url;
        for (int i = 0; i < prompts.size(); ++i) {
            EXPECT_TRUE(prompts[i].startsWith(c.questions[i])) << c.url << ": " << prompts[i].toStdString();
        }
        prompts.clear();
        EXPECT_TRUE(has(catalogue(), "URL=" + std::string(c.url) + "\n")) << c.url << " saved once confirmed";
    }
}

// UTF-8 loses no character; a new engine starts there whatever the form showed before, in both languages.
TEST_F(CatalogueEditorTest, NewEngineStartsAtUtf8)
{
    start();
    for (const int language : {0, 1}) {
        form->SwitchLanguage(language);
        openBar("tab_2");
        select(2); // Wiki, ISO 8859-1
        press(find<QToolButton>("img_edit_"));
        EXPECT_EQ(find<QComboBox>("encoding")->currentText(), "ISO 8859-1");
        press(find<QPushButton>("abort_button_1"));
        press(find<QToolButton>("img_add_"));
        EXPECT_EQ(find<QComboBox>("encoding")->currentText(), "UTF-8") << language;
    }
}

// The list is written back only with the user's own changes, and into the file as it is now: an engine added to
// the file meanwhile (by hand, by another tool) survives a refused package, a garbage hand-over and a hide.
TEST_F(CatalogueEditorTest, WriteBackKeepsWhatTheFileGainedMeanwhile)
{
    start();
    temp.write("config/Tapseek/se_data.dat",
               catalogue() + "[Added]\nURL=http://a/?q=[KEY]\nStatus=1\nPIC=w.png\nCODING=UTF-8\n");
    const std::string gained = catalogue();
    temp.write("packages/not-a-package.tsc", "PK\x03\x04 nothing of a package");
    for (const std::string& handOver : {temp.file("packages/not-a-package.tsc"), std::string("\x01garbage")}) {
        form->InstanceMessage(QString::fromStdString(handOver));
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
TEST_F(CatalogueEditorTest, UnwritableCatalogueIsToldOnceInTheUsersLanguage)
{
    start();
    form->SwitchLanguage(1);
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
TEST_F(CatalogueEditorTest, SwitchesSurviveSavingAnEngine)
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

TEST_F(CatalogueEditorTest, TitleFilterCutsBeforeForbiddenCharacters)
{
    start();
    const std::pair<QString, QString> cases[] = {
        {"ab/", "ab"}, {"Foo?bar", "Foo"}, {"a: b c", "a: b c"}, {"x]y", "x"}, {"Ö|z", "Ö"}};
    for (const auto& [typed, kept] : cases) {
        field("titel_")->setText(typed);
        EXPECT_EQ(field("titel_")->text(), kept);
        EXPECT_EQ(field("titel_")->cursorPosition(), kept.size());
    }
}

TEST_F(CatalogueEditorTest, MovesRewriteTheFileWithCheckStatesAndStopAtTheEnds)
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

TEST_F(CatalogueEditorTest, DeleteKeepsASharedPictureAndMakeStandardNeedsARow)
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

TEST_F(CatalogueEditorTest, ChosenPicturesAreCheckedAndStoredAsPng)
{
    start();
    openBar("tab_3");
    const QByteArray bmp = pictureBytes(Qt::yellow, "BMP");
    temp.write("outside/pic.bmp", bmp.toStdString());
    temp.write("outside/photo.png", pictureBytes(Qt::gray, "JPG").toStdString());
    temp.write("outside/icon.ico", pictureBytes(Qt::gray, "ICO").toStdString());
    temp.write("outside/empty.png", "");
    const std::pair<int, QString> refusals[] = {{1, "This file format is not supported! Only PNG and BMP"},
                                                {0, "Dieses Datei-Format wird nicht unterstützt! Nur PNG und BMP"}};
    for (const auto& [language, refusal] : refusals) {
        form->SwitchLanguage(language);
        for (const char* refused : {"outside/photo.png", "outside/icon.ico", "outside/empty.png"}) {
            chosenPicture = QString::fromStdString(temp.file(refused));
            press(find<QPushButton>("select_"));
            EXPECT_EQ(messages.take(), QStringList{refusal}) << refused;
            EXPECT_TRUE(field("pic_")->text().isEmpty());
        }
    }
    chosenPicture = QString::fromStdString(temp.file("outside/pic.bmp"));
    press(find<QPushButton>("select_"));
    EXPECT_EQ(messages.take(), QStringList());
    EXPECT_EQ(field("pic_")->text(), chosenPicture);
    EXPECT_NE(find<QLabel>("new_pic_")->pixmap().cacheKey(), QPixmap().cacheKey());
    field("titel_")->setText("Foo");
    field("url_")->setText("http://foo/[KEY]");
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_TRUE(has(catalogue(), "[Foo]\nPIC=Foo.png\n"));
    const QImage stored(QString::fromStdString(picture("Foo.png")), "PNG");
    EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32),
              QImage::fromData(bmp).convertToFormat(QImage::Format_RGB32));
}

TEST_F(CatalogueEditorTest, PackageCreatedHereIsImportedElsewhere)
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
    form->InstanceMessage(QString::fromStdString(temp.file("packages/Wiki.tsc")));
    EXPECT_EQ(messages.take(), QStringList{"Wiki wurde erfolgreich importiert!"});
    EXPECT_TRUE(has(catalogue(), "[Wiki]\nURL=http://w/[KEY]\nPIC=w.png\nStatus=1\n")) << catalogue();
    EXPECT_FALSE(has(catalogue(), "PIC=w.png\nStatus=1\nCODING"));
    EXPECT_TRUE(fs::exists(picture("w.png")));
    EXPECT_EQ(titles(), (QStringList{"Google", "Old", "Wiki"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_2")->isCollapsed());

    form->hide(); // the hide writes the catalogue back from the rows
    const std::string imported = catalogue();
    form->InstanceMessage(QString::fromStdString(temp.file("packages/Wiki.tsc")));
    EXPECT_EQ(messages.take(), QStringList{"Wiki schon vorhanden!"});
    EXPECT_EQ(catalogue(), imported);
    EXPECT_EQ(temp.read("packages/Wiki.tsc"), package);
}

TEST_F(CatalogueEditorTest, FirstArgumentImportsAndABadPackageChangesNothing)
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

TEST_F(CatalogueEditorTest, OpenSearchImportFillsTheFormAndSaveConvertsTheIcon)
{
    server.pages["/good.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OpenSearchDescription>"
        "<ShortName>Beispiel/Suche</ShortName>"
        "<Image height=\"16\" width=\"16\" type=\"image/x-icon\">" +
        server.base().toUtf8() +
        "icon.ico</Image>"
        "<Url type=\"text/html\" method=\"GET\" template=\"http://b/s?q={searchTerms}&amp;src={referrer:source?}\"/>"
        "</OpenSearchDescription>";
    server.pages["/post.xml"] = "<?xml version=\"1.0\"?><Url method=\"PoSt\" template=\"x\"/>";
    server.pages["/plain.xml"] = "<OpenSearchDescription><ShortName>X</ShortName></OpenSearchDescription>";
    server.pages["/icon.ico"] = pictureBytes(Qt::magenta, "ICO");
    start();
    openBar("tab_2");
    press(find<QToolButton>("img_add_"));

    const std::pair<const char*, const char*> refusals[] = {
        {"post.xml", "Derzeit werden Plugins mit der Methode \"Post\" nicht unterstützt!"},
        {"plain.xml", "Eingefügte Daten fehlerhaft!"},
    };
    for (const auto& [page, text] : refusals) {
        typedAddress = server.base() + page;
        press(find<QPushButton>("import_sp_"));
        EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8(text)});
        EXPECT_TRUE(field("titel_")->text().isEmpty());
    }
    typedAddress = QStringLiteral("http://127.0.0.1:1/none.xml");
    press(find<QPushButton>("import_sp_"));
    EXPECT_EQ(messages.take(), QStringList{"Daten konnten nicht abgerufen werden!"});

    typedAddress = server.base() + "good.xml";
    press(find<QPushButton>("import_sp_"));
    EXPECT_EQ(messages.take(), QStringList());
    EXPECT_EQ(field("titel_")->text(), "Beispiel");
    EXPECT_EQ(field("url_")->text(), "http://b/s?q=[KEY]"); // the optional referrer goes with its "&"
    const QString icon = field("pic_")->text();
    EXPECT_TRUE(icon.endsWith("/ts.ico"));
    EXPECT_FALSE(icon.startsWith("/tmp/ts.ico"));
    EXPECT_TRUE(fs::exists(icon.toStdString()));
    if (const char* shots = std::getenv("TAPSEEK_SCREENSHOT_DIR")) {
        form->grab().save(QString::fromUtf8(shots) + "/catalogue-import.png");
    }
    press(find<QPushButton>("save_"));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_FALSE(fs::exists(icon.toStdString())); // the work file goes with Save
    EXPECT_TRUE(has(catalogue(), "[Beispiel]\nPIC=Beispiel.png\nURL=http://b/s?q=[KEY]\n"));
    const QImage stored(QString::fromStdString(picture("Beispiel.png")), "PNG");
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.pixelColor(3, 4), QColor(Qt::red));
    if (const char* shots = std::getenv("TAPSEEK_SCREENSHOT_DIR")) {
        form->grab().save(QString::fromUtf8(shots) + "/catalogue-list.png");
    }
}

TEST_F(CatalogueEditorTest, UpdateCheckEnablesGoUpdateOnlyForNewerVersions)
{
    start({}, TS_PROGRAM_DIR "/", TS_PROGRAM_DIR "/tapseek"); // the built program carries its version
    auto* goUpdate = find<ts::ClickLabel>("go_update_");
    auto* offered = find<QLabel>("online_version_");
    const std::pair<const char*, bool> cases[] = {
        {"99.0.0", true}, {"0.0.0.1", false}, {" v99.0 ", false}, {"0.0.0.0 beta", false}};
    for (const auto& [version, newer] : cases) {
        server.pages["/download.html"] =
            QByteArray("<p><!-- VERSION BEGIN -->\n ") + version + "\n<!-- VERSION END --></p>";
        press(find<ts::ClickLabel>("check_version_"));
        EXPECT_TRUE(messages.take().isEmpty());
        EXPECT_EQ(offered->text(), QString::fromUtf8(version).trimmed());
        EXPECT_EQ(goUpdate->isEnabled(), newer) << version;
    }
    server.pages["/download.html"] = "<!-- VERSION BEGIN -->99.0";
    press(find<ts::ClickLabel>("check_version_"));
    EXPECT_EQ(offered->text(), "");
    EXPECT_FALSE(goUpdate->isEnabled());

    server.pages["/download.html"] = "<!-- VERSION BEGIN -->99.0<!-- VERSION END -->";
    press(find<ts::ClickLabel>("check_version_"));
    ASSERT_TRUE(goUpdate->isEnabled());
    press(goUpdate);
    EXPECT_EQ(opened, QStringList{server.base() + "download.html"});
    EXPECT_FALSE(form->isVisible());

    qputenv("TAPSEEK_HOME_SITE_BASE_URL", "http://127.0.0.1:1/");
    form->showSettings();
    settle();
    press(find<ts::ClickLabel>("check_version_"));
    EXPECT_EQ(messages.take(), QStringList{"Daten konnten nicht abgerufen werden!"});
    EXPECT_EQ(offered->text(), "99.0");
}

// A version on the update page is shown as it is written: markup in it must not load pictures or make links.
TEST_F(CatalogueEditorTest, UpdatePageVersionIsShownAsPlainText)
{
    start({}, TS_PROGRAM_DIR "/", TS_PROGRAM_DIR "/tapseek");
    const QByteArray markup = "<img src=\"/usr/share/pixmaps/debian-logo.png\"><a href=\"file:///etc/passwd\">9.9</a>";
    server.pages["/download.html"] = "<!-- VERSION BEGIN -->" + markup + "<!-- VERSION END -->";
    press(find<ts::ClickLabel>("check_version_"));
    auto* offered = find<QLabel>("online_version_");
    EXPECT_EQ(offered->text(), QString::fromUtf8(markup));
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
    }
}

TEST_F(CatalogueEditorTest, WaitingPatchRunsBeforeTheRestOfTheStart)
{
    TempFolder program;
    fs::remove_all(dataFolder());
    program.write("data.dat", "");
    // The first start copies these settings; without Info the quick guide would wait for a click.
    program.write("config.dat", "[Settings]\nInfo=1\n");
    // The patch records whether the data folder was already set up when it ran.
    program.write("patch.exe", "#!/bin/sh\nif [ -d '" + dataFolder() + "' ]; then echo late; else echo early; fi > '" +
                                   program.file("ran") + "'\n");
    fs::permissions(program.file("patch.exe"), fs::perms::owner_all);
    start({}, program.path());
    EXPECT_EQ(program.read("ran"), "early\n");
    EXPECT_TRUE(fs::exists(dataFolder()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "de_DE.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LANGUAGE");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
