/*
 * Fills a list with the choices and reads the answer back from the list's own items. The mode
 * decides what counts as an answer: check marks for TickSome, the selection for PickOne.
 * chosenRows does not know how the dialog was closed, so the caller has to look at the dialog's
 * result first.
 */
#include "app/choicedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ts {
namespace {

constexpr int kListWidth = 360;
constexpr int kMaxVisibleRows = 12;

} // namespace

ChoiceDialog::ChoiceDialog(QWidget* owner, const QString& text, const QStringList& choices, Mode mode)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), m_mode(mode)
{
    setWindowTitle(QStringLiteral("Tapseek"));
    auto* prompt = new QLabel(text, this);
    prompt->setTextFormat(Qt::PlainText); // the titles come from web pages and profiles
    prompt->setWordWrap(true);
    m_choices = new QListWidget(this);
    m_choices->setObjectName(QStringLiteral("choices"));
    for (const QString& choice : choices) {
        auto* item = new QListWidgetItem(choice, m_choices);
        if (mode == Mode::TickSome) {
            // Leaving out the selectable flag keeps a highlighted row from looking like an answer;
            // only the ticks count.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // The check box appears only once an item has a check state, so even the unticked one
            // must be set.
            item->setCheckState(Qt::Unchecked);
        }
    }
    // The list's minimum height is held between 3 and 12 rows: 2 choices get room for 3, and 40
    // get room for 12 and scroll.
    const int rows = std::min(static_cast<int>(choices.size()), kMaxVisibleRows);
    m_choices->setMinimumSize(kListWidth,
                              m_choices->sizeHintForRow(0) * std::max(rows, 3) + 2 * m_choices->frameWidth());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (mode == Mode::PickOne) {
        // OK without any click then answers with the first row.
        m_choices->setCurrentRow(0);
        // Left out when ticking, where two quick clicks would close the dialog half way.
        connect(m_choices, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_choices, 1);
    layout->addWidget(buttons);
    // A list widget asks for a fixed height whatever it holds; the dialog opens just tall enough for the rows.
    resize(sizeHint().width(), minimumSizeHint().height());
    // Lets the arrow keys move through the list at once.
    m_choices->setFocus();
}

std::vector<std::size_t> ChoiceDialog::chosenRows() const
{
    std::vector<std::size_t> rows;
    for (int row = 0; row < m_choices->count(); ++row) {
        const QListWidgetItem* item = m_choices->item(row);
        const bool chosen = m_mode == Mode::TickSome ? item->checkState() == Qt::Checked : item->isSelected();
        if (chosen) {
            rows.push_back(static_cast<std::size_t>(row));
        }
    }
    return rows;
}

} // namespace ts
