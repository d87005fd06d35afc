// The catalogue editor of the main window: the list bar's commands, the engine form, pictures, plugin packages,
// the OpenSearch import, and the update check with the patch start.
#include "app/builtinsettings.h"
#include "app/clicklabel.h"
#include "app/collapsiblebar.h"
#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/settingspage.h"
#include "catalogue/cataloguefile.h"
#include "catalogue/enginepictures.h"
#include "catalogue/opensearchimport.h"
#include "catalogue/packagepassword.h"
#include "catalogue/plugindirectory.h"
#include "catalogue/pluginpackage.h"
#include "catalogue/standardengine.h"
#include "catalogue/titlefilter.h"
#include "common/fileownership.h"
#include "common/textcodec.h"
#include "common/writeerror.h"
#include "language/messagekeys.h"
#include "platform/runandwait.h"
#include "platform/tempworkfolder.h"
#include "version/fileversion.h"
#include "version/updatecheck.h"
#include "web/pagetext.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace ts {
namespace {

// An item data role, not a column index: img_std_Click reads the coding through it from column 0
// of the row, where it does not show as text.
constexpr int kCodingColumn = Qt::UserRole + 1;
// Stands in for a key the catalogue does not hold. In the picture field it yields a path ending in
// "error", which normally names no file, so the form falls back to the default picture. In the
// address field it stays visible, and confirmUrl asks about it on saving.
constexpr const char* kMissing = "error";
constexpr const char* kDefaultCoding = "ISO 8859-1";
// The existence of this file in the program folder is what makes runPatchIfWaiting act; its
// content is not read there.
constexpr const char* kPatchMarker = "data.dat";
constexpr const char* kPatchProgram = "patch.exe";

QString askPictureFile(QWidget* owner, const QString& startFolder, const QString& filterName)
{
    // The caller supplies only the translated name: "Images" becomes the filter "Images (*.bmp
    // *.png)". A cancelled dialog gives an empty string, which select_Click takes as no choice.
    return QFileDialog::getOpenFileName(owner, QString(), startFolder, filterName + QStringLiteral(" (*.bmp *.png)"));
}

QString askTargetFolder(QWidget* owner, const QString& caption)
{
    return QFileDialog::getExistingDirectory(owner, caption, QStringLiteral("/"));
}

// Builds a small modal dialog on the stack; the widgets have it as their parent and go away with
// it. Cancelling and accepting an empty field both return an empty string, so import_sp_Click
// needs only one check.
QString askPluginAddress(QWidget* owner, const QString& text)
{
    QDialog dialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint);
    dialog.setWindowTitle(QStringLiteral("Tapseek"));
    dialog.setFixedSize(320, 110);
    auto* prompt = new QLabel(text, &dialog);
    // Without this, QLabel would guess the format and could treat a text from the language file as
    // markup.
    prompt->setTextFormat(Qt::PlainText);
    prompt->move(10, 8);
    auto* address = new QLineEdit(&dialog);
    address->setObjectName(QStringLiteral("address"));
    address->setGeometry(10, 30, 300, 21);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setGeometry(10, 55, 300, 30);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    address->setFocus();
    if (owner != nullptr && owner->isVisible()) {
        // Centres the dialog on the window. For the size of 320 by 110 the dialog's own centre is
        // (159, 54), so with the owner's centre at (500, 400) it goes to (341, 346). A hidden
        // owner has no useful position, so placement is then left to the window system.
        dialog.move(owner->geometry().center() - dialog.rect().center());
    }
    return dialog.exec() == QDialog::Accepted ? address->text() : QString();
}

// "[KEY]" in any letter case: the search address is built the same way.
bool holdsSearchKey(const QString& url)
{
    return url.contains(QStringLiteral("[KEY]"), Qt::CaseInsensitive);
}

// The bare "[KEY]" opens the marked text itself as an address, which is meant; anything else that is no web address
// goes to whatever program the desktop has for it.
bool isWebTemplate(const QString& url)
{
    const QString trimmed = url.trimmed();
    return trimmed.compare(QStringLiteral("[KEY]"), Qt::CaseInsensitive) == 0 ||
           trimmed.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
           trimmed.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
}

// Works on UTF-8 bytes and gives the caller its own copy, independent of the temporary made from
// the QString. The parameter does not hide the namespace of the same name, because a lookup before
// "::" ignores variables.
std::string trimmed(const QString& text)
{
    return std::string(text::trimBlanks(text.toStdString()));
}

// A PIC value names a file of the pictures folder; one with folder parts names nothing there.
bool isPlainFileName(const std::string& name)
{
    // Accepts "a.png" and refuses "", ".", ".." and "sub/a.png". Because any slash is refused,
    // absolute paths and climbs such as "../a.png" fail as well. img_delete_Click relies on this
    // before it removes a file.
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

} // namespace

// Replaces the whole set of prompts at once, so every member that the editor calls must be filled
// in. It has to come after connectEditor, which installs the default prompts and would overwrite
// these.
void MainWindow::setEditorPrompts(EditorPrompts prompts)
{
    m_prompts = std::move(prompts);
}

// Installs the default dialogs and joins the widgets to their handlers. The handlers reach dialogs
// for pictures, folders, addresses and questions through m_prompts, so replacing that set changes
// them without new connections.
void MainWindow::connectEditor()
{
    m_prompts = EditorPrompts{askPictureFile, askTargetFolder, askPluginAddress, askYesNo};
    m_packageImporter = [this](const QString& path) {
        importPackage(path);
    };

    connect(img_add_, &QToolButton::clicked, this, [this] { img_add_Click(); });
    connect(img_edit_, &QToolButton::clicked, this, [this] { img_edit_Click(); });
    connect(LIST_, &QTreeWidget::itemDoubleClicked, this, [this] { img_edit_Click(); });
    // Qt sends itemChanged for edits made by code as well as by the user, as long as the item is
    // in the tree. Moving a row does not send it, which is why moveRow sets the flag itself.
    connect(LIST_, &QTreeWidget::itemChanged, this, [this] { m_listChanged = true; });
    connect(img_delete_, &QToolButton::clicked, this, [this] { img_delete_Click(); });
    connect(img_std_, &QToolButton::clicked, this, [this] { img_std_Click(); });
    connect(up_, &QToolButton::clicked, this, [this] { moveRow(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { moveRow(1); });
    connect(titel_, &QLineEdit::textChanged, this, [this] { titel_Change(); });
    connect(save_, &QPushButton::clicked, this, [this] { save_Click(); });
    connect(abort_button_1, &QPushButton::clicked, this, [this] { abort_button_1Click(); });
    connect(select_, &QPushButton::clicked, this, [this] { select_Click(); });
    connect(import_sp_, &QPushButton::clicked, this, [this] { import_sp_Click(); });
    more_search_engine_->setOnClick([this] { more_search_engine_Click(); });
    plugin_create_->setOnClick([this] { plugin_create_Click(); });
    search_label_->setOnClick([this] { search_label_Click(); });
    // The Delete key reaches the list and not the window, so eventFilter has to watch the list to
    // see it.
    LIST_->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, since only a key event may be read as QKeyEvent.
    // Returning true afterwards keeps the list from handling the same key release.
    if (watched == LIST_ && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        img_delete_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns the first selected row, or null with nothing selected; callers must check. The tree owns
// the item, so the pointer must not be kept across a reload of the list or a deletion of the row.
QTreeWidgetItem* MainWindow::selectedRow() const
{
    const QList<QTreeWidgetItem*> rows = LIST_->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

void MainWindow::showUserMessage(const UserMessage& message, QWidget* owner)
{
    showMessage(owner, QString::fromStdString(messageText(message, m_lang.LanguageFilePath())));
}

// ---- list bar ----

void MainWindow::img_add_Click()
{
    tab_3->setCollapsed(false);
}

// Fills the form from the catalogue file, using the list row only for the title. Setting m_editing
// and m_editedTitle is what later makes save_Click rename and update this engine instead of adding
// one.
void MainWindow::img_edit_Click()
{
    const QTreeWidgetItem* row = selectedRow();
    if (row == nullptr) {
        showUserMessage(UserMessage::lookedUp(language::kNoEntrySelected), this);
        return;
    }
    const std::string title = row->text(0).toStdString();
    tab_3->setCollapsed(false);
    titel_->setText(row->text(0));
    m_editedTitle = titel_->text().toStdString();
    m_editing = true;
    const CatalogueFile catalogue(m_values.dataFolder);
    url_->setText(QString::fromStdString(catalogue.readKey(title, CatalogueFile::kUrl).value_or(kMissing)));
    pic_->setText(QString::fromStdString(m_values.picturesFolder +
                                         catalogue.readKey(title, CatalogueFile::kPicture).value_or(kMissing)));
    const QString coding =
        QString::fromStdString(catalogue.readKey(title, CatalogueFile::kCoding).value_or(kDefaultCoding));
    // findText returns -1 for a coding that the box does not offer; the lower bound of 0 then
    // selects the first entry instead of leaving the box empty. MatchFixedString ignores letter
    // case.
    encoding->setCurrentIndex(std::max(0, encoding->findText(coding, Qt::MatchFixedString)));
    // Covers a missing PIC key as well as a picture file that has gone. The default picture's path
    // then differs from the stored one, so saving the form unchanged stores that default as the
    // engine's own picture.
    if (!QFileInfo(pic_->text()).isFile()) {
        pic_->setText(QString::fromStdString(m_values.programFolder) + QStringLiteral("s_img/TS_.png"));
    }
    showPreview(pic_->text());
}

// Removes the engine from the file and the list, and its picture if no other engine uses it. With
// two engines on "a.png", deleting the first keeps the file and deleting the second removes it.
// The picture name must be read before removeEngine takes the entry away.
void MainWindow::img_delete_Click()
{
    QTreeWidgetItem* row = selectedRow();
    if (row == nullptr) {
        showUserMessage(UserMessage::lookedUp(language::kNoEntrySelected), this);
        return;
    }
    const std::string title = row->text(0).toStdString();
    const CatalogueFile catalogue(m_values.dataFolder);
    const std::string picture = catalogue.readKey(title, CatalogueFile::kPicture).value_or(kMissing);
    bool shared = false;
    for (const SearchEngine& engine : catalogue.load()) {
        shared = shared || (engine.title != title && engine.picture == picture);
    }
    // A PIC with folder parts would reach outside the pictures folder; such a file is never deleted.
    if (!shared && isPlainFileName(picture)) {
        std::error_code ignored;
        // The error code form does not throw for a file that is missing or cannot be deleted, so
        // the engine is still removed from the catalogue.
        std::filesystem::remove(m_values.picturesFolder + picture, ignored);
    }
    catalogue.removeEngine(title);
    // Deleting the item also takes it out of the tree. This comes last because the row is the
    // list's view of an entry that the file no longer holds.
    delete row;
}

// Takes title, address and coding from the row itself, without reading the catalogue. Unlike
// editing and deleting, it does nothing and shows no message when no row is selected.
void MainWindow::img_std_Click()
{
    const QTreeWidgetItem* row = selectedRow();
    if (row == nullptr) {
        return;
    }
    std_lab_->setText(row->text(0));
    SearchEngine engine;
    engine.title = row->text(0).toStdString();
    engine.url = row->text(1).toStdString();
    engine.coding = row->data(0, kCodingColumn).toString().toStdString();
    setStandardEngine(m_values.dataFolder, engine);
}

void MainWindow::moveRow(int offset)
{
    QTreeWidgetItem* row = selectedRow();
    if (row == nullptr) {
        return;
    }
    const int from = LIST_->indexOfTopLevelItem(row);
    const int to = from + offset;
    // Stops at both ends: the first row with offset -1 gives -1, and the last of three rows with
    // offset 1 gives 3, so neither moves.
    if (to < 0 || to >= LIST_->topLevelItemCount()) {
        return;
    }
    // Taking the row out hands its ownership to this method until it is inserted again. The target
    // index needs no correction: with three rows, moving row 1 down takes it out, leaving two, and
    // inserting at 2 appends it.
    LIST_->takeTopLevelItem(from);
    LIST_->insertTopLevelItem(to, row);
    // The row lost its selection when it left the tree. Restoring it lets repeated clicks on the
    // arrows move the same engine further.
    LIST_->setCurrentItem(row);
    row->setSelected(true);
    m_listChanged = true;
    WriteBackList();
}

void MainWindow::more_search_engine_Click()
{
    openAndHide(HomeSiteBaseUrl(m_values.programFolder) + QStringLiteral("ressourcen.html"));
}

// ---- engine form ----

void MainWindow::titel_Change()
{
    const QString text = titel_->text();
    const QString filtered = QString::fromStdString(filterTitle(text.toStdString()));
    if (filtered != text) {
        // setText sends textChanged and so runs this method again; that inner run stops at the
        // comparison once the filter has nothing left to change. Skipping setText for unchanged
        // text also leaves the cursor where the user is typing.
        titel_->setText(filtered);
        titel_->setCursorPosition(static_cast<int>(filtered.size()));
    }
}

// Checks everything first, then stores the picture, writes the list back, renames, and writes the
// keys. Each refusal returns with the form still filled, so the user can correct it and save
// again.
void MainWindow::save_Click()
{
    const std::string picturePath = pic_->text().toStdString();
    const std::string title = trimmed(titel_->text());
    if (trimmed(pic_->text()).empty() || title.empty() || trimmed(url_->text()).empty() ||
        !QFileInfo(pic_->text()).isFile()) {
        showUserMessage(UserMessage::lookedUp(language::kFieldsMissing), this);
        return;
    }
    if (!confirmUrl()) {
        return;
    }
    const CatalogueFile catalogue(m_values.dataFolder);
    // Only a rename to another engine's title is refused; the edited engine may change its letter case.
    const bool ownTitle = m_editing && text::equalsNoCase(title, m_editedTitle);
    if (!ownTitle && catalogue.titleExists(title)) {
        showUserMessage(UserMessage::lookedUp(language::kAlreadyPresent, title), this);
        return;
    }
    // Read under the old title, before the rename. For a new engine it stays empty, and the
    // comparison below is then with the bare folder path, which no picture file equals, so a
    // picture is always stored.
    const std::string oldPicture =
        m_editing ? catalogue.readKey(m_editedTitle, CatalogueFile::kPicture).value_or(kMissing) : std::string();
    std::vector<std::pair<std::string, std::string>> keys;
    // The picture is stored before anything of the catalogue changes, so a picture that fails leaves it alone.
    if (picturePath != m_values.picturesFolder + oldPicture) {
        if (!pictures::canStorePicture(picturePath, m_values.picturesFolder)) {
            showUserMessage(UserMessage::lookedUp(language::kPictureFormatUnsupported), this);
            return;
        }
        try {
            keys.emplace_back(CatalogueFile::kPicture,
                              pictures::storePicture(picturePath, title, m_values.picturesFolder));
        } catch (const pictures::PictureError& error) {
            showUserMessage(error.message(), this);
            return;
        } catch (const std::exception& error) {
            showMessage(this, QString::fromUtf8(error.what()));
            return;
        }
    }
    // Switches and moves in the list go in first: the list is loaded anew from the file below.
    WriteBackList();
    // The rename comes before writeEngine so that the keys go to the existing entry under its new
    // title, not to a second one beside it.
    if (m_editing) {
        catalogue.renameEngine(m_editedTitle, title);
    }
    keys.emplace_back(CatalogueFile::kUrl, url_->text().toStdString());
    keys.emplace_back(CatalogueFile::kCoding, encoding->currentText().toStdString());
    // Written for edits too, so saving an engine sets its status to "1" whatever it was before.
    keys.emplace_back(CatalogueFile::kStatus, "1");
    catalogue.writeEngine(title, keys);
    m_editing = false;
    m_editedTitle.clear();
    loadPage();
    // Closes the form the same way as the abort button. It must follow storePicture, because it
    // releases the work folder that an imported icon may still have to be read from.
    abort_button_1Click();
}

// What the user types is theirs to keep, but two slips are asked about: an address that is not a web page, and one
// without "[KEY]", which opens its page without the search text (a bookmark may be meant).
bool MainWindow::confirmUrl()
{
    const QString url = url_->text();
    // Asks up to two questions, and a no to either stops the saving. The bare "[KEY]" passes both
    // tests unasked, "notes [KEY]" brings only the first question, and "notes" brings both.
    if (!isWebTemplate(url) &&
        !m_prompts.confirm(this, message(language::kUrlNotWeb.key, language::kUrlNotWeb.builtIn))) {
        return false;
    }
    return holdsSearchKey(url) ||
           m_prompts.confirm(this, message(language::kUrlWithoutKey.key, language::kUrlWithoutKey.builtIn));
}

// Empties the form and leaves edit mode, then opens the list bar at its last row. It serves the
// abort button and the end of a successful save alike.
void MainWindow::abort_button_1Click()
{
    titel_->clear();
    url_->clear();
    pic_->clear();
    new_pic_->clear();
    dropImportIcon();
    m_editing = false;
    m_editedTitle.clear();
    tab_2->setCollapsed(false);
    if (LIST_->topLevelItemCount() > 0) {
        LIST_->scrollToItem(LIST_->topLevelItem(LIST_->topLevelItemCount() - 1));
    }
}

void MainWindow::dropImportIcon()
{
    // Held as a member because the picture field may name a file in this folder from the import
    // until the form is saved or aborted.
    m_importWork.reset();
}

void MainWindow::select_Click()
{
    const QString path = m_prompts.pictureFile(this, QString::fromStdString(m_values.picturesFolder),
                                               message(language::kPictureFilter.key, language::kPictureFilter.builtIn));
    if (path.isEmpty()) {
        return;
    }
    // A refused picture leaves the field and preview as they were. An accepted one is only named
    // in the form here; save_Click does the copying into the pictures folder.
    if (const auto refusal = pictures::checkChosenPicture(path.toStdString())) {
        showUserMessage(*refusal, this);
        return;
    }
    pic_->setText(path);
    showPreview(path);
}

// Qt reads the format from the content, so a picture named after another format still shows.
void MainWindow::showPreview(const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull()) {
        new_pic_->clear();
        return;
    }
    // Fits the picture inside the label without distortion: 200 by 100 pixels in a 50 by 50 label
    // become 50 by 25.
    new_pic_->setPixmap(picture.scaled(new_pic_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- plugin packages ----

void MainWindow::plugin_create_Click()
{
    const QTreeWidgetItem* row = selectedRow();
    if (row == nullptr) {
        showUserMessage(UserMessage::lookedUp(language::kNoEntrySelected), this);
        return;
    }
    // The row pointer is used again after this dialog, so the list must not be reloaded while a
    // folder prompt is open.
    const QString folder =
        m_prompts.targetFolder(this, message(language::kChooseFolder.key, language::kChooseFolder.builtIn));
    if (folder.isEmpty()) {
        return;
    }
    try {
        const package::Result result =
            package::createPackage(m_values.dataFolder, row->text(0).toStdString(), folder.toStdString() + "/",
                                   PackagePassword::forDataFolder(m_values.dataFolder));
        showUserMessage(result.message, this);
    } catch (const std::exception& error) {
        showMessage(this, QString::fromUtf8(error.what()));
    }
}

// Hides the window before the package is read. It comes back with the list bar open if the engine
// was added or its title was already present; after any other failure it stays hidden.
void MainWindow::importPackage(const QString& path)
{
    if (isVisible()) {
        hide();
    }
    package::Result result;
    try {
        result = package::importPackage(m_values.dataFolder, path.toStdString(),
                                        PackagePassword::forDataFolder(m_values.dataFolder), pictures::pngOfPicture);
    } catch (const std::exception& error) {
        result.message = UserMessage::fixed(error.what());
    }
    // The window is hidden and the path may come from another process: the box comes to the front on its own.
    showUserMessage(result.message, nullptr);
    if (result.succeeded || result.message.key == language::kAlreadyPresent.key) {
        showWithBar(tab_2);
    }
}

// ---- OpenSearch import ----

void MainWindow::import_sp_Click()
{
    const QString address =
        m_prompts.pluginAddress(this, message(language::kEnterPluginUrl.key, language::kEnterPluginUrl.builtIn));
    if (address.isEmpty()) {
        return;
    }
    // Local at first, so a run that brings no picture drops its folder on return and does not
    // disturb an icon from an earlier import.
    std::unique_ptr<platform::TempWorkFolder> work;
    try {
        work = std::make_unique<platform::TempWorkFolder>();
    } catch (const std::system_error& error) {
        showMessage(this, QString::fromUtf8(error.what()));
        return;
    }
    const OpenSearchImport imported = importOpenSearch(address, work->file("ts.ico"));
    if (imported.title) {
        // This passes through titel_Change, so an imported title is filtered just like a typed
        // one.
        titel_->setText(QString::fromStdString(*imported.title));
    }
    if (imported.url) {
        url_->setText(QString::fromStdString(*imported.url));
    }
    if (imported.picturePath) {
        // Moving the pointer keeps the same folder object alive, so the path in
        // imported.picturePath stays usable. An earlier import's folder is released here, and the
        // next line replaces the field that may have named a file in it.
        m_importWork = std::move(work);
        pic_->setText(QString::fromStdString(*imported.picturePath));
        showPreview(pic_->text());
    }
    // Shown after the fields are filled, so partial results are already visible behind the
    // messages.
    for (const UserMessage& each : imported.messages) {
        showUserMessage(each, this);
    }
}

void MainWindow::search_label_Click()
{
    openAndHide(QString::fromStdString(pluginDirectoryUrl(m_values.programFolder)));
}

// ---- update check and patch start ----

void MainWindow::check_version_Click()
{
    const std::string page = downloadPageUrl(HomeSiteBaseUrl(m_values.programFolder).toStdString());
    const HttpText fetched = HttpGetText(QString::fromStdString(page));
    if (fetched.cancelled) {
        return;
    }
    // An empty optional means that no connection was made, which keeps that case apart from a page
    // that arrived with empty text.
    const UpdateCheckResult result =
        evaluateUpdateCheck(fetched.connected ? std::optional<std::string>(fetched.text.toStdString()) : std::nullopt,
                            fileVersionText(m_values.executablePath.toStdString()));
    if (!result.fetched) {
        showUserMessage(UserMessage::lookedUp(language::kFetchFailed), this);
        return;
    }
    m_settingsPage->showOfferedVersion(QString::fromStdString(result.offered), result.newerOffered);
}

void MainWindow::go_update_Click()
{
    openAndHide(QString::fromStdString(downloadPageUrl(HomeSiteBaseUrl(m_values.programFolder).toStdString())));
}

// The patch runs unasked at every start, so it must not be something that any program could have put there: the
// folder and both files must be beyond the reach of everyone but root and the user. Its result is not looked at,
// and a missing patch.exe fails quietly in runAndWait; the start goes on in every case.
bool MainWindow::runPatchIfWaiting()
{
    const std::string folder = m_values.programFolder;
    const std::string marker = folder + kPatchMarker;
    const std::string program = folder + kPatchProgram;
    if (!QFileInfo::exists(QString::fromStdString(marker))) {
        return true;
    }
    const uid_t user = ::getuid();
    std::error_code ignored;
    // symlink_status looks at the name itself, so even a link to nowhere counts as present. A
    // status that cannot be read is not not_found either, so the program is then checked rather
    // than skipped.
    const bool programThere =
        std::filesystem::symlink_status(program, ignored).type() != std::filesystem::file_type::not_found;
    // The folder counts as well as the files, since whoever can write to a folder can replace what
    // is in it. An absent program is left out of the check and goes on to runAndWait.
    if (!isChangeableOnlyBy(folder, user) || !isChangeableOnlyBy(marker, user) ||
        (programThere && !isChangeableOnlyBy(program, user))) {
        return false;
    }
    platform::runAndWait(QString::fromStdString(program));
    return true;
}

} // namespace ts
