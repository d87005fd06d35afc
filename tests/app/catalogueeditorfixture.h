/*
 * Lays out a user's data folder in a temporary place, starts the main window on it, and gives
 * tests the means to click, type and read the outcome from the controls or from the files. SetUp
 * writes the files and sets the environment but makes no window, so a test can still change either
 * before it calls start(). Dialogs are replaced by functions that note what they were asked and
 * return the fixture's answer fields. Bars roll open and shut over time, so press() and openBar()
 * wait for them before they return.
 */
#pragma once

// The main window with a small catalogue, driven through its controls on the offscreen platform: the fixture of
// the list bar, form bar and update tests.
#include "app/collapsiblebar.h"
#include "app/mainwindow.h"
#include "catalogue/pluginpackage.h"
#include "fakehotkeys.h"
#include "fakeopener.h"
#include "fakewindows.h"
#include "localhttpserver.h"
#include "platform/hotkeyregistry.h"
#include "platform/platform.h"
#include "tempfolder.h"
#include "widgets/clicklabel.h"
#include "widgets/messageboxanswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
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
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

// Readable failures: gtest finds these by the argument's namespace.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// The texts are joined with a bar, so "a" and "b" print as [a|b]. An empty list and a list of one
// empty text both print as [].
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join("|").toStdString() << ']';
}

namespace ts::test::editor {

// A button gets click(), which emits its signals and does nothing while the button is disabled.
// Other widgets, such as clickable labels, get a left-button release at (2, 2) with no press
// before it, so this only works for those that act on the release.
inline void click(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->click();
        return;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent runs the handler before it returns, so the event may live on the stack and its
    // effects can be checked straight after.
    QApplication::sendEvent(widget, &release);
}

// Gives an encoded 18 by 18 picture of one colour with a single red pixel at (3, 4). With a lossy
// format the colours need not come back exactly, so compare pixels only after PNG or the like.
inline QByteArray pictureBytes(const QColor& colour, const char* format)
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
        namespace fs = std::filesystem;
        fs::create_directories(dataFolder() + "s_img");
        fs::create_directories(temp.path() + "outside");
        fs::create_directories(temp.path() + "packages");
        // Info=1 keeps the quick guide from coming up at the start, where it would wait for a
        // click.
        temp.write("config/Tapseek/config.dat", "[Settings]\nInfo=1\n");
        // These become rows 0, 1 and 2 of the list. Google and Old name the same picture file
        // while w.png belongs to Wiki alone, Old is the one with Status=0, and each engine has a
        // different CODING. Tests compare against these texts, so a change here reaches many of
        // them.
        temp.write("config/Tapseek/se_data.dat",
                   "[Google]\nURL=https://g/?q=[KEY]\nStatus=1\nPIC=Google.png\nCODING=UTF-8\n"
                   "[Old]\nURL=http://o/[KEY]\nStatus=0\nPIC=Google.png\nCODING=Ohne\n"
                   "[Wiki]\nURL=http://w/[KEY]\nStatus=1\nPIC=w.png\nCODING=ISO 8859-1\n");
        temp.write("config/Tapseek/s_img/Google.png", pictureBytes(Qt::blue, "PNG").toStdString());
        temp.write("config/Tapseek/s_img/w.png", pictureBytes(Qt::green, "PNG").toStdString());
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(temp.path() + "config"));
        qputenv("TAPSEEK_HOME_SITE_BASE_URL", server.url("/").toUtf8());
        platform.opener = std::make_unique<FakeOpener>(opened);
        platform.windows = std::make_unique<FakeWindows>();
        // Only the opener and the windows are fakes; autostart and the module loader come from the
        // program's own factories.
        platform.autostart = ts::platform::createAutostart();
        platform.modules = ts::platform::createModuleLoader();
    }
    void TearDown() override { qunsetenv("TAPSEEK_HOME_SITE_BASE_URL"); }

    // Makes the window and takes it through its start. form is empty until then, so the helpers
    // that look up controls must not be used earlier. The prompts go in before runStartSteps, so
    // that a dialog during the start would already be answered.
    void start(const QStringList& arguments = {}, const std::string& programFolder = TS_PROGRAM_DIR "/",
               const QString& executable = "/opt/tapseek/tapseek")
    {
        form = std::make_unique<ts::MainWindow>(platform, hotkeys);
        // The functions capture the fixture and read its answer fields when a prompt comes up, not
        // now, so a test may change confirmed or tickedRows between two presses. The one for the
        // typed address is the only one that leaves nothing in prompts.
        form->setEditorPrompts(ts::EditorPrompts{[this](QWidget*, const QString&, const QString& filter) {
                                                     prompts << filter;
                                                     return chosenPicture;
                                                 },
                                                 [this](QWidget*, const QString& caption, const QString& start) {
                                                     prompts << caption;
                                                     folderDialogStarts << start;
                                                     return chosenFolder;
                                                 },
                                                 [this](QWidget*, const QString&) { return typedAddress; },
                                                 [this](QWidget*, const QString& question) {
                                                     prompts << question;
                                                     return confirmed;
                                                 },
                                                 [this](QWidget*, const QString& text, const QStringList& rows) {
                                                     prompts << text;
                                                     choicesShown = rows;
                                                     return pickedRow;
                                                 },
                                                 [this](QWidget*, const QString& text, const QStringList& rows) {
                                                     prompts << text;
                                                     choicesShown = rows;
                                                     return tickedRows;
                                                 }});
        // "tapseek" stands in for the program name, so the arguments proper begin at index 1. The
        // last value is the same folder that XDG_CONFIG_HOME names.
        form->runStartSteps(QStringList{"tapseek"} + arguments, executable, programFolder, temp.path() + "config");
        settle();
        // Drops the boxes shown during the start, so a test's first take() returns only what came
        // after it.
        messages.take();
    }

    // Lets the bars finish rolling: a panel is enabled only once its bar is fully open.
    void settle() const
    {
        // A bar is at rest when its panel is enabled and it is open, or disabled and it is
        // collapsed. Equal values mean it is still moving: an open bar with a disabled panel gives
        // false == false and is waited for.
        const auto rolling = [this] {
            for (const char* name : {"tab_1", "tab_2", "tab_3", "Tab_5"}) {
                const auto* bar = find<ts::CollapsibleBar>(name);
                if (bar->panel()->isEnabled() == bar->isCollapsed()) {
                    return true;
                }
            }
            return false;
        };
        // Each round sleeps until an event arrives, and a moving bar supplies them through its
        // animation. The limit counts rounds, not time; when it is used up the function simply
        // returns and the test's own checks decide.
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
    // Searches all descendants of the window and gives nullptr when none has both this type and
    // this object name. Names are case-sensitive, as in "tab_1" and "Tab_5".
    template <typename T> T* find(const char* name) const { return form->findChild<T*>(name); }
    QTreeView* list() const { return find<QTreeView>("LIST_"); }
    QModelIndex row(int number) const { return list()->model()->index(number, 0); }
    int rowCount() const { return list()->model()->rowCount(); }
    // An invalid index yields no value, which toInt() turns into 0, the same as Qt::Unchecked.
    // Check the titles or the row count as well when a row might be missing.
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
    // Only sets the texts; storing them takes a press on the form's own control. setText emits
    // textChanged but not textEdited.
    void fill(const QString& title, const QString& url, const std::string& picturePath) const
    {
        field("titel_")->setText(title);
        field("url_")->setText(url);
        field("pic_")->setText(QString::fromStdString(picturePath));
    }
    // The page's controls get the room they ask for within its bar, in the language the window is in.
    void expectFitsItsBar(const char* pageName) const
    {
        QApplication::sendPostedEvents(); // the layouts follow the new texts
        const auto* page = find<QWidget>(pageName);
        EXPECT_LE(page->minimumSizeHint().width(), page->width()) << pageName;
        EXPECT_LE(page->minimumSizeHint().height(), page->height()) << pageName;
        for (const QWidget* control : page->findChildren<QWidget*>()) {
            // Labels without text, such as those showing a picture, are left out. isHidden() is
            // true only for controls hidden themselves, so those inside a hidden parent are still
            // measured.
            const bool showsText = qobject_cast<const QAbstractButton*>(control) != nullptr ||
                                   (qobject_cast<const QLabel*>(control) != nullptr &&
                                    !qobject_cast<const QLabel*>(control)->text().isEmpty());
            if (showsText && !control->isHidden()) {
                EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
            }
        }
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    ts::test::TempFolder temp;
    FakeHotkeys hotkeys;
    QStringList opened;
    ts::platform::Platform platform;
    ts::widgets::MessageBoxAnswers messages; // every box answered at once, its text kept
    LocalHttpServer server;
    QString chosenPicture;
    QString chosenFolder;
    QString typedAddress;
    bool confirmed = false;
    std::optional<std::size_t> pickedRow; // nothing: the pick is cancelled
    std::vector<std::size_t> tickedRows;  // none: the checklist is cancelled
    QStringList choicesShown;             // the rows of the last pick or checklist
    QStringList prompts;                  // the texts the dialogs and questions were given
    QStringList folderDialogStarts;       // where each folder dialog opened
    // Declared last and so destroyed first: the window was given platform and hotkeys, and its
    // prompts write into the members above.
    std::unique_ptr<ts::MainWindow> form;
};

} // namespace ts::test::editor
