// Building the list and the form bars: every component carries its design name, so language files reach it by
// name.
#include "app/clicklabel.h"
#include "app/mainwindow.h"
#include "app/pagestyle.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

namespace ts {
namespace {

QFont verdana(int points, bool bold = false)
{
    return pagestyle::font(points, bold);
}

QWidget* panel(const QString& name)
{
    return pagestyle::panel(name.toUtf8().constData());
}

template <typename Widget> Widget* place(Widget* widget, const QString& name, int x, int y, int w, int h)
{
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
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
    ClickLabel* link = pagestyle::link(parent, name.toUtf8().constData(), caption);
    link->resize(link->sizeHint());
    link->move(x, y);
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

} // namespace ts
