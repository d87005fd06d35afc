/*
 * Runs the form in which one search engine is entered or changed, and hands the result to the
 * engine store. editEngine fills the fields from the catalogue and remembers the title being
 * edited; while none is remembered, a save is for a new engine. save makes its checks first, then
 * stores the picture, then the catalogue entry, and at last announces the change and empties the
 * form. A directory import just fills fields for a later save, while a browser import stores at
 * once. setLanguage has to run before an engine is loaded or the form cleared, because both select
 * an entry of the coding list it fills.
 */
#include "app/engineformpage.h"

#include "app/browserengineimport.h"
#include "app/pagestyle.h"
#include "app/picturefield.h"
#include "catalogue/cataloguefile.h"
#include "catalogue/cataloguemodel.h"
#include "catalogue/enginekeywords.h"
#include "catalogue/enginepictures.h"
#include "catalogue/groupfile.h"
#include "catalogue/opensearchimport.h"
#include "catalogue/plugindirectory.h"
#include "catalogue/titlefilter.h"
#include "common/textcodec.h"
#include "platform/tempworkfolder.h"
#include "quicksearch/searchurl.h"
#include "widgets/clicklabel.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <system_error>

namespace ts {
namespace {

// The controls of the page, each under the name the language files address it by.
constexpr DesignControl kPage{"tab_3_frame", ""};
constexpr DesignControl kTitleCaption{"titel_lab", "Titel:"};
constexpr DesignControl kTitle{"titel_", ""};
constexpr DesignControl kUrlCaption{"url_lab", "URL:"};
constexpr DesignControl kUrl{"url_", ""};
constexpr DesignControl kPictureCaption{"pic_lab", "Bild:"};
constexpr DesignControl kPicturePath{"pic_", ""};
constexpr DesignControl kPreview{"new_pic_", ""};
constexpr DesignControl kChoosePicture{"select_", "Bild wählen"};
constexpr DesignControl kCodingCaption{"encoding_lab", "Encoding:"};
constexpr DesignControl kCoding{"encoding", ""};
constexpr DesignControl kKeyNote{"key_lab", "[KEY] = Platzhalter"};
constexpr DesignControl kKeywordsCaption{"keyword_lab", "Stichwörter:"};
constexpr DesignControl kKeywords{"keyword_", "Kurze Wörter, mit denen das Suchfenster diese Suchmaschine wählt, durch "
                                              "Leerzeichen getrennt: „w Kaffee“ im Textfeld sucht Kaffee mit der "
                                              "Suchmaschine des Stichworts „w“"};
constexpr DesignControl kSave{"save_", "Speichern"};
constexpr DesignControl kCancel{"abort_button_1", "Abbruch"};
constexpr DesignControl kImport{"import_sp_", "Import aus dem\r\nOpenSearch-Verzeichnis"};
constexpr DesignControl kBrowserImport{"browser_import_", "Aus Browser übernehmen…"};
constexpr DesignControl kOpenDirectory{"search_label_", "OpenSearch-Verzeichnis öffnen"};
constexpr DesignControl kHelp{"help_3_",
                              "Titel: ein Name für die Suchmaschine\r\nURL: die Adresse der Ergebnisseite, der "
                              "Suchtext durch [KEY] ersetzt\r\nEncoding: die Kodierung des Suchtexts\r\n"
                              "Bild: ein Bild von 18 x 18 Pixeln"};

// The first row serves language 0, the second the others. Both rows need the same order, since
// kNewEngineCoding picks UTF-8 by its position.
const char* const kCodingNames[2][3] = {{"ISO 8859-1", "UTF-8", "Ohne"}, {"ISO 8859-1", "UTF-8", "None"}};
// A new engine starts at UTF-8: it loses no character, and nearly every site takes it today. A stored engine
// without a coding still means ISO 8859-1.
constexpr int kNewEngineCoding = 1;
constexpr const char* kStoredCodingDefault = "ISO 8859-1";
// Takes the place of an address or picture name that the catalogue does not have. As a picture it
// makes a path where no file is expected, which leads editEngine to the program's picture.
constexpr const char* kMissing = "error";
constexpr int kPictureSize = 18;
constexpr int kTitleFieldWidth = 300;
constexpr int kCodingFieldWidth = 120;
constexpr int kFormButtonWidth = 75;

QLineEdit* lineEdit(const DesignControl& control, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(control.objectName());
    return edit;
}

QPushButton* pushButton(const DesignControl& control, QWidget* parent)
{
    auto* button = new QPushButton(control.designText(), parent);
    button->setObjectName(control.objectName());
    return button;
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
    // Blanks around the address do not count, and passing either of the two tests is enough.
    const std::string trimmed = url.trimmed().toStdString();
    return search::isDirectAddressTemplate(trimmed) || search::isWebAddress(trimmed);
}

// What the picture dialog offers: the raster formats a plugin package may carry, told by their content. Save
// stores each as PNG.
bool isOfferedPicture(const QString& path)
{
    QImageReader reader(path);
    // Without this the file's ending would have a say. A text file named a.png yields none of the
    // formats below and is refused.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    for (const char* offered : {"png", "bmp", "ico", "gif", "jpeg", "jpg"}) {
        if (format == offered) {
            // A known format is not enough; the reader must also find the picture readable.
            return reader.canRead();
        }
    }
    return false;
}

std::string trimmed(const QString& text)
{
    return std::string(text::trimBlanks(text.toStdString()));
}

} // namespace

// The store is built from the members, because the services parameter has been moved from by then.
// m_catalogue and m_services must therefore be declared before m_store.
EngineFormPage::EngineFormPage(CatalogueModel& catalogue, EditorServices services, QWidget* parent)
    : QWidget(parent), m_catalogue(catalogue), m_services(std::move(services)), m_store(m_catalogue, m_services)
{
    pagestyle::setUpPage(*this, kPage);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 4, 8, 8);
    grid->setColumnStretch(1, 1);
    buildFields(*grid);
    // Row 5 holds no control; it is the gap between the fields and the commands.
    grid->setRowMinimumHeight(5, 12);
    // The commands line up with the fields above them.
    grid->addLayout(buildCommands(), 6, 1, 1, 2);
    // The empty last row takes the spare height, so the form stays together at the top.
    grid->setRowStretch(7, 1);
    connectControls();
}

EngineFormPage::~EngineFormPage() = default;

void EngineFormPage::buildFields(QGridLayout& grid)
{
    m_title = lineEdit(kTitle, this);
    m_title->setMinimumWidth(kTitleFieldWidth);
    m_url = lineEdit(kUrl, this);
    m_keywords = lineEdit(kKeywords, this);
    m_keywords->setToolTip(kKeywords.designText());
    m_picturePath = lineEdit(kPicturePath, this);
    // The path changes through the picture dialog or an import, not by typing, so selectPicture
    // can check a file before it is shown.
    m_picturePath->setReadOnly(true);
    m_preview = pagestyle::label(kPreview, this);
    m_preview->setFixedSize(kPictureSize, kPictureSize);
    // The picture field works on these two widgets by reference, so it is made after them.
    m_picture = std::make_unique<PictureField>(*m_picturePath, *m_preview);
    m_choosePicture = pushButton(kChoosePicture, this);
    m_coding = new QComboBox(this);
    m_coding->setObjectName(kCoding.objectName());
    m_coding->setMinimumWidth(kCodingFieldWidth);
    m_help = pagestyle::label({kHelp.name, ""}, this); // a picture with the text as its hint
    m_help->setToolTip(kHelp.designText());
    m_help->setPixmap(QPixmap(QStringLiteral(":/artwork/help_1"))
                          .scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto* picture = new QHBoxLayout;
    picture->addWidget(m_picturePath, 1);
    picture->addWidget(m_preview);
    picture->addWidget(m_choosePicture);
    auto* coding = new QHBoxLayout;
    coding->addWidget(m_coding);
    coding->addSpacing(6);
    coding->addWidget(pagestyle::label(kKeyNote, this));
    coding->addStretch(1);

    grid.addWidget(pagestyle::label(kTitleCaption, this), 0, 0);
    grid.addWidget(m_title, 0, 1, Qt::AlignLeft);
    grid.addWidget(m_help, 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid.addWidget(pagestyle::label(kUrlCaption, this), 1, 0);
    grid.addWidget(m_url, 1, 1, 1, 2);
    grid.addWidget(pagestyle::label(kPictureCaption, this), 2, 0);
    grid.addLayout(picture, 2, 1, 1, 2);
    grid.addWidget(pagestyle::label(kCodingCaption, this), 3, 0);
    grid.addLayout(coding, 3, 1, 1, 2);
    grid.addWidget(pagestyle::label(kKeywordsCaption, this), 4, 0);
    grid.addWidget(m_keywords, 4, 1, Qt::AlignLeft);
}

// The layout returned has no parent yet; the grid takes ownership when the constructor adds it.
QLayout* EngineFormPage::buildCommands()
{
    m_save = pushButton(kSave, this);
    m_cancel = pushButton(kCancel, this);
    for (QPushButton* button : {m_save, m_cancel}) {
        button->setMinimumWidth(kFormButtonWidth);
    }
    m_import = pushButton(kImport, this);
    m_openDirectory = pagestyle::link(kOpenDirectory, this);
    m_browserImport = pagestyle::link(kBrowserImport, this);
    auto* import = new QVBoxLayout;
    import->addWidget(m_import);
    import->addWidget(m_openDirectory, 0, Qt::AlignLeft);
    // The browsers' engines are stored at once; the directory's fill the form.
    import->addWidget(m_browserImport, 0, Qt::AlignLeft);
    auto* row = new QHBoxLayout;
    row->addWidget(m_save, 0, Qt::AlignTop);
    row->addWidget(m_cancel, 0, Qt::AlignTop);
    row->addStretch(1);
    row->addLayout(import);
    return row;
}

void EngineFormPage::connectControls()
{
    // textChanged also fires when code sets the text, so titles from editEngine and from imports
    // pass the filter as well.
    connect(m_title, &QLineEdit::textChanged, this, [this] { keepAllowedTitle(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_choosePicture, &QPushButton::clicked, this, [this] { selectPicture(); });
    connect(m_import, &QPushButton::clicked, this, [this] { importFromDirectory(); });
    m_openDirectory->setOnClick([this] { openPluginDirectory(); });
    m_browserImport->setOnClick([this] { importFromBrowsers(); });
}

// Refilling the list loses the selected coding, so the choice goes back to UTF-8, also for an
// engine being edited.
void EngineFormPage::setLanguage(int language)
{
    m_coding->clear();
    for (const char* name : kCodingNames[language == 0 ? 0 : 1]) {
        m_coding->addItem(QString::fromUtf8(name));
    }
    m_coding->setCurrentIndex(kNewEngineCoding);
}

void EngineFormPage::applyBuiltinAddresses()
{
    // The link is hidden when there is no directory address to open. The program folder is asked
    // for here, so this must run after the start values are decided.
    m_openDirectory->setVisible(!pluginDirectoryUrl(m_services.programFolder()).empty());
}

void EngineFormPage::editEngine(const QString& title)
{
    m_title->setText(title);
    // Read back from the field and not from the argument, because setText has already run the
    // title through the filter.
    m_editedTitle = m_title->text().toStdString();
    m_editing = true;
    emit editedTitleChanged(QString::fromStdString(m_editedTitle));
    const CatalogueFile catalogue(m_services.dataFolder());
    const std::string stored = title.toStdString();
    m_url->setText(QString::fromStdString(catalogue.readKey(stored, CatalogueFile::kUrl).value_or(kMissing)));
    QString picture = QString::fromStdString(m_services.picturesFolder() +
                                             catalogue.readKey(stored, CatalogueFile::kPicture).value_or(kMissing));
    const QString coding =
        QString::fromStdString(catalogue.readKey(stored, CatalogueFile::kCoding).value_or(kStoredCodingDefault));
    // The search ignores letter case, so "utf-8" finds entry 1. A coding that is not in the list
    // gives -1, which becomes 0, ISO 8859-1.
    m_coding->setCurrentIndex(std::max(0, m_coding->findText(coding, Qt::MatchFixedString)));
    // Parsing and joining is what takeKeywords does on a save too, so the field shows the keywords
    // in the form they are stored in.
    m_keywords->setText(QString::fromStdString(
        keywords::join(keywords::parse(catalogue.readKey(stored, CatalogueFile::kKeywords).value_or(std::string())))));
    // Covers both an engine without a picture key and one whose file has gone.
    if (!QFileInfo(picture).isFile()) {
        picture = QString::fromStdString(m_store.programPicture());
    }
    m_picture->show(picture);
}

// Unlike cancel, this puts the coding back to UTF-8 and does not emit finished.
void EngineFormPage::clear()
{
    emptyFields();
    m_coding->setCurrentIndex(kNewEngineCoding);
}

// The flag and the title change together, before the signal, so a listener that asks back finds no
// engine being edited. The empty title in the signal means the same.
void EngineFormPage::forgetEditedEngine()
{
    m_editing = false;
    m_editedTitle.clear();
    emit editedTitleChanged(QString());
}

void EngineFormPage::keepAllowedTitle()
{
    const QString text = m_title->text();
    const QString filtered = QString::fromStdString(filterTitle(text.toStdString()));
    // setText brings control back here through textChanged. The comparison ends that recursion
    // once the filter has nothing more to remove, and leaves the cursor alone while allowed text
    // is typed.
    if (filtered != text) {
        m_title->setText(filtered);
        m_title->setCursorPosition(static_cast<int>(filtered.size()));
    }
}

// Each step may refuse and leave the form as it is, so the user can correct it and save again. The
// steps up to the keywords write nothing; from the picture on, files change.
void EngineFormPage::save()
{
    const std::string title = trimmed(m_title->text());
    if (!fieldsComplete()) {
        return;
    }
    if (!confirmUrl()) {
        return;
    }
    // The calls below take an empty title as the sign of a new engine.
    const std::string editedTitle = m_editing ? m_editedTitle : std::string();
    if (!m_store.titleFree(title, editedTitle, window())) {
        return;
    }
    // takeKeywords just collects what is to be written. It comes before the picture, so that a
    // keyword already in use does not leave a stored picture behind.
    EngineStore::Keys keywordKeys;
    if (!takeKeywords(editedTitle, keywordKeys)) {
        return;
    }
    EngineStore::Keys keys;
    // The picture is stored before anything of the catalogue changes, so a picture that fails leaves it alone.
    if (!storeChosenPicture(title, keys)) {
        return;
    }
    m_store.store(editedTitle, title, std::move(keys), m_url->text().toStdString(),
                  m_coding->currentText().toStdString(), keywordKeys);
    // The edited engine is forgotten before engineSaved goes out, so listeners that reload the
    // list do not see a title that may have just been replaced. cancel then empties the fields and
    // emits finished.
    forgetEditedEngine();
    emit engineSaved();
    cancel();
}

// The picture may be left out: the popup then shows its default picture.
bool EngineFormPage::fieldsComplete()
{
    // Tells the message, puts the focus where the correction is due and gives false, so that each
    // check can return it directly. The checks run from top to bottom and stop at the first fault.
    const auto refuse = [this](const language::MessageKey& message, QWidget* field) {
        tell(UserMessage::lookedUp(message));
        field->setFocus();
        return false;
    };
    if (trimmed(m_title->text()).empty()) {
        return refuse(language::kTitleMissing, m_title);
    }
    if (trimmed(m_url->text()).empty()) {
        return refuse(language::kUrlMissing, m_url);
    }
    // The file was there when it was chosen or loaded but may have been removed since.
    if (!trimmed(m_picture->path()).empty() && !QFileInfo(m_picture->path()).isFile()) {
        return refuse(language::kPictureFileGone, m_choosePicture);
    }
    return true;
}

// What the user types is theirs to keep, but two slips are asked about: an address that is not a web page, and one
// without "[KEY]", which opens its page without the search text (a bookmark may be meant).
bool EngineFormPage::confirmUrl()
{
    const QString url = m_url->text();
    // A question is asked only when its test fails. A web address with "[key]" asks nothing, a
    // text that fails both tests asks twice, and a no to either stops the save.
    if (!isWebTemplate(url) && !m_prompts.confirm(window(), m_services.message(language::kUrlNotWeb))) {
        return false;
    }
    return holdsSearchKey(url) || m_prompts.confirm(window(), m_services.message(language::kUrlWithoutKey));
}

// A keyword names one engine only, or "w Kaffee" could not tell which is meant. An engine that had keywords and
// has none now keeps an empty key, which reads as none.
bool EngineFormPage::takeKeywords(const std::string& editedTitle, EngineStore::Keys& keys)
{
    const std::vector<std::string> wanted = keywords::parse(m_keywords->text().toStdString());
    const CatalogueFile catalogue(m_services.dataFolder());
    // The groups' keywords count as well: "w Kaffee" could not tell an engine from a group either.
    std::vector<SearchEngine> named = catalogue.load();
    // The groups are recast as engines with just a title and keywords, so that one search covers
    // both kinds.
    for (const EngineGroup& group : GroupFile(m_services.dataFolder()).load()) {
        SearchEngine asEngine;
        asEngine.title = group.title;
        asEngine.keywords = group.keywords;
        named.push_back(std::move(asEngine));
    }
    if (const auto taken = keywords::firstTaken(wanted, editedTitle, named)) {
        tell(UserMessage::fixed(taken->keyword + m_services.message(language::kKeywordTaken).toStdString() + " " +
                                taken->title));
        m_keywords->setFocus();
        return false;
    }
    // "w" in the field writes "w"; an empty field writes an empty key if the engine has one
    // stored; otherwise no key is written. A new engine has no stored entry to look up.
    const bool hadKeywords = !editedTitle.empty() && catalogue.readKey(editedTitle, CatalogueFile::kKeywords);
    if (!wanted.empty() || hadKeywords) {
        keys.emplace_back(CatalogueFile::kKeywords, keywords::join(wanted));
    }
    return true;
}

// Adds the picture key when there is a new picture to store. False means that storing failed and
// the save must stop.
bool EngineFormPage::storeChosenPicture(const std::string& title, EngineStore::Keys& keys)
{
    const std::string chosen = m_picture->path().toStdString();
    const std::string picturesFolder = m_services.picturesFolder();
    const std::string oldPicture =
        m_editing
            ? CatalogueFile(m_services.dataFolder()).readKey(m_editedTitle, CatalogueFile::kPicture).value_or(kMissing)
            : std::string();
    // With the folder "/p/" and the stored name "a.png", a field still showing "/p/a.png" has not
    // changed. That case and an empty field add no key and count as success.
    if (chosen == picturesFolder + oldPicture || trimmed(QString::fromStdString(chosen)).empty()) {
        return true;
    }
    const auto stored = m_store.storePicture(chosen, title, window());
    if (stored) {
        // The key holds what the store returned, not the chosen path; editEngine puts the pictures
        // folder in front of it when it loads the engine.
        keys.emplace_back(CatalogueFile::kPicture, *stored);
    }
    return stored.has_value();
}

// Also the last step of a successful save and of a browser import, so finished means that the form
// is done with, not that the input was dropped.
void EngineFormPage::cancel()
{
    emptyFields();
    emit finished();
}

void EngineFormPage::emptyFields()
{
    m_title->clear();
    m_url->clear();
    m_keywords->clear();
    m_picture->clear();
    // Without this the next save would still be taken as a change to the engine edited last.
    forgetEditedEngine();
}

void EngineFormPage::selectPicture()
{
    const QString path = m_prompts.pictureFile(window(), QString::fromStdString(m_services.picturesFolder()),
                                               m_services.message(language::kPictureFilter));
    if (path.isEmpty()) {
        return;
    }
    // The dialog's filter goes by file names alone, so the content is checked here. On a refusal
    // the picture shown before stays.
    if (!isOfferedPicture(path)) {
        tell(UserMessage::lookedUp(language::kChosenPictureUnsupported));
        return;
    }
    // Nothing is copied yet; the file is read from its own place when the form is saved.
    m_picture->show(path);
}

void EngineFormPage::importFromDirectory()
{
    const QString address = m_prompts.pluginAddress(window(), m_services.message(language::kEnterPluginUrl));
    if (address.isEmpty()) {
        return;
    }
    // Held here during the import and handed to the picture field if a picture arrives; otherwise
    // it is destroyed on return.
    std::unique_ptr<platform::TempWorkFolder> work;
    try {
        // Making the work folder can throw. The user is then told the system's message and the
        // form stays unchanged.
        work = std::make_unique<platform::TempWorkFolder>();
    } catch (const std::system_error& error) {
        tell(UserMessage::fixed(error.what()));
        return;
    }
    // The titles are listed in the order of the links, so the row picked is also the index of the
    // link.
    const auto pick = [this](const std::vector<opensearch::SearchLink>& links) {
        QStringList titles;
        for (const opensearch::SearchLink& link : links) {
            titles << QString::fromStdString(link.title);
        }
        return m_prompts.pickOne(window(), m_services.message(language::kPickSearchDescription), titles);
    };
    const OpenSearchImport imported = importOpenSearch(address, work->file("ts.ico"), pick);
    // Each part may be missing, and a field without a new value keeps its content.
    if (imported.title) {
        m_title->setText(QString::fromStdString(*imported.title));
    }
    if (imported.url) {
        m_url->setText(QString::fromStdString(*imported.url));
    }
    if (imported.coding) {
        const int coding = m_coding->findText(QString::fromStdString(*imported.coding), Qt::MatchFixedString);
        // An unknown coding leaves the choice alone, unlike in editEngine, where it becomes the
        // first entry.
        if (coding >= 0) {
            m_coding->setCurrentIndex(coding);
        }
    }
    if (imported.picturePath) {
        // The picture lies in the work folder until the form is saved, so the folder's ownership
        // goes along with the path.
        m_picture->showImported(std::move(work), QString::fromStdString(*imported.picturePath),
                                QString::fromStdString(imported.pictureOrigin));
    }
    // Told last, when the form already shows what the import brought.
    for (const UserMessage& each : imported.messages) {
        tell(each);
    }
}

// The engines go into the catalogue at once and the list shows them, unless the user has begun an engine in the
// form: that stays for them to go on with.
void EngineFormPage::importFromBrowsers()
{
    const BrowserEngineImport import(m_store, m_services, m_prompts);
    // With no engine taken over there is nothing to announce, and the form stays open as it was.
    if (import.run(QDir::homePath().toStdString() + "/", window()) == 0) {
        return;
    }
    emit engineSaved();
    // A title or an address counts as an engine begun; with both empty the page is closed as after
    // a save.
    if (m_title->text().isEmpty() && m_url->text().isEmpty()) {
        cancel();
    }
}

void EngineFormPage::openPluginDirectory()
{
    // The address is looked up again at each click, so it follows the program folder as it stands
    // then.
    m_services.openAndHide(QString::fromStdString(pluginDirectoryUrl(m_services.programFolder())));
}

void EngineFormPage::tell(const UserMessage& message)
{
    // The owner is the top-level window and not this page, which is just a part of it.
    m_services.tell(message, window());
}

} // namespace ts
