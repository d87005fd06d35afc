/*
 * Edits a copy of the engine groups in a dialog; the caller fetches the result and saves it after
 * OK. The list's rows and m_groups keep the same order, and m_shown is the row whose values the
 * fields hold. Before another group is shown, keepShownGroup() takes the fields back into
 * m_groups. A method that shifts rows sets m_shown to -1 first, so that the row change it causes
 * cannot store the fields into the wrong group. accept() checks all groups before the dialog
 * closes.
 */
#include "app/groupeditor.h"

#include "catalogue/enginekeywords.h"
#include "common/textcodec.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_set>

namespace ts {
namespace {

// Letter case is ignored, so a member "wiki" ticks the engine "Wiki"; keepShownGroup() then stores
// the catalogue's spelling.
bool holdsMember(const EngineGroup& group, const std::string& title)
{
    return std::any_of(group.members.begin(), group.members.end(),
                       [&title](const std::string& member) { return text::equalsNoCase(member, title); });
}

} // namespace

GroupEditor::GroupEditor(std::vector<EngineGroup> groups, std::vector<std::string> engineTitles,
                         const std::vector<SearchEngine>& catalogue, EditorServices services, QWidget* owner)
    : QDialog(owner), m_groups(std::move(groups)), m_engineTitles(std::move(engineTitles)), m_catalogue(catalogue),
      m_services(std::move(services))
{
    setObjectName(QStringLiteral("group_editor"));
    setWindowTitle(m_services.message(language::kGroupsCaption));
    buildControls();
    for (const EngineGroup& group : m_groups) {
        m_list->addItem(QString::fromStdString(group.title));
    }
    // When the signal arrives, m_shown still names the row being left. Its fields must be kept
    // before showGroup() overwrites them.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        keepShownGroup();
        showGroup(row);
    });
    // textEdited is sent for typing only, not for the setText() in showGroup(), so filling the
    // field does not write to the list.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& name) {
        if (m_shown >= 0) {
            m_list->item(m_shown)->setText(name);
        }
    });
    connect(m_add, &QPushButton::clicked, this, [this] { addGroup(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteGroup(); });
    connect(m_up, &QPushButton::clicked, this, [this] { moveGroup(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveGroup(1); });
    m_list->setCurrentRow(m_groups.empty() ? -1 : 0);
    // With no groups the current row stays -1 and no signal comes, so this call is what empties
    // and disables the fields.
    showGroup(m_list->currentRow());
}

void GroupEditor::buildControls()
{
    const auto button = [this](const char* name, const language::MessageKey& text) {
        auto* made = new QPushButton(m_services.message(text), this);
        made->setObjectName(QString::fromUtf8(name));
        return made;
    };
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromUtf8(name));
        return widget;
    };
    m_list = new QListWidget(this);
    named(m_list, "group_list_");
    m_name = new QLineEdit(this);
    named(m_name, "group_name_");
    m_members = new QListWidget(this);
    named(m_members, "group_members_");
    m_keywords = new QLineEdit(this);
    named(m_keywords, "group_keywords_");
    m_add = button("group_new_", language::kNewGroup);
    m_delete = button("group_delete_", language::kDeleteGroup);
    m_up = button("group_up_", language::kGroupUp);
    m_down = button("group_down_", language::kGroupDown);
    auto* answers = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK runs the accept() of this class, whose checks can keep the dialog open.
    connect(answers, &QDialogButtonBox::accepted, this, &GroupEditor::accept);
    connect(answers, &QDialogButtonBox::rejected, this, &GroupEditor::reject);

    auto* commands = new QVBoxLayout;
    for (QPushButton* each : {m_add, m_delete, m_up, m_down}) {
        commands->addWidget(each);
    }
    commands->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0, 4, 1);
    grid->addLayout(commands, 0, 1, 4, 1);
    grid->addWidget(new QLabel(m_services.message(language::kGroupName), this), 0, 2);
    grid->addWidget(m_name, 0, 3);
    grid->addWidget(new QLabel(m_services.message(language::kGroupKeywords), this), 1, 2);
    grid->addWidget(m_keywords, 1, 3);
    grid->addWidget(new QLabel(m_services.message(language::kGroupMembers), this), 2, 2, 1, 2);
    grid->addWidget(m_members, 3, 2, 1, 2);
    grid->addWidget(answers, 4, 0, 1, 4);
}

void GroupEditor::showGroup(int row)
{
    m_shown = row;
    const bool shown = row >= 0 && static_cast<std::size_t>(row) < m_groups.size();
    // The button for a new group is not among these, since it must work while there is no group at
    // all.
    for (QWidget* each : std::initializer_list<QWidget*>{m_name, m_members, m_keywords, m_delete, m_up, m_down}) {
        each->setEnabled(shown);
    }
    m_members->clear();
    if (!shown) {
        m_name->clear();
        m_keywords->clear();
        return;
    }
    const EngineGroup& group = m_groups[static_cast<std::size_t>(row)];
    m_name->setText(QString::fromStdString(group.title));
    m_keywords->setText(QString::fromStdString(keywords::join(group.keywords)));
    // One item is made for each title, in order: keepShownGroup() relies on item n standing for
    // m_engineTitles[n].
    for (const std::string& title : m_engineTitles) {
        auto* item = new QListWidgetItem(QString::fromStdString(title), m_members);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(holdsMember(group, title) ? Qt::Checked : Qt::Unchecked);
    }
}

// Members the catalogue no longer holds are not shown, and so go once the group is kept.
void GroupEditor::keepShownGroup()
{
    if (m_shown < 0 || static_cast<std::size_t>(m_shown) >= m_groups.size()) {
        return;
    }
    EngineGroup& group = m_groups[static_cast<std::size_t>(m_shown)];
    // A name of blanks only becomes empty here, and accept() refuses it as missing.
    group.title = std::string(text::trimBlanks(m_name->text().toStdString()));
    group.keywords = keywords::parse(m_keywords->text().toStdString());
    group.members.clear();
    for (int row = 0; row < m_members->count(); ++row) {
        if (m_members->item(row)->checkState() == Qt::Checked) {
            group.members.push_back(m_engineTitles.at(static_cast<std::size_t>(row)));
        }
    }
}

void GroupEditor::addGroup()
{
    keepShownGroup();
    // Each new group starts with the same preset name, so two of them left unnamed are refused by
    // accept() as duplicates.
    m_groups.push_back(EngineGroup{m_services.message(language::kNewGroup).toStdString(), {}});
    m_shown = -1; // the new row is shown as it becomes current; nothing is kept from the old one twice
    m_list->addItem(QString::fromStdString(m_groups.back().title));
    m_list->setCurrentRow(m_list->count() - 1);
    m_name->setFocus();
    m_name->selectAll();
}

void GroupEditor::deleteGroup()
{
    const int row = m_shown;
    if (row < 0) {
        return;
    }
    // Taking out the current row makes the list choose another and send its signal. With m_shown
    // still set, the deleted group's fields would be stored into the group that moved up into its
    // place.
    m_shown = -1;
    m_groups.erase(m_groups.begin() + row);
    // takeItem() hands the item over to the caller, who has to delete it.
    delete m_list->takeItem(row);
    // The signal sent during the removal may count rows as they were before it, so the fields are
    // filled again from the final row.
    showGroup(m_list->currentRow());
}

void GroupEditor::moveGroup(int offset)
{
    const int from = m_shown;
    const int to = from + offset;
    if (from < 0 || to < 0 || to >= static_cast<int>(m_groups.size())) {
        return;
    }
    keepShownGroup();
    // The groups trade places, but the list items stay and only trade their texts.
    std::swap(m_groups[static_cast<std::size_t>(from)], m_groups[static_cast<std::size_t>(to)]);
    m_list->item(from)->setText(QString::fromStdString(m_groups[static_cast<std::size_t>(from)].title));
    m_list->item(to)->setText(QString::fromStdString(m_groups[static_cast<std::size_t>(to)].title));
    // Moving group 2 to 1 leaves its neighbour at 2; with m_shown still 2, the row change would
    // store the moved group's fields over that neighbour.
    m_shown = -1;
    m_list->setCurrentRow(to);
}

// A name missing or given twice, or a keyword that names an engine or another group, is refused with the group
// shown, so that the user sees what to change.
void GroupEditor::accept()
{
    keepShownGroup();
    std::unordered_set<std::string> names;
    // Starts with the engines and gains each checked group as if it were one, so a keyword is
    // compared with the engines and all earlier groups. A clash between groups 0 and 2 is thus
    // reported at 2.
    std::vector<SearchEngine> named = m_catalogue;
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        const EngineGroup& group = m_groups[i];
        const auto show = [this, i] {
            // The row change runs the slot set up in the constructor, which fills the fields, so
            // refuse() puts the caret into the right group's field.
            m_list->setCurrentRow(static_cast<int>(i));
        };
        if (group.title.empty()) {
            show();
            return static_cast<void>(refuse(UserMessage::lookedUp(language::kTitleMissing), m_name));
        }
        // Names are compared with their case folded: "News" and "news" count as the same.
        if (!names.insert(text::foldCase(group.title)).second) {
            show();
            return static_cast<void>(refuse(UserMessage::lookedUp(language::kAlreadyPresent, group.title), m_name));
        }
        if (const auto taken = keywords::firstTaken(group.keywords, std::string(), named)) {
            show();
            return static_cast<void>(
                refuse(UserMessage::fixed(taken->keyword + m_services.message(language::kKeywordTaken).toStdString() +
                                          " " + taken->title),
                       m_keywords));
        }
        SearchEngine asEngine;
        asEngine.title = group.title;
        asEngine.keywords = group.keywords;
        named.push_back(std::move(asEngine));
    }
    QDialog::accept();
}

// The focus is set after the message has been told. The result is always false, and accept()
// discards it and returns without closing.
bool GroupEditor::refuse(const UserMessage& message, QWidget* field)
{
    m_services.tell(message, this);
    field->setFocus();
    return false;
}

} // namespace ts
