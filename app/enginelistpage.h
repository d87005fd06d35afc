#pragma once

#include "app/editorservices.h"

#include <QWidget>

class QLabel;
class QToolButton;
class QTreeView;

namespace ts {

class CatalogueModel;
class ClickLabel;

namespace package {
struct Result;
}

// The list bar of the main window: the engines of the catalogue with their switches, the commands beside them
// and the plugin packages. The list edits the catalogue model; the engine form is asked for through signals.
class EngineListPage final : public QWidget {
    Q_OBJECT

public:
    EngineListPage(EditorServices services, QWidget* parent);

    CatalogueModel& catalogue() const { return *m_catalogue; }
    void setPrompts(EditorPrompts prompts) { m_prompts = std::move(prompts); }
    void applyBuiltinAddresses();

    // Reads the catalogue anew; unwritten switches and moves are dropped.
    void reload();
    // Writes the user's switches and moves, if any; false when the write failed (and was told).
    bool writeBack();
    void scrollToLastRow();
    enum class PackageImport { Refused, Imported, AlreadyPresent };
    // Adds the engine of a plugin package and tells how it went; owner is the window the message belongs to, none
    // when the window is hidden.
    PackageImport importPackage(const QString& path, QWidget* owner);

signals:
    void addRequested();
    void editRequested(const QString& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildList();
    QLayout* buildCommands();
    QLayout* buildFooter();
    void connectCommands();

    // -1 when no row is selected.
    int selectedRow() const;
    // The selected row, or -1 after telling the user that none is.
    int requireSelectedRow();
    void editSelected();
    void deleteSelected();
    void makeSelectedStandard();
    void moveSelected(int offset);
    // Moves a row to another place, without writing: a drag writes once it ends.
    void moveRow(int from, int to);
    void selectRow(int row);
    void createPackage();
    void tellPackageResult(const package::Result& result, const QString& packagePath);
    void openMoreEngines();
    void editGroups();

    EditorServices m_services;
    EditorPrompts m_prompts;
    CatalogueModel* m_catalogue = nullptr;
    QTreeView* m_list = nullptr;
    QLabel* m_standardTitle = nullptr;
    QToolButton* m_add = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_delete = nullptr;
    QToolButton* m_makeStandard = nullptr;
    QToolButton* m_moveUp = nullptr;
    QToolButton* m_moveDown = nullptr;
    ClickLabel* m_groups = nullptr;
    ClickLabel* m_createPackage = nullptr;
    ClickLabel* m_moreEngines = nullptr;
    // Where the folder dialog for packages starts: the folder chosen last, the home folder at first.
    QString m_packageFolder;
};

} // namespace ts
