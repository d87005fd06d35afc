/*
 * Shows the engines of one CatalogueModel as a flat list and turns buttons, links, keys and row
 * drags into changes of that model or into signals. The constructor creates the model first, then
 * the controls, then their connections. Commands start from the row selected in the list, while
 * reload() fills the model from the data folder and writeBack() sends its pending changes to disk.
 * A move is written at once; a new standard engine is only handed to the model. Packages and
 * groups work on the files of the data folder, with failures told through the shared
 * EditorServices.
 */
#include "app/enginelistpage.h"

#include "app/builtinsettings.h"
#include "app/groupeditor.h"
#include "app/pagestyle.h"
#include "app/rowdragmover.h"
#include "catalogue/cataloguemodel.h"
#include "catalogue/enginepictures.h"
#include "catalogue/packagepassword.h"
#include "catalogue/pluginpackage.h"
#include "platform/runtimefolders.h"
#include "widgets/clicklabel.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ts {
namespace {

// The controls of the page, each under the name the language files address it by.
constexpr DesignControl kPage{"tab_2_frame", ""};
constexpr DesignControl kList{"LIST_", ""};
// The second text is the design text: pictureButton() makes it the tooltip, the only words a
// button shows, since its face holds just an icon.
constexpr DesignControl kAdd{"img_add_", "Neuen Eintrag"};
constexpr DesignControl kEdit{"img_edit_", "Markierten Eintrag bearbeiten"};
constexpr DesignControl kDelete{"img_delete_", "Markierten Eintrag löschen"};
constexpr DesignControl kMakeStandard{"img_std_", "Eintrag als Standard-Suchmaschine"};
constexpr DesignControl kMoveUp{"up_", "Eintrag nach oben verschieben"};
constexpr DesignControl kMoveDown{"down_", "Eintrag nach unten verschieben"};
constexpr DesignControl kStandardCaption{"std_title_lab", "Standardsuchmaschine:"};
constexpr DesignControl kStandardTitle{"std_lab_", "n/a"};
constexpr DesignControl kCreatePackage{"plugin_create_", "Plugin zur Weitergabe erstellen"};
constexpr DesignControl kMoreEngines{"more_search_engine_", "Weitere Suchmaschinen online"};
constexpr DesignControl kGroups{"groups_", "Gruppen bearbeiten…"};

// Room for the picture, the switch and a title of common length.
constexpr int kTitleColumnWidth = 150;
constexpr int kUrlColumnWidth = 300;
constexpr int kButtonSize = 26;
// Up and down stand apart from the commands on single entries.
constexpr int kMoveButtonsGap = 20;

// The parent must not be null: its style supplies the icon, and it owns the button. The object
// name has to stay as the constant gives it, because the language files find the control by it.
QToolButton* pictureButton(const DesignControl& control, QStyle::StandardPixmap picture, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(control.objectName());
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolTip(control.designText());
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The order matters: buildList() hands the model to the view, so the model is made in the
// initialiser list, and connectCommands() uses the pointers that the three build methods set. Row
// 0 takes all spare height, and the footer runs below both the list and the buttons.
EngineListPage::EngineListPage(EditorServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_catalogue(new CatalogueModel(this))
{
    pagestyle::setUpPage(*this, kPage);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(buildList(), 0, 0);
    layout->addLayout(buildCommands(), 0, 1);
    layout->addLayout(buildFooter(), 1, 0, 1, 2);
    layout->setRowStretch(0, 1);
    connectCommands();
}

QWidget* EngineListPage::buildList()
{
    m_list = new QTreeView(this);
    m_list->setObjectName(kList.objectName());
    m_list->setModel(m_catalogue);
    // The widths can be set only after setModel(), since the header has no columns to size before
    // it knows a model.
    m_list->setColumnWidth(CatalogueModel::TitleColumn, kTitleColumnWidth);
    m_list->setColumnWidth(CatalogueModel::UrlColumn, kUrlColumnWidth);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAllColumnsShowFocus(true);
    m_list->setIconSize(QSize(16, 16));
    // Rows are told apart by shading, not by an item style rule: with such a rule the style sheet engine drew a
    // selected row's text in the highlight's own colour, and it vanished.
    m_list->setAlternatingRowColors(true);
    // Key events go to the focused list and not to the page, so eventFilter() has to catch them on
    // their way there.
    m_list->installEventFilter(this);
    // The mover gets two callbacks so that a drag can shift rows many times through moveRow() and
    // touch the file just once.
    new RowDragMover(
        *m_list, [this](int from, int to) { moveRow(from, to); }, [this] { writeBack(); });
    return m_list;
}

QLayout* EngineListPage::buildCommands()
{
    m_add = pictureButton(kAdd, QStyle::SP_FileDialogNewFolder, this);
    m_edit = pictureButton(kEdit, QStyle::SP_FileDialogDetailedView, this);
    m_delete = pictureButton(kDelete, QStyle::SP_TrashIcon, this);
    m_makeStandard = pictureButton(kMakeStandard, QStyle::SP_DialogApplyButton, this);
    m_moveUp = pictureButton(kMoveUp, QStyle::SP_ArrowUp, this);
    m_moveDown = pictureButton(kMoveDown, QStyle::SP_ArrowDown, this);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    for (QToolButton* button : {m_add, m_edit, m_delete, m_makeStandard}) {
        column->addWidget(button);
    }
    column->addSpacing(kMoveButtonsGap);
    column->addWidget(m_moveUp);
    column->addWidget(m_moveDown);
    column->addStretch(1);
    return column;
}

// The grid has three columns, of which the middle one takes the spare width. The standard engine's
// title spans columns 1 and 2, the two links on the left span 0 and 1, and the link for more
// engines is pushed to the right edge of column 2.
QLayout* EngineListPage::buildFooter()
{
    m_standardTitle = pagestyle::label(kStandardTitle, this);
    m_standardTitle->setFont(pagestyle::font(8, true));
    m_createPackage = pagestyle::link(kCreatePackage, this);
    m_moreEngines = pagestyle::link(kMoreEngines, this);
    m_groups = pagestyle::link(kGroups, this);
    auto* footer = new QGridLayout;
    footer->setColumnStretch(1, 1);
    footer->addWidget(pagestyle::label(kStandardCaption, this), 0, 0);
    footer->addWidget(m_standardTitle, 0, 1, 1, 2);
    // The groups' link stands beside the package's, which keeps the list as tall as it was.
    auto* links = new QHBoxLayout;
    links->addWidget(m_createPackage);
    links->addSpacing(16);
    links->addWidget(m_groups);
    links->addStretch(1);
    footer->addLayout(links, 1, 0, 1, 2);
    footer->addWidget(m_moreEngines, 1, 2, Qt::AlignRight);
    return footer;
}

void EngineListPage::connectCommands()
{
    connect(m_add, &QToolButton::clicked, this, &EngineListPage::addRequested);
    connect(m_edit, &QToolButton::clicked, this, [this] { editSelected(); });
    // The index that was double-clicked is ignored: editSelected() reads the selection, as it does
    // for the button.
    connect(m_list, &QTreeView::doubleClicked, this, [this] { editSelected(); });
    connect(m_delete, &QToolButton::clicked, this, [this] { deleteSelected(); });
    connect(m_makeStandard, &QToolButton::clicked, this, [this] { makeSelectedStandard(); });
    connect(m_moveUp, &QToolButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_moveDown, &QToolButton::clicked, this, [this] { moveSelected(1); });
    m_createPackage->setOnClick([this] { createPackage(); });
    m_moreEngines->setOnClick([this] { openMoreEngines(); });
    m_groups->setOnClick([this] { editGroups(); });
}

// Without a base address openMoreEngines() would be left with a bare page name, so the link is
// hidden then. It has to be called again when the address may have changed.
void EngineListPage::applyBuiltinAddresses()
{
    m_moreEngines->setVisible(!HomeSiteBaseUrl(m_services.programFolder()).isEmpty());
}

// The folders are asked for anew each time and set before load(), which reads from them. The
// standard title comes last because it belongs to the catalogue just loaded.
void EngineListPage::reload()
{
    m_catalogue->setFolders(m_services.dataFolder(), m_services.picturesFolder());
    m_catalogue->load();
    m_standardTitle->setText(m_catalogue->standardTitle());
}

bool EngineListPage::writeBack()
{
    return m_services.writeOrTell([this] { m_catalogue->writeBack(); });
}

void EngineListPage::scrollToLastRow()
{
    // An empty catalogue is left out, as its last row would be 0 - 1 = -1.
    if (const int rows = m_catalogue->rowCount(); rows > 0) {
        m_list->scrollTo(m_catalogue->index(rows - 1, CatalogueModel::TitleColumn));
    }
}

bool EngineListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Delete acts when the key is let go, while the moves below act on the press, so a held
    // Ctrl+Up goes on moving the row as the key repeats. Returning true keeps the event from the
    // list.
    if (event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    // Ctrl+Up and Ctrl+Down move the selected row as the buttons beside the list do.
    if (event->type() == QEvent::KeyPress && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        moveSelected(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The list selects single whole rows, so there is at most one entry and the first is the selected
// row.
int EngineListPage::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

int EngineListPage::requireSelectedRow()
{
    const int row = selectedRow();
    if (row < 0) {
        m_services.tell(UserMessage::lookedUp(language::kNoEntrySelected), window());
    }
    return row;
}

void EngineListPage::editSelected()
{
    if (const int row = requireSelectedRow(); row >= 0) {
        emit editRequested(QString::fromStdString(m_catalogue->engine(row).title));
    }
}

void EngineListPage::deleteSelected()
{
    if (const int row = requireSelectedRow(); row >= 0) {
        m_catalogue->removeEngine(row);
    }
}

// Without a selection nothing happens and nothing is told, unlike the edit and delete commands.
// The label is set here directly, since otherwise only reload() refreshes it.
void EngineListPage::makeSelectedStandard()
{
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    m_standardTitle->setText(QString::fromStdString(m_catalogue->engine(row).title));
    m_catalogue->makeStandard(row);
}

// Each move is written at once, with the switches made before it.
void EngineListPage::moveSelected(int offset)
{
    const int from = selectedRow();
    const int to = from + offset;
    // The selection needs its own check: with no row selected from is -1, and an offset of 1 would
    // give to = 0, which looks like a valid target. A move beyond either end is dropped without a
    // message or a write.
    if (from < 0 || to < 0 || to >= m_catalogue->rowCount()) {
        return;
    }
    moveRow(from, to);
    writeBack();
}

void EngineListPage::moveRow(int from, int to)
{
    // Qt's moveRows() takes the row before which the moved one is put, counted while it still
    // stands in its old place. Moving row 2 to 3 thus needs destination 4, while moving row 3 to 2
    // needs destination 2. Passing the plain target for a downward move by one would ask for no
    // move at all.
    m_catalogue->moveRows(QModelIndex(), from, 1, QModelIndex(), to > from ? to + 1 : to);
    // The selection follows the engine, so that the next press of the button or key moves the same
    // one further.
    selectRow(to);
}

void EngineListPage::selectRow(int row)
{
    m_list->setCurrentIndex(m_catalogue->index(row, CatalogueModel::TitleColumn));
}

void EngineListPage::createPackage()
{
    const int row = requireSelectedRow();
    if (row < 0) {
        return;
    }
    // The dialog starts in the folder chosen last as long as it still exists, for example not
    // after a removable drive is gone; otherwise it starts in the user's files folder. An empty
    // answer means that the user cancelled.
    const QString folder = m_prompts.targetFolder(window(), m_services.message(language::kChooseFolder),
                                                  m_packageFolder.isEmpty() || !QFileInfo(m_packageFolder).isDir()
                                                      ? platform::userFilesFolder()
                                                      : m_packageFolder);
    if (folder.isEmpty()) {
        return;
    }
    // Kept before the package is made, so the choice is remembered even if making it fails.
    m_packageFolder = folder;
    const std::string dataFolder = m_services.dataFolder();
    const std::string title = m_catalogue->engine(row).title;
    try {
        // The folder is passed with a closing slash, which the dialog's answer may lack. An
        // exception ends in the same kind of message box as a refusal and does not leave the click
        // handler.
        const package::Result result = package::createPackage(dataFolder, title, folder.toStdString() + "/",
                                                              PackagePassword::forDataFolder(dataFolder));
        tellPackageResult(result, QDir(folder).filePath(QString::fromStdString(title) + package::kExtension));
    } catch (const std::exception& error) {
        m_services.tell(UserMessage::fixed(error.what()), window());
    }
}

// The message of a package made names the file, so the user finds it; only a file that is there is named.
void EngineListPage::tellPackageResult(const package::Result& result, const QString& packagePath)
{
    // Success alone is not enough to name the path: if no regular file is found there, the message
    // of the result is shown instead.
    if (result.succeeded && QFileInfo(packagePath).isFile()) {
        const QString text =
            m_services.message(language::kPackageCreated) + QLatin1Char('\n') + QDir::toNativeSeparators(packagePath);
        m_services.tell(UserMessage::fixed(text.toStdString()), window());
        return;
    }
    m_services.tell(result.message, window());
}

// Works on the data folder and leaves the model as it is, so the list shows a new engine only
// after reload(). An exception becomes the message of the result, which is why one tell() serves
// every outcome.
EngineListPage::PackageImport EngineListPage::importPackage(const QString& path, QWidget* owner)
{
    const std::string dataFolder = m_services.dataFolder();
    package::Result result;
    try {
        result = package::importPackage(dataFolder, path.toStdString(), PackagePassword::forDataFolder(dataFolder),
                                        pictures::pngOfPicture);
    } catch (const std::exception& error) {
        result.message = UserMessage::fixed(error.what());
    }
    // With the window hidden the path may come from another process: the box comes to the front on its own.
    m_services.tell(result.message, owner);
    if (result.succeeded) {
        return PackageImport::Imported;
    }
    // A title already in the catalogue is recognised by the key of the message, which does not
    // depend on the language shown.
    return result.message.key == language::kAlreadyPresent.key ? PackageImport::AlreadyPresent : PackageImport::Refused;
}

// The editor offers the engines in the order the list shows them, moves not yet written included.
void EngineListPage::editGroups()
{
    // Titles and engines are collected in one loop and so share their order. The titles are moved
    // into the editor, while the engines stay in this method until exec() has returned.
    std::vector<std::string> titles;
    std::vector<SearchEngine> engines;
    for (int row = 0; row < m_catalogue->rowCount(); ++row) {
        titles.push_back(m_catalogue->engine(row).title);
        engines.push_back(m_catalogue->engine(row));
    }
    const GroupFile file(m_services.dataFolder());
    GroupEditor editor(file.load(), std::move(titles), engines, m_services, window());
    // Cancel leaves the file untouched; OK replaces its groups with the edited ones, and a failed
    // write is told by writeOrTell().
    if (editor.exec() == QDialog::Accepted) {
        m_services.writeOrTell([&file, &editor] { file.save(editor.groups()); });
    }
}

void EngineListPage::openMoreEngines()
{
    m_services.openAndHide(HomeSiteBaseUrl(m_services.programFolder()) + QStringLiteral("ressourcen.html"));
}

} // namespace ts
