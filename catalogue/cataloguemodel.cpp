/*
 * Presents the catalogue file as a two-column table and carries changes back to it. load() fills
 * two parallel vectors, engines and icons, which share their row index and must be changed
 * together. Moves and check marks alter only memory and set m_changed until writeBack() merges
 * them into the file; removing and storing write the file directly. Each structural change is
 * bracketed by the begin and end calls of QAbstractItemModel, so that attached views stay in step.
 */
#include "catalogue/cataloguemodel.h"

#include "catalogue/listchanges.h"
#include "catalogue/standardengine.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ts {
namespace {

QString qt(const std::optional<std::string>& text)
{
    return QString::fromStdString(text.value_or(std::string()));
}

// A PIC value names a file of the pictures folder; one with folder parts names nothing there.
bool isPlainFileName(const std::string& name)
{
    // "g.png" passes; "", "..", "a/b.png" and "../g.png" do not. Both loading an icon and deleting
    // a picture depend on this test, since each simply appends the name to the pictures folder.
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

} // namespace

CatalogueModel::CatalogueModel(QObject* parent) : QAbstractTableModel(parent) {}

void CatalogueModel::setFolders(const std::string& dataFolder, const std::string& picturesFolder)
{
    m_dataFolder = dataFolder;
    m_picturesFolder = picturesFolder;
}

void CatalogueModel::load()
{
    beginResetModel();
    m_engines = CatalogueFile(m_dataFolder).load();
    // Sized along with the engines, so that every row has an entry; a row whose picture is missing
    // or has folder parts keeps a null icon.
    m_pictures.assign(m_engines.size(), QIcon());
    for (std::size_t row = 0; row < m_engines.size(); ++row) {
        // value_or returns a temporary here; binding it to a const reference keeps it alive for
        // the whole loop pass.
        const std::string& picture = m_engines[row].picture.value_or(std::string());
        if (isPlainFileName(picture)) {
            m_pictures[row] = QIcon(QString::fromStdString(m_picturesFolder + picture));
        }
    }
    m_standardTitle = QString::fromStdString(standardEngineTitle(m_dataFolder));
    m_changed = false;
    endResetModel();
}

// Into the catalogue as the file holds it now: whatever the file gained since the list was loaded stays.
void CatalogueModel::writeBack()
{
    if (!m_changed) {
        return;
    }
    // Only titles and switches are handed on, in row order. URL, picture, coding and keywords come
    // from the file as loaded below, not from the rows.
    std::vector<ListedEngine> listed;
    for (const SearchEngine& engine : m_engines) {
        listed.push_back({engine.title, engine.enabled});
    }
    const CatalogueFile catalogue(m_dataFolder);
    catalogue.writeBack(applyListChanges(catalogue.load(), listed));
    // Reached only when the write did not throw. The rows are not reloaded, so engines the file
    // gained meanwhile show up with the next load().
    m_changed = false;
}

int CatalogueModel::rowOfTitle(std::string_view title) const
{
    // Both sides are trimmed, so " Google" finds the row "Google"; the first match wins.
    const std::string wanted = CatalogueFile::sectionTitle(title);
    for (std::size_t row = 0; row < m_engines.size(); ++row) {
        if (CatalogueFile::sectionTitle(m_engines[row].title) == wanted) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

// The picture is looked up in the file, not in the row: the file is what the other engines show.
void CatalogueModel::removeEngine(int row)
{
    const CatalogueFile catalogue(m_dataFolder);
    // A reference into m_engines, valid only until the erase below; everything that needs the
    // title has to come before that.
    const std::string& title = engine(row).title;
    const std::string picture = catalogue.readKey(title, CatalogueFile::kPicture).value_or("error");
    bool shared = false;
    for (const SearchEngine& other : catalogue.load()) {
        // An engine without a PIC holds nullopt, which equals no string, so it never counts as
        // sharing the picture.
        shared = shared || (other.title != title && other.picture == picture);
    }
    // A PIC with folder parts would reach outside the pictures folder; such a file is never deleted.
    if (!shared && isPlainFileName(picture)) {
        // A picture that is already gone or cannot be deleted must not stop the engine from being
        // removed.
        std::error_code ignored;
        std::filesystem::remove(m_picturesFolder + picture, ignored);
    }
    // The file comes before the rows: if this write throws, the list still shows the engine.
    catalogue.removeEngine(title);
    beginRemoveRows(QModelIndex(), row, row);
    m_engines.erase(m_engines.begin() + row);
    m_pictures.erase(m_pictures.begin() + row);
    endRemoveRows();
}

void CatalogueModel::storeEngine(std::string_view previousTitle, std::string_view title,
                                 const std::vector<std::pair<std::string, std::string>>& keys)
{
    const CatalogueFile catalogue(m_dataFolder);
    // The rename has to come first: writeEngine then finds the section under its new title and
    // fills it in place, where it would otherwise add a second one at the end. If the old title is
    // no longer in the file, the rename does nothing and the engine is added as new.
    if (!previousTitle.empty()) {
        catalogue.renameEngine(previousTitle, title);
    }
    catalogue.writeEngine(title, keys);
    // This also drops unwritten moves and check marks, so call writeBack() beforehand if they are
    // to be kept.
    load();
}

void CatalogueModel::makeStandard(int row)
{
    // The title changes only after the settings were stored, so an exception leaves the old one on
    // show.
    setStandardEngine(m_dataFolder, engine(row));
    m_standardTitle = QString::fromStdString(engine(row).title);
}

int CatalogueModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows: any valid parent is a cell and gets 0, here and in columnCount.
    return parent.isValid() ? 0 : static_cast<int>(m_engines.size());
}

int CatalogueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CatalogueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const SearchEngine& shown = engine(index.row());
    // The model's own roles are answered before the column is looked at, so an index in either
    // column gives the URL, coding and picture name of its row.
    switch (role) {
    case UrlRole:
        return qt(shown.url);
    case CodingRole:
        return qt(shown.coding);
    case PictureFileRole:
        return qt(shown.picture);
    default:
        break;
    }
    if (index.column() == UrlColumn) {
        return role == Qt::DisplayRole ? qt(shown.url) : QVariant();
    }
    return titleData(index.row(), role);
}

QVariant CatalogueModel::titleData(int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(engine(row).title);
    case Qt::CheckStateRole:
        return engine(row).enabled ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        return m_pictures.at(static_cast<std::size_t>(row));
    default:
        return {};
    }
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return section == TitleColumn ? QStringLiteral("Name") : QStringLiteral("URL");
}

Qt::ItemFlags CatalogueModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the title column offers a check box, matching setData, which refuses every other
    // column.
    return index.column() == TitleColumn ? shown | Qt::ItemIsUserCheckable : shown;
}

bool CatalogueModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != TitleColumn || role != Qt::CheckStateRole) {
        return false;
    }
    // Only Checked switches the engine on; a partially checked value counts as off.
    const bool enabled = value.toInt() == Qt::Checked;
    m_engines.at(static_cast<std::size_t>(index.row())).enabled = enabled;
    m_changed = true;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

bool CatalogueModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                              const QModelIndex& destinationParent, int destinationChild)
{
    const int rows = rowCount();
    // The destination counts rows as they stand before the move. For rows 2 and 3 (sourceRow 2,
    // count 2) the destinations 2, 3 and 4 would change nothing, and beginMoveRows refuses them,
    // so they are turned away here before any signal goes out.
    if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || sourceRow < 0 ||
        sourceRow + count > rows || destinationChild < 0 || destinationChild > rows ||
        (destinationChild >= sourceRow && destinationChild <= sourceRow + count)) {
        return false;
    }
    beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destinationChild);
    // Each move is one rotation of the range between source and destination. In A B C D E, moving
    // row 3 to 1 rotates D in front of B and C; moving rows 1 and 2 to 4 rotates them behind D,
    // right before E. Both give A D B C E.
    const auto move = [&](auto& items) {
        const auto first = items.begin() + sourceRow;
        const auto last = first + count;
        if (destinationChild < sourceRow) {
            std::rotate(items.begin() + destinationChild, first, last);
        } else {
            std::rotate(first, last, items.begin() + destinationChild);
        }
    };
    // The same rotation for both vectors keeps each icon with its engine.
    move(m_engines);
    move(m_pictures);
    m_changed = true;
    endMoveRows();
    return true;
}

} // namespace ts
