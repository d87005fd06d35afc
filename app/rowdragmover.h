#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace ts {

// Lets the user drag a row of a list to another place: the row follows the mouse from row to row while the button
// is held, and the drag is reported as finished once when it is let go, so that the new order is written once. The
// list's own clicks (selection, check boxes) work as before; a drag only starts after the mouse has travelled the
// toolkit's drag distance.
class RowDragMover final : public QObject {
public:
    // move(from, to) puts the row at from at the place to; finished() runs once after a drag that moved a row.
    RowDragMover(QAbstractItemView& list, std::function<void(int from, int to)> move, std::function<void()> finished);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool press(const QPoint& position);
    bool follow(const QPoint& position);
    bool release();
    int rowAt(const QPoint& position) const;

    QAbstractItemView& m_list;
    QWidget* m_viewport;
    std::function<void(int, int)> m_move;
    std::function<void()> m_finished;
    int m_row = -1;
    QPoint m_pressedAt;
    bool m_dragging = false;
    bool m_moved = false;
    bool m_forwarding = false;
};

} // namespace ts
