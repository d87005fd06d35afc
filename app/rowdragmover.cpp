#include "app/rowdragmover.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

namespace ts {

RowDragMover::RowDragMover(QAbstractItemView& list, std::function<void(int from, int to)> move,
                           std::function<void()> finished)
    : QObject(&list), m_list(list), m_viewport(list.viewport()), m_move(std::move(move)),
      m_finished(std::move(finished))
{
    m_viewport->installEventFilter(this);
}

bool RowDragMover::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: while the list is torn down, it is no list any more.
    if (watched != m_viewport || m_forwarding) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return mouse->button() == Qt::LeftButton && press(mouse->position().toPoint());
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return (mouse->buttons() & Qt::LeftButton) != 0 && follow(mouse->position().toPoint());
    }
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && release();
    default:
        return false;
    }
}

// The press itself goes on to the list, which selects the row or ticks its box.
bool RowDragMover::press(const QPoint& position)
{
    const QModelIndex index = m_list.indexAt(position);
    m_row = index.isValid() ? index.row() : -1;
    m_pressedAt = position;
    m_dragging = false;
    m_moved = false;
    return false;
}

bool RowDragMover::follow(const QPoint& position)
{
    if (m_row < 0) {
        return false;
    }
    if (!m_dragging) {
        if ((position - m_pressedAt).manhattanLength() < QApplication::startDragDistance()) {
            return false;
        }
        m_dragging = true;
        m_viewport->setCursor(Qt::ClosedHandCursor);
    }
    const int target = rowAt(position);
    if (target >= 0 && target != m_row) {
        m_move(m_row, target);
        m_row = target;
        m_moved = true;
    }
    return true;
}

// The release that ends a drag is not the list's: it would tick the box of the row it ends on.
bool RowDragMover::release()
{
    const bool dragged = m_dragging;
    m_row = -1;
    m_dragging = false;
    if (!dragged) {
        return false;
    }
    m_viewport->unsetCursor();
    // The list still waits for the end of its press; a release away from every row ends it without a click.
    QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-1, -1), m_viewport->mapToGlobal(QPointF(-1, -1)),
                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    m_forwarding = true;
    QCoreApplication::sendEvent(m_viewport, &away);
    m_forwarding = false;
    if (m_moved && m_finished) {
        m_finished();
    }
    return true;
}

// Above the first row counts as the first, below the last as the last.
int RowDragMover::rowAt(const QPoint& position) const
{
    const int rows = m_list.model() != nullptr ? m_list.model()->rowCount() : 0;
    if (rows == 0) {
        return -1;
    }
    const QModelIndex index = m_list.indexAt(QPoint(0, position.y()));
    if (index.isValid()) {
        return index.row();
    }
    return position.y() < m_list.visualRect(m_list.model()->index(0, 0)).top() ? 0 : rows - 1;
}

} // namespace ts
