/*
 * Arranges bars above a trailing stretch and links them so that opening one rolls the others shut.
 * The link runs through each bar's expanding signal, which closing does not emit, so the handler
 * sets off no further rounds. Resizes of the watched view are turned into a body height and handed
 * to the bars.
 */
#include "app/barcontainer.h"

#include "app/collapsiblebar.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace ts {

BarContainer::BarContainer(const QString& name, QWidget* parent) : QFrame(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(name);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(6);
    m_layout->addStretch(1);
}

void BarContainer::addBar(CollapsibleBar* bar)
{
    // The count before the push is the index just above the stretch: the third bar goes in at 2.
    m_layout->insertWidget(static_cast<int>(m_bars.size()), bar);
    m_bars.push_back(bar);
    connect(bar, &CollapsibleBar::expanding, this, [this, bar] {
        for (CollapsibleBar* other : m_bars) {
            if (other != bar) {
                other->setCollapsed(true);
            }
        }
    });
}

void BarContainer::openAtOnce(CollapsibleBar* bar)
{
    // The others close first. Opening the bar may emit expanding, whose handler then finds them
    // already collapsed and starts no roll.
    for (CollapsibleBar* other : m_bars) {
        if (other != bar) {
            other->setCollapsedAtOnce(true);
        }
    }
    bar->setCollapsedAtOnce(false);
}

// Three bars whose tallest body is 250 give 8 for the margins, 75 for the headers, 12 for the two
// gaps and 250, so 345.
QSize BarContainer::sizeWithOneBarOpen() const
{
    const QMargins margins = m_layout->contentsMargins();
    int height = margins.top() + margins.bottom();
    int tallestBody = 0;
    for (const CollapsibleBar* bar : m_bars) {
        height += CollapsibleBar::kHeaderHeight;
        tallestBody = std::max(tallestBody, bar->fullBodyHeight());
    }
    if (!m_bars.empty()) {
        height += m_layout->spacing() * static_cast<int>(m_bars.size() - 1) + tallestBody;
    }
    return {minimumSizeHint().width(), height};
}

void BarContainer::fillHeightOf(QWidget* view)
{
    m_view = view;
    view->installEventFilter(this);
}

bool BarContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize && !m_bars.empty()) {
        const QMargins margins = m_layout->contentsMargins();
        const int bars = static_cast<int>(m_bars.size());
        // What remains for one body: a view 500 high with three bars leaves 500 - 8 - 75 - 12 =
        // 405. A small or negative result does no harm, as a bar never opens lower than its panel
        // needs.
        const int room = m_view->height() - margins.top() - margins.bottom() - bars * CollapsibleBar::kHeaderHeight -
                         (bars - 1) * m_layout->spacing();
        for (CollapsibleBar* bar : m_bars) {
            bar->setRoom(room);
        }
    }
    return QFrame::eventFilter(watched, event);
}

void BarContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // Draws the left, top and right edges; the bottom gets no line.
    painter.drawLine(0, height() - 1, 0, 0);
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

} // namespace ts
