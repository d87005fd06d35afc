// Building the main window: every component carries its design name, so language files reach it by name.
#include "app/barcontainer.h"
#include "app/builtinsettings.h"
#include "app/clicklabel.h"
#include "app/collapsiblebar.h"
#include "app/hotkeyedit.h"
#include "app/mainwindow.h"
#include "app/valueslider.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ts {
namespace {

constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QFont verdana(int points, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"), points);
    font.setBold(bold);
    return font;
}

QWidget* panel(const QString& name)
{
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Qt::white);
    frame->setPalette(palette);
    return frame;
}

template <typename Widget> Widget* place(Widget* widget, const QString& name, int x, int y, int w, int h)
{
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

QAction* menuItem(QMenu* menu, const QString& name, const QString& caption)
{
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

QToolButton* imageButton(QWidget* parent, const QString& name, QStyle::StandardPixmap picture, const QString& hint,
                         int y)
{
    auto* button = place(new QToolButton(parent), name, 452, y, 26, 26);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

ClickLabel* linkLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y)
{
    auto* link = new ClickLabel(name, parent);
    link->setText(caption);
    link->adjustSize();
    link->move(x, y);
    link->setStyleSheet(QStringLiteral("QLabel { color: #0000C0; text-decoration: underline; }"
                                       "QLabel:disabled { color: palette(mid); text-decoration: none; }"));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace

QLabel* MainWindow::label(QWidget* parent, const QString& name, const QString& caption, int x, int y)
{
    auto* text = new QLabel(caption, parent);
    // Labels show titles, addresses and versions from outside: never as markup, which could load files or links.
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(name);
    text->move(x, y);
    return text;
}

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
    setFixedSize(540, 436);

    tab_container = new BarContainer(QStringLiteral("tab_container"), this);
    tab_1 = new CollapsibleBar(QStringLiteral("tab_1"), QStringLiteral("Einstellungen"), tab_container);
    tab_2 = new CollapsibleBar(QStringLiteral("tab_2"), QStringLiteral("Suchmaschinenliste"), tab_container);
    tab_3 = new CollapsibleBar(QStringLiteral("tab_3"), QStringLiteral("Suchmaschine hinzufügen"), tab_container);
    Tab_5 = new CollapsibleBar(QStringLiteral("Tab_5"), QStringLiteral("Über..."), tab_container);
    tab_1->setPanel(buildSettingsPage());
    tab_2->setPanel(buildListPage());
    tab_3->setPanel(buildFormPage());
    Tab_5->setPanel(buildAboutPage());
    for (CollapsibleBar* bar : {tab_1, tab_2, tab_3, Tab_5}) {
        tab_container->addBar(bar);
        bar->panel()->setFont(verdana(8));
    }
    connect(tab_3, &CollapsibleBar::afterCollapsedChange, this, [this](bool collapsed) {
        if (collapsed) {
            clearEngineForm();
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tab_container, 1);
    layout->addWidget(buildBottomStrip());
    connectEditor();
}

QWidget* MainWindow::buildSettingsPage()
{
    QWidget* page = panel(QStringLiteral("tab_1_frame"));
    logo_1_ = place(new ClickLabel(QStringLiteral("logo_1_"), page), QStringLiteral("logo_1_"), 10, 8, 270, 90);
    logo_1_->setScaledContents(true);
    logo_1_->setOnClick([this] { logo_1_Click(); });
    label(page, QStringLiteral("label_1_"), QStringLiteral("Sprache:"), 290, 9);
    de_lang = place(new ClickLabel(QStringLiteral("de_lang"), page), QStringLiteral("de_lang"), 358, 9, 16, 11);
    de_lang->setToolTip(QStringLiteral("Sprache ändern in Deutsch"));
    de_lang->setOnClick([this] { German1Click(); });
    en_lang = place(new ClickLabel(QStringLiteral("en_lang"), page), QStringLiteral("en_lang"), 386, 9, 16, 11);
    en_lang->setToolTip(QStringLiteral("Change language to english"));
    en_lang->setOnClick([this] { English1Click(); });

    label(page, QStringLiteral("label_2_"), QStringLiteral("Diese Version:"), 290, 38);
    this_version_ = label(page, QStringLiteral("this_version_"), QStringLiteral("0.0.0.0"), 400, 38);
    label(page, QStringLiteral("label_3_"), QStringLiteral("Aktuelle Version:"), 290, 54);
    online_version_ = label(page, QStringLiteral("online_version_"), QStringLiteral("n/a"), 400, 54);
    online_version_->setMinimumWidth(120);
    check_version_ =
        linkLabel(page, QStringLiteral("check_version_"), QStringLiteral("Aktualisierungsprüfung"), 290, 72);
    go_update_ = linkLabel(page, QStringLiteral("go_update_"), QStringLiteral("Aktualisierung starten"), 290, 87);
    go_update_->setEnabled(false);
    update_note_ = label(page, QStringLiteral("update_note_"), QString(), 290, 87);
    update_note_->setWordWrap(true);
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

QWidget* MainWindow::buildListPage()
{
    QWidget* page = panel(QStringLiteral("tab_2_frame"));
    LIST_ = place(new QTreeWidget(page), QStringLiteral("LIST_"), 8, 8, 438, 190);
    LIST_->setColumnCount(2);
    LIST_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("URL")});
    LIST_->setColumnWidth(0, 120);
    LIST_->setColumnWidth(1, 300);
    LIST_->setRootIsDecorated(false);
    LIST_->setSelectionMode(QAbstractItemView::SingleSelection);
    LIST_->setSelectionBehavior(QAbstractItemView::SelectRows);
    LIST_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LIST_->setAllColumnsShowFocus(true);
    // Rows are told apart by shading, not by an item style rule: with such a rule the style sheet engine drew a
    // selected row's text in the highlight's own colour, and it vanished.
    LIST_->setAlternatingRowColors(true);

    img_add_ = imageButton(page, QStringLiteral("img_add_"), QStyle::SP_FileDialogNewFolder,
                           QStringLiteral("Neuen Eintrag"), 8);
    img_edit_ = imageButton(page, QStringLiteral("img_edit_"), QStyle::SP_FileDialogDetailedView,
                            QStringLiteral("Markierten Eintrag bearbeiten"), 36);
    img_delete_ = imageButton(page, QStringLiteral("img_delete_"), QStyle::SP_TrashIcon,
                              QStringLiteral("Markierten Eintrag löschen"), 64);
    img_std_ = imageButton(page, QStringLiteral("img_std_"), QStyle::SP_DialogApplyButton,
                           QStringLiteral("Eintrag als Standard-Suchmaschine"), 92);
    up_ = imageButton(page, QStringLiteral("up_"), QStyle::SP_ArrowUp, QStringLiteral("Eintrag nach oben verschieben"),
                      140);
    down_ = imageButton(page, QStringLiteral("down_"), QStyle::SP_ArrowDown,
                        QStringLiteral("Eintrag nach unten verschieben"), 168);

    label(page, QStringLiteral("std_title_lab"), QStringLiteral("Standardsuchmaschine:"), 8, 206);
    std_lab_ = label(page, QStringLiteral("std_lab_"), QStringLiteral("n/a"), 152, 206);
    std_lab_->setFont(verdana(8, true));
    std_lab_->setMinimumWidth(300);
    plugin_create_ =
        linkLabel(page, QStringLiteral("plugin_create_"), QStringLiteral("Plugin zur Weitergabe erstellen"), 8, 224);
    more_search_engine_ = linkLabel(page, QStringLiteral("more_search_engine_"),
                                    QStringLiteral("Weitere Suchmaschinen online"), 260, 224);
    return page;
}

QWidget* MainWindow::buildFormPage()
{
    QWidget* page = panel(QStringLiteral("tab_3_frame"));
    label(page, QStringLiteral("titel_lab"), QStringLiteral("Titel:"), 10, 14);
    titel_ = place(new QLineEdit(page), QStringLiteral("titel_"), 80, 10, 300, 21);
    label(page, QStringLiteral("url_lab"), QStringLiteral("URL:"), 10, 42);
    url_ = place(new QLineEdit(page), QStringLiteral("url_"), 80, 38, 400, 21);
    label(page, QStringLiteral("pic_lab"), QStringLiteral("Bild:"), 10, 70);
    pic_ = place(new QLineEdit(page), QStringLiteral("pic_"), 80, 66, 270, 21);
    pic_->setReadOnly(true);
    new_pic_ = place(new QLabel(page), QStringLiteral("new_pic_"), 358, 67, 18, 18);
    select_ = place(new QPushButton(QStringLiteral("Bild wählen"), page), QStringLiteral("select_"), 384, 64, 96, 25);
    label(page, QStringLiteral("encoding_lab"), QStringLiteral("Encoding:"), 10, 98);
    encoding = place(new QComboBox(page), QStringLiteral("encoding"), 80, 94, 120, 22);
    label(page, QStringLiteral("key_lab"), QStringLiteral("[KEY] = Platzhalter"), 210, 98);
    save_ = place(new QPushButton(QStringLiteral("Speichern"), page), QStringLiteral("save_"), 80, 132, 75, 25);
    abort_button_1 =
        place(new QPushButton(QStringLiteral("Abbruch"), page), QStringLiteral("abort_button_1"), 160, 132, 75, 25);
    import_sp_ = place(new QPushButton(QStringLiteral("Import aus dem\r\nOpenSearch-Verzeichnis"), page),
                       QStringLiteral("import_sp_"), 300, 124, 180, 40);
    import_sp_->setStyleSheet(QStringLiteral("text-align: center;"));
    search_label_ =
        linkLabel(page, QStringLiteral("search_label_"), QStringLiteral("OpenSearch-Verzeichnis öffnen"), 300, 172);
    help_3_ = place(new QLabel(page), QStringLiteral("help_3_"), 0, 0, 18, 18);
    help_3_->setToolTip(QStringLiteral("Titel: ein Name für die Suchmaschine\r\nURL: die Adresse der Ergebnisseite, "
                                       "der Suchtext durch [KEY] ersetzt\r\nEncoding: die Kodierung des Suchtexts\r\n"
                                       "Bild: ein Bild von 18 x 18 Pixeln"));
    return page;
}

QWidget* MainWindow::buildAboutPage()
{
    QWidget* page = panel(QStringLiteral("tab_5_frame"));
    logo_2_ = place(new ClickLabel(QStringLiteral("logo_2_"), page), QStringLiteral("logo_2_"), 10, 8, 270, 90);
    logo_2_->setScaledContents(true);
    logo_2_->setOnClick([this] { logo_1_Click(); });
    about_version_ = label(page, QStringLiteral("about_version_"), QStringLiteral("Tapseek"), 293, 12);
    about_version_->setFont(verdana(8, true));
    label(page, QStringLiteral("author_lab"), QStringLiteral("Programmierer:"), 293, 32)->setFont(verdana(8, true));
    label(page, QStringLiteral("author_1"), QStringLiteral("Das Tapseek-Team"), 293, 47);
    label(page, QStringLiteral("license_"), QStringLiteral("Lizenz: GNU GPL, Version 3 oder neuer"), 293, 67);
    source_ = linkLabel(page, QStringLiteral("source_"), QStringLiteral("Quelltext"), 293, 87);
    issues_ = linkLabel(page, QStringLiteral("issues_"), QStringLiteral("Fehler melden"), 293, 103);
    source_->setOnClick([this] { openAndHide(SourceCodeUrl(m_values.programFolder)); });
    issues_->setOnClick([this] { openAndHide(IssueTrackerUrl(m_values.programFolder)); });
    label(page, QStringLiteral("Label21"), QStringLiteral("Infos:"), 15, 197)->setFont(verdana(8, true));
    auto* info = label(page, QStringLiteral("Label22"),
                       QStringLiteral("Alle Abbildungen/Logos sind eingetragene Warenzeichen und/oder "
                                      "urheberrechtlich geschütztes Material ihrer jeweiligen Inhaber!"),
                       15, 212);
    info->setFont(verdana(7));
    info->setWordWrap(true);
    info->setFixedSize(425, 24);
    return page;
}

QWidget* MainWindow::buildBottomStrip()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("bg_panel"));
    strip->setFixedHeight(32);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setStyleSheet(QStringLiteral("#bg_panel { background: #F0F0F0; border-top: 1px solid #8C96B7; }"));
    auto* closeButton =
        place(new QPushButton(QStringLiteral("Schließen"), strip), QStringLiteral("close_"), 7, 3, 75, 25);
    auto* helpButton = place(new QPushButton(QStringLiteral("Hilfe"), strip), QStringLiteral("help_"), 87, 3, 75, 25);
    connect(closeButton, &QPushButton::clicked, this, [this] { close_Click(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { Hilfeaufrufen1Click(); });
    return strip;
}

void MainWindow::buildTray()
{
    QIcon icon;
    for (const int size : kAppIconSizes) {
        icon.addFile(QStringLiteral(":/artwork/tapseek_%1").arg(size), QSize(size, size));
    }
    TrayICO = new QSystemTrayIcon(icon, this);
    TrayICO->setObjectName(QStringLiteral("TrayICO"));
    TrayICO->setToolTip(QStringLiteral("Tapseek"));
    setWindowIcon(icon);

    TNA_MENU = new QMenu(this);
    TNA_MENU->setObjectName(QStringLiteral("TNA_MENU"));
    connect(menuItem(TNA_MENU, QStringLiteral("Beenden1"), QStringLiteral("Beenden")), &QAction::triggered, this,
            [this] { Beenden1Click(); });
    TNA_MENU->addSeparator()->setObjectName(QStringLiteral("N1"));
    connect(menuItem(TNA_MENU, QStringLiteral("About1"), QStringLiteral("Über...")), &QAction::triggered, this,
            [this] { About1Click(); });
    connect(menuItem(TNA_MENU, QStringLiteral("MoreTools1"), QStringLiteral("More Tools...")), &QAction::triggered,
            this, [this] { MoreTools1Click(); });
    connect(menuItem(TNA_MENU, QStringLiteral("Hilfeaufrufen1"), QStringLiteral("Hilfe aufrufen")), &QAction::triggered,
            this, [this] { Hilfeaufrufen1Click(); });
    TNA_MENU->addSeparator()->setObjectName(QStringLiteral("N2"));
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
        if (reason == QSystemTrayIcon::Trigger) {
            TrayICOClick();
        }
    });
}

} // namespace ts
