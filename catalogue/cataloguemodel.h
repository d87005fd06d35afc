#pragma once

#include "catalogue/cataloguefile.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ts {

// The engines of se_data.dat in file order, as the engine list shows and changes them. Order and switches are
// changed here and written back in one go (writeBack); removing and storing an engine go to the file at once.
class CatalogueModel final : public QAbstractTableModel {
public:
    enum Column { TitleColumn, UrlColumn, ColumnCount };
    enum Role {
        UrlRole = Qt::UserRole + 1,
        CodingRole,
        PictureFileRole, // the PIC value: a file name in the pictures folder
    };

    explicit CatalogueModel(QObject* parent = nullptr);

    // Both end with a path delimiter; nothing is read before they are known.
    void setFolders(const std::string& dataFolder, const std::string& picturesFolder);

    // Reads the file anew; whatever the rows held unwritten is dropped.
    void load();
    // True once the user switched or moved engines since the last load or write.
    bool hasUnwrittenChanges() const { return m_changed; }
    // Writes order and switches into the catalogue as the file holds it now, and only when they changed. Throws
    // WriteError as the file does; the changes then stay marked, so a later call tries again.
    void writeBack();

    const SearchEngine& engine(int row) const { return m_engines.at(static_cast<std::size_t>(row)); }
    // -1 when no row carries the title (compared as the file compares its sections).
    int rowOfTitle(std::string_view title) const;

    // The engine leaves the file and the list; its picture goes too unless another engine shows it.
    void removeEngine(int row);
    // Stores an engine from the form: a new one at the end of the file, an edited one (previousTitle not empty)
    // in its place under its new title. The keys are written in their order; the list is loaded anew.
    void storeEngine(std::string_view previousTitle, std::string_view title,
                     const std::vector<std::pair<std::string, std::string>>& keys);

    // The engine the standard search uses: a copy of the row's data in the settings, shown by its title.
    QString standardTitle() const { return m_standardTitle; }
    void makeStandard(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

private:
    QVariant titleData(int row, int role) const;

    std::string m_dataFolder;
    std::string m_picturesFolder;
    std::vector<SearchEngine> m_engines;
    std::vector<QIcon> m_pictures; // one per row, read when first drawn
    QString m_standardTitle;
    bool m_changed = false;
};

} // namespace ts
