#pragma once

#include "app/editorservices.h"
#include "catalogue/groupfile.h"

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ts {

// The groups of engines, made, renamed, reordered, filled and deleted in one dialog. Nothing is stored here: the
// caller saves groups() once the dialog was accepted, which it is only when every group has a name of its own and
// no keyword names two things.
class GroupEditor final : public QDialog {
    Q_OBJECT

public:
    GroupEditor(std::vector<EngineGroup> groups, std::vector<std::string> engineTitles,
                const std::vector<SearchEngine>& catalogue, EditorServices services, QWidget* owner);

    const std::vector<EngineGroup>& groups() const { return m_groups; }

    void accept() override;

private:
    void buildControls();
    void showGroup(int row);
    // What the right side shows goes back into the group it shows.
    void keepShownGroup();
    void addGroup();
    void deleteGroup();
    void moveGroup(int offset);
    bool refuse(const UserMessage& message, QWidget* field);

    std::vector<EngineGroup> m_groups;
    std::vector<std::string> m_engineTitles; // in catalogue order
    std::vector<SearchEngine> m_catalogue;
    EditorServices m_services;
    int m_shown = -1;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QListWidget* m_members = nullptr;
    QLineEdit* m_keywords = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};

} // namespace ts
