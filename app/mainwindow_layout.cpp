// Building the main window: every component carries its design name, so language files reach it by name.
#include "app/barcontainer.h"
#include "app/builtinsettings.h"
#include "widgets/clicklabel.h"
#include "app/collapsiblebar.h"
#include "app/engineformpage.h"
#include "app/enginelistpage.h"
#include "app/hotkeyedit.h"
#include "app/mainwindow.h"
#include "app/valueslider.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace ts {
namespace {

// buildTray() turns each number into a resource path and a size, so 16 becomes
// ":/artwork/tapseek_16" at 16 by 16 pixels. A number added here needs a picture under the
// matching path.
constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QFont verdana(int points, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"), points);
    font.setBold(bold);
    return font;
}

// The frame has no parent yet, so the caller must hand it on to an owner; buildWindow() gives the
// finished pages to their bars with setPanel().
QWidget* panel(const QString& name)
{
    auto* frame = new QFrame;
    frame->setObjectName(name);
    // A child widget does not paint its own Window colour unless this is set; without it the white
    // set below would have no effect.
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Qt::white);
    frame->setPalette(palette);
    return frame;
}

// Handing back the pointer with its own type lets a widget be created, named, positioned and
// stored in one expression. The coordinates are pixels relative to the parent, which callers pass
// to the widget's constructor beforehand.
template <typename Widget> Widget* place(Widget* widget, const QString& name, int x, int y, int w, int h)
{
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

// The menu owns the action through the parent argument, and the entry goes to the end, so the
// order of calls is the order on screen. The action is returned for the caller to connect.
QAction* menuItem(QMenu* menu, const QString& name, const QString& caption)
{
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

ClickLabel* linkLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y)
{
    auto* link = new ClickLabel(name, parent);
    link->setText(caption);
    // The size is measured from the current text, so this has to follow setText(). No layout
    // manages these links, and nothing else here gives them a size.
    link->adjustSize();
    link->move(x, y);
    // The second rule overrides the first while the link is disabled, so setEnabled(false) is
    // enough to turn it grey and drop the underline, as go_update_ does at the start.
    link->setStyleSheet(QStringLiteral("QLabel { color: #0000C0; text-decoration: underline; }"
                                       "QLabel:disabled { color: palette(mid); text-decoration: none; }"));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace

// Only the position is set here; callers that need a certain width or wrapping add it on the
// returned label. Fixed captions are dropped after the call and stay reachable by object name,
// while labels whose text changes are kept in members.
QLabel* MainWindow::label(QWidget* parent, const QString& name, const QString& caption, int x, int y)
{
    auto* text = new QLabel(caption, parent);
    // Labels show titles, addresses and versions from outside: never as markup, which could load files or links.
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(name);
    text->move(x, y);
    return text;
}

// Meant to run once, since it creates every widget and installs the window's layout. The bars come
// first, then their pages, then the strip, and the signals are connected last because they need
// both catalogue pages and their bars.
void MainWindow::buildWindow()
{
    setObjectName(QStringLiteral("main_form"));
    setWindowTitle(QStringLiteral("Tapseek"));
    // A close button as every window has here; it hides the window, the program stays resident.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(verdana(8));
    setAutoFillBackground(true);
    // The bars and sliders paint a light look of their own; the rest of the window keeps to it whatever the
    // desktop's colours are, so a dark system palette cannot put light text on the white panels.
    QPalette palette = style()->standardPalette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // With no margins or spacing in the layout and a bottom strip 32 pixels high, 436 leaves 404
    // pixels of height for the bars. The pages use fixed coordinates, so a change of size here
    // means checking those too.
    setFixedSize(540, 436);

    tab_container = new BarContainer(QStringLiteral("tab_container"), this);
    tab_1 = new CollapsibleBar(QStringLiteral("tab_1"), QStringLiteral("Einstellungen"), tab_container);
    tab_2 = new CollapsibleBar(QStringLiteral("tab_2"), QStringLiteral("Suchmaschinenliste"), tab_container);
    tab_3 = new CollapsibleBar(QStringLiteral("tab_3"), QStringLiteral("Suchmaschine hinzufügen"), tab_container);
    Tab_5 = new CollapsibleBar(QStringLiteral("Tab_5"), QStringLiteral("Über..."), tab_container);
    tab_1->setPanel(buildSettingsPage());
    buildCataloguePages();
    Tab_5->setPanel(buildAboutPage());
    // Runs only after every bar has its page, because the body dereferences panel().
    for (CollapsibleBar* bar : {tab_1, tab_2, tab_3, Tab_5}) {
        tab_container->addBar(bar);
        // Children inherit this font, but attributes they set themselves win, so the bold headings
        // and the 7 point notice on the about page keep their look.
        bar->panel()->setFont(verdana(8));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch factor gives the bars all the height that the fixed strip leaves over.
    layout->addWidget(tab_container, 1);
    layout->addWidget(buildBottomStrip());
    connectCataloguePages();
}

// Everything sits at fixed pixel positions inside the 540 pixel wide window. The controls get
// their captions, limits and handlers here, but no stored settings are read.
QWidget* MainWindow::buildSettingsPage()
{
    QWidget* page = panel(QStringLiteral("tab_1_frame"));
    logo_1_ = place(new ClickLabel(QStringLiteral("logo_1_"), page), QStringLiteral("logo_1_"), 10, 8, 270, 90);
    // The picture is stretched to the 270 by 90 label whatever its own size, so one with other
    // proportions than 3 to 1 comes out distorted.
    logo_1_->setScaledContents(true);
    logo_1_->setOnClick([this] { logo_1_Click(); });
    label(page, QStringLiteral("label_1_"), QStringLiteral("Sprache:"), 290, 9);
    de_lang = place(new ClickLabel(QStringLiteral("de_lang"), page), QStringLiteral("de_lang"), 358, 9, 16, 11);
    de_lang->setToolTip(QStringLiteral("Sprache ändern in Deutsch"));
    // The tray menu's language entries call the same two handlers, so both ways of switching
    // behave alike.
    de_lang->setOnClick([this] { German1Click(); });
    en_lang = place(new ClickLabel(QStringLiteral("en_lang"), page), QStringLiteral("en_lang"), 386, 9, 16, 11);
    en_lang->setToolTip(QStringLiteral("Change language to english"));
    en_lang->setOnClick([this] { English1Click(); });

    label(page, QStringLiteral("label_2_"), QStringLiteral("Diese Version:"), 290, 38);
    this_version_ = label(page, QStringLiteral("this_version_"), QStringLiteral("0.0.0.0"), 400, 38);
    label(page, QStringLiteral("label_3_"), QStringLiteral("Aktuelle Version:"), 290, 54);
    online_version_ = label(page, QStringLiteral("online_version_"), QStringLiteral("n/a"), 400, 54);
    // The placeholder is short; the minimum keeps room for a longer text, reaching from x = 400 to
    // 520 and so still inside the window.
    online_version_->setMinimumWidth(120);
    check_version_ =
        linkLabel(page, QStringLiteral("check_version_"), QStringLiteral("Aktualisierungsprüfung"), 290, 72);
    go_update_ = linkLabel(page, QStringLiteral("go_update_"), QStringLiteral("Aktualisierung starten"), 290, 87);
    check_version_->setOnClick([this] { check_version_Click(); });
    go_update_->setOnClick([this] { go_update_Click(); });
    go_update_->setEnabled(false);
    // This note occupies the same spot as go_update_, so it starts hidden. Code that shows one of
    // the two should hide the other, or they overlap.
    update_note_ = label(page, QStringLiteral("update_note_"), QString(), 290, 87);
    update_note_->setWordWrap(true);
    // With wrapping on, a fixed width makes long text grow downwards instead of past the edge: 290
    // + 235 = 525 of 540 pixels.
    update_note_->setFixedWidth(235);
    update_note_->hide();

    TS_on_start_ = place(new QCheckBox(QStringLiteral("Tapseek mit Systemstart starten"), page),
                         QStringLiteral("TS_on_start_"), 11, 101, 230, 17);
    ts_edit_show_ = place(new QCheckBox(QStringLiteral("Mit Tapseek-Aufruf das Editierfenster öffnen"), page),
                          QStringLiteral("ts_edit_show_"), 11, 117, 462, 17);
    for (QCheckBox* box : {TS_on_start_, ts_edit_show_}) {
        box->setCursor(Qt::PointingHandCursor);
    }

    label(page, QStringLiteral("label_4"), QStringLiteral("Hotkey zum Tapseek Aufruf:"), 10, 140);
    hot_oha_hot = new HotkeyEdit(QStringLiteral("hot_oha_hot"), keys::kDefaultQuickSearch, page);
    hot_oha_hot->setGeometry(10, 154, 150, 19);
    label(page, QStringLiteral("Label2"), QStringLiteral("Hotkey für die Standardsuche:"), 10, 185);
    hot_oha_hot_std = new HotkeyEdit(QStringLiteral("hot_oha_hot_std"), keys::kDefaultStandardSearch, page);
    hot_oha_hot_std->setGeometry(10, 200, 150, 19);

    label(page, QStringLiteral("label_5"), QStringLiteral("Suchmaschinensymbole pro Zeile:"), 196, 140);
    max_ico_ = new ValueSlider(QStringLiteral("max_ico_"), 5, 20, 5, page);
    max_ico_->setGeometry(195, 155, 166, 24);
    label(page, QStringLiteral("label_6"), QStringLiteral("Fenstertransparenz [%]:"), 196, 185);
    OPACITY_ = new ValueSlider(QStringLiteral("OPACITY_"), 0, 90, 90, page);
    OPACITY_->setGeometry(195, 199, 166, 24);

    label(page, QStringLiteral("df_lab"), QStringLiteral("Datenordner:"), 10, 225);
    datafolder_ =
        place(new ClickLabel(QStringLiteral("datafolder_"), page), QStringLiteral("datafolder_"), 91, 225, 420, 15);
    datafolder_->setOnClick([this] { datafolder_Click(); });
    TS_on_start_->setFocus();
    return page;
}

// The list page has to exist first, because the form page is constructed on the list's catalogue.
// Both get the same set of services, and their signals are connected later in
// connectCataloguePages().
void MainWindow::buildCataloguePages()
{
    m_listPage = new EngineListPage(editorServices(), this);
    m_formPage = new EngineFormPage(m_listPage->catalogue(), editorServices(), this);
    tab_2->setPanel(m_listPage);
    tab_3->setPanel(m_formPage);
}

// The folders and the language are decided after the window is built, so each is asked for when needed.
EditorServices MainWindow::editorServices()
{
    // The lambdas capture the window and read m_values at each call, so a folder changed later is
    // picked up without rebuilding the pages. They must not be called once the window is gone. The
    // result of writeOrTell() is passed back to the page that asked for the write.
    return EditorServices{
        [this] { return m_values.programFolder; },
        [this] { return m_values.dataFolder; },
        [this] { return m_values.picturesFolder; },
        [this](const language::MessageKey& key) { return message(key.key, key.builtIn); },
        [this](const UserMessage& text, QWidget* owner) { showUserMessage(text, owner); },
        [this](const std::function<void()>& write) { return writeOrTell(write); },
        [this](const QString& address) { openAndHide(address); },
    };
}

// Ties the list and the form together through their bars: the list asks for the form by opening
// tab_3, and the form returns by opening tab_2. Needs buildCataloguePages() to have run, as it
// uses both pages.
void MainWindow::connectCataloguePages()
{
    setEditorPrompts(dialogPrompts());
    m_packageImporter = [this](const QString& path) {
        importPackage(path);
    };
    // Only opens the bar: the form is already empty, because collapsing tab_3 clears it.
    connect(m_listPage, &EngineListPage::addRequested, this, [this] { tab_3->setCollapsed(false); });
    connect(m_listPage, &EngineListPage::editRequested, this, [this](const QString& title) {
        // The bar opens before the engine is loaded. The change it reports is then false, which
        // the handler below ignores, so the form is not cleared again.
        tab_3->setCollapsed(false);
        m_formPage->editEngine(title);
    });
    connect(m_formPage, &EngineFormPage::engineSaved, this, [this] { loadPage(); });
    connect(m_formPage, &EngineFormPage::finished, this, [this] {
        tab_2->setCollapsed(false);
        // Scrolling comes after opening the bar, so that the list is the visible page when it
        // moves to its end.
        m_listPage->scrollToLastRow();
    });
    // Clearing is bound to the bar and not to a button, so unsaved input is dropped however the
    // form gets closed.
    connect(tab_3, &CollapsibleBar::afterCollapsedChange, this, [this](bool collapsed) {
        if (collapsed) {
            m_formPage->clear();
        }
    });
}

QWidget* MainWindow::buildAboutPage()
{
    // Object names are case-sensitive: this page is tab_5_frame while its bar is Tab_5, and both
    // spellings have to stay.
    QWidget* page = panel(QStringLiteral("tab_5_frame"));
    logo_2_ = place(new ClickLabel(QStringLiteral("logo_2_"), page), QStringLiteral("logo_2_"), 10, 8, 270, 90);
    logo_2_->setScaledContents(true);
    // The handler of the first logo is reused, so both logos lead to the same action.
    logo_2_->setOnClick([this] { logo_1_Click(); });
    about_version_ = label(page, QStringLiteral("about_version_"), QStringLiteral("Tapseek"), 293, 12);
    about_version_->setFont(verdana(8, true));
    label(page, QStringLiteral("author_lab"), QStringLiteral("Programmierer:"), 293, 32)->setFont(verdana(8, true));
    label(page, QStringLiteral("author_1"), QStringLiteral("Das Tapseek-Team"), 293, 47);
    label(page, QStringLiteral("license_"), QStringLiteral("Lizenz: GNU GPL, Version 3 oder neuer"), 293, 67);
    source_ = linkLabel(page, QStringLiteral("source_"), QStringLiteral("Quelltext"), 293, 87);
    issues_ = linkLabel(page, QStringLiteral("issues_"), QStringLiteral("Fehler melden"), 293, 103);
    // The address is worked out at the click, not while building, because the program folder may
    // not be known yet at this point.
    source_->setOnClick([this] { openAndHide(SourceCodeUrl(m_values.programFolder)); });
    issues_->setOnClick([this] { openAndHide(IssueTrackerUrl(m_values.programFolder)); });
    label(page, QStringLiteral("Label21"), QStringLiteral("Infos:"), 15, 197)->setFont(verdana(8, true));
    auto* info = label(page, QStringLiteral("Label22"),
                       QStringLiteral("Alle Abbildungen/Logos sind eingetragene Warenzeichen und/oder "
                                      "urheberrechtlich geschütztes Material ihrer jeweiligen Inhaber!"),
                       15, 212);
    info->setFont(verdana(7));
    info->setWordWrap(true);
    // The notice wraps inside this box of 425 by 24 pixels, and a translated text has to fit the
    // same space.
    info->setFixedSize(425, 24);
    return page;
}

// The buttons are not kept in members; the strip owns them, and later code can find them only by
// object name.
QWidget* MainWindow::buildBottomStrip()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("bg_panel"));
    // The buttons start 3 pixels down and are 25 high, which leaves 4 pixels below them.
    strip->setFixedHeight(32);
    strip->setFrameShape(QFrame::NoFrame);
    // The #bg_panel selector matches the object name, so the border and ground stay off the
    // buttons. Renaming the strip without changing this text would lose the style.
    strip->setStyleSheet(QStringLiteral("#bg_panel { background: #F0F0F0; border-top: 1px solid #8C96B7; }"));
    auto* closeButton =
        place(new QPushButton(QStringLiteral("Schließen"), strip), QStringLiteral("close_"), 7, 3, 75, 25);
    auto* helpButton = place(new QPushButton(QStringLiteral("Hilfe"), strip), QStringLiteral("help_"), 87, 3, 75, 25);
    connect(closeButton, &QPushButton::clicked, this, [this] { close_Click(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { Hilfeaufrufen1Click(); });
    return strip;
}

// Creates the icon and its menu but leaves them invisible: a QSystemTrayIcon appears only after
// show() or setVisible(true).
void MainWindow::buildTray()
{
    QIcon icon;
    for (const int size : kAppIconSizes) {
        // All sizes go into one QIcon, from which Qt picks a fitting one for each place. The same
        // icon also serves as the window's.
        icon.addFile(QStringLiteral(":/artwork/tapseek_%1").arg(size), QSize(size, size));
    }
    TrayICO = new QSystemTrayIcon(icon, this);
    TrayICO->setObjectName(QStringLiteral("TrayICO"));
    TrayICO->setToolTip(QStringLiteral("Tapseek"));
    setWindowIcon(icon);

    // The window owns the menu, because setContextMenu() does not take ownership.
    TNA_MENU = new QMenu(this);
    TNA_MENU->setObjectName(QStringLiteral("TNA_MENU"));
    connect(menuItem(TNA_MENU, QStringLiteral("Beenden1"), QStringLiteral("Beenden")), &QAction::triggered, this,
            [this] { Beenden1Click(); });
    // Separators are actions too, and get names like the other entries.
    TNA_MENU->addSeparator()->setObjectName(QStringLiteral("N1"));
    connect(menuItem(TNA_MENU, QStringLiteral("About1"), QStringLiteral("Über...")), &QAction::triggered, this,
            [this] { About1Click(); });
    connect(menuItem(TNA_MENU, QStringLiteral("MoreTools1"), QStringLiteral("More Tools...")), &QAction::triggered,
            this, [this] { MoreTools1Click(); });
    connect(menuItem(TNA_MENU, QStringLiteral("Hilfeaufrufen1"), QStringLiteral("Hilfe aufrufen")), &QAction::triggered,
            this, [this] { Hilfeaufrufen1Click(); });
    TNA_MENU->addSeparator()->setObjectName(QStringLiteral("N2"));
    // addMenu() does not take ownership either, so the parent argument is what ties the submenu's
    // lifetime to TNA_MENU.
    auto* languages = new QMenu(QStringLiteral("Language / Sprache"), TNA_MENU);
    languages->setObjectName(QStringLiteral("LanguageSprache1"));
    TNA_MENU->addMenu(languages);
    connect(menuItem(languages, QStringLiteral("German1"), QStringLiteral("Deutsch")), &QAction::triggered, this,
            [this] { German1Click(); });
    connect(menuItem(languages, QStringLiteral("English1"), QStringLiteral("English")), &QAction::triggered, this,
            [this] { English1Click(); });
    connect(menuItem(TNA_MENU, QStringLiteral("Einstellungen1"), QStringLiteral("Einstellungen")), &QAction::triggered,
            this, [this] { Einstellungen1Click(); });
    TrayICO->setContextMenu(TNA_MENU);
    connect(TrayICO, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click counts. Double and middle clicks are ignored here, and a request for
        // the context menu is served by the menu set above.
        if (reason == QSystemTrayIcon::Trigger) {
            TrayICOClick();
        }
    });
}

} // namespace ts
