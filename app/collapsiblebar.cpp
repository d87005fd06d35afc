/*
 * Separates the state asked for, m_collapsed, from the height on show, m_bodyHeight, and lets the
 * m_roll timer bring the second to the first. A change of state either starts the timer or, when
 * the bar is hidden or told to skip rolling, jumps to the end. Both ways finish in finishChange,
 * which switches the panel and announces the result. Layout requests, resizes and new room go
 * through fitPanel, which recomputes the open height.
 */
#include "app/collapsiblebar.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace ts {
namespace {

const QColor kBorder(0x8C, 0x96, 0xB7);
const QColor kGradientTop(0xD6, 0xDF, 0xF7);

} // namespace

CollapsibleBar::CollapsibleBar(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption), m_layout(new QVBoxLayout(this))
{
    // The panel keeps its full height while the bar rolls, so the bar only uncovers it.
    m_layout->setContentsMargins(1, kHeaderHeight, 1, 1);
    m_layout->setSpacing(0);
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    QFont headerFont(QStringLiteral("Verdana"), 10);
    headerFont.setBold(true);
    setFont(headerFont);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Matches the initial m_collapsed, so a new bar shows just its header.
    setBodyHeight(0);
    m_roll.setInterval(kRollIntervalMs);
    connect(&m_roll, &QTimer::timeout, this, &CollapsibleBar::rollStep);
}

void CollapsibleBar::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void CollapsibleBar::setPanel(QWidget* panel)
{
    m_panel = panel;
    m_panel->setParent(this);
    // Without a cursor of its own the panel would inherit the bar's hand.
    m_panel->setCursor(Qt::ArrowCursor);
    m_panel->setEnabled(!m_collapsed);
    m_panel->installEventFilter(this);
    m_layout->addWidget(m_panel);
    fitPanel();
}

int CollapsibleBar::fullBodyHeight() const
{
    const QLayout* inner = m_panel != nullptr ? m_panel->layout() : nullptr;
    if (inner == nullptr) {
        return kBodyHeight;
    }
    // A panel not laid out yet can be narrower than its layout allows, and wrapped text measured
    // at that width would come out too tall.
    const int width = std::max(m_panel->width(), inner->totalMinimumSize().width());
    const int wanted = inner->hasHeightForWidth() ? inner->totalHeightForWidth(width) : inner->totalSizeHint().height();
    // The extra pixel is the bottom margin, which fitPanel takes off again: a layout wanting 300
    // gives a body of 301 and a panel of 300, one wanting 100 gives 250 and 249.
    return std::max(kBodyHeight, wanted + 1);
}

int CollapsibleBar::openBodyHeight() const
{
    // With a need of 301, room of 405 opens the body to 405, while room of 200 leaves it at 301.
    return std::max(fullBodyHeight(), m_room);
}

void CollapsibleBar::setRoom(int bodyHeight)
{
    if (bodyHeight != m_room) {
        // Kept even without a panel; setPanel picks it up through fitPanel.
        m_room = bodyHeight;
        if (m_panel != nullptr) {
            fitPanel();
        }
    }
}

void CollapsibleBar::fitPanel()
{
    const int body = openBodyHeight();
    m_panel->setFixedHeight(body - 1);
    // A closed bar stays closed, and during a roll the height is left to rollStep, which would
    // otherwise be overtaken by a jump.
    if (!m_collapsed && !m_roll.isActive()) {
        setBodyHeight(body);
    }
}

void CollapsibleBar::setBodyHeight(int height)
{
    m_bodyHeight = height;
    // Only the height is fixed: the minimum width stays the layout's, which follows the panel.
    setMinimumSize(0, kHeaderHeight + height);
    setMaximumSize(QWIDGETSIZE_MAX, kHeaderHeight + height);
}

bool CollapsibleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel && event->type() == QEvent::LayoutRequest) {
        fitPanel();
    }
    return QWidget::eventFilter(watched, event);
}

void CollapsibleBar::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed) {
        return;
    }
    // Set before the signal, so handlers already see the new state. Called during a roll, this
    // merely turns the direction round, and the bar goes on from its present height.
    m_collapsed = collapsed;
    if (!collapsed) {
        emit expanding();
    }
    if (!isVisible()) {
        setBodyHeight(collapsed ? 0 : openBodyHeight());
        finishChange();
        return;
    }
    m_roll.start();
}

void CollapsibleBar::setCollapsedAtOnce(bool collapsed)
{
    // A roll cut short has not finished its change yet: its panel is still disabled.
    const bool cutShort = m_roll.isActive();
    // Stopped before the height is set, or the next tick could announce the same change a second
    // time.
    m_roll.stop();
    const bool changed = collapsed != m_collapsed;
    m_collapsed = collapsed;
    if (changed && !collapsed) {
        emit expanding();
    }
    setBodyHeight(collapsed ? 0 : openBodyHeight());
    if (changed || cutShort) {
        finishChange();
    }
}

void CollapsibleBar::rollStep()
{
    // Worked out on each tick, since the panel or the room may change during a roll.
    const int target = m_collapsed ? 0 : openBodyHeight();
    // The clamp shortens the last step: opening to 252 goes from 245 to 250 to 252. A full roll
    // from 250 to 0 takes 50 ticks.
    setBodyHeight(m_collapsed ? std::max(target, m_bodyHeight - kRollStep)
                              : std::min(target, m_bodyHeight + kRollStep));
    if (m_bodyHeight == target) {
        m_roll.stop();
        finishChange();
    }
}

void CollapsibleBar::finishChange()
{
    if (m_panel != nullptr) {
        // Runs at the end of a roll, so a panel being uncovered takes no input until it is fully
        // open.
        m_panel->setEnabled(!m_collapsed);
    }
    emit afterCollapsedChange(m_collapsed);
}

QSize CollapsibleBar::sizeHint() const
{
    return {std::max(200, m_layout->totalSizeHint().width()), kHeaderHeight + m_bodyHeight};
}

QSize CollapsibleBar::minimumSizeHint() const
{
    return {m_layout->totalMinimumSize().width(), kHeaderHeight + m_bodyHeight};
}

void CollapsibleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp
    // under antialiasing.
    const QRectF header(0.5, 0.5, width() - 1.0, kHeaderHeight - 1.0);
    if (m_bodyHeight > 0) {
        painter.fillRect(rect(), Qt::white);
        painter.setPen(kBorder);
        painter.drawRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    }
    QLinearGradient gradient(header.topLeft(), header.bottomLeft());
    gradient.setColorAt(0, kGradientTop);
    gradient.setColorAt(1, Qt::white);
    QPainterPath path;
    path.addRoundedRect(header, 4, 4);
    painter.fillPath(path, gradient);
    painter.setPen(kBorder);
    painter.drawPath(path);

    painter.setPen(Qt::black);
    // The 28 pixels on the right keep the caption clear of the chevron, which begins 19 pixels
    // from the edge.
    painter.drawText(header.adjusted(8, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);

    // A chevron on the right shows which way the bar rolls when clicked.
    const QPointF centre(width() - 15.0, kHeaderHeight / 2.0);
    // The y axis points down, so a positive value puts the tip below the ends: down when closed,
    // up when open.
    const double d = m_collapsed ? 3.0 : -3.0;
    QPen chevron(kBorder.darker(130), 2);
    painter.setPen(chevron);
    painter.drawPolyline(
        QPolygonF{centre + QPointF(-4, -d / 1.5), centre + QPointF(0, d), centre + QPointF(4, -d / 1.5)});
}

void CollapsibleBar::mousePressEvent(QMouseEvent* event)
{
    // Clicks the panel does not handle also arrive here, so those below the header are ignored.
    if (event->button() == Qt::LeftButton && event->position().y() < kHeaderHeight) {
        setCollapsed(!m_collapsed);
    }
}

// A narrower panel may need more lines for a wrapped text.
void CollapsibleBar::resizeEvent(QResizeEvent*)
{
    if (m_panel != nullptr) {
        fitPanel();
    }
}

} // namespace ts
