#include "quicksearch/enginegrid.h"

#include "common/settingsfile.h"
#include "quicksearch/pictures.h"
#include "quicksearch/popuplayout.h"
#include "quicksearch/popupnames.h"
#include "quicksearch/popupstyle.h"
#include "quicksearch/qtext.h"
#include "quicksearch/shapecontrol.h"
#include "widgets/activationkey.h"
#include "widgets/namedpartsquery.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace ts::quicksearch {

EngineGrid::EngineGrid(QWidget& parent) : QWidget(&parent)
{
    // Told of every move, so that the pointer going from one icon to the next is seen without a widget for each.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);

    // It follows whichever icon the pointer rests on.
    m_hoverFrame =
        new ShapeControl(*this, names::name(names::kHoverFrame), ShapeControl::Kind::DottedFrame, style::kOutline);
    m_hoverFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hoverFrame->hide();
}

void EngineGrid::showEngines(const std::vector<SearchEngine>& engines, const pictures::PictureCache& cache,
                             const std::string& pictureFolder, int iconsPerRow, qreal devicePixelRatio,
                             ClickHandler onClick, std::size_t firstGroupRow)
{
    m_iconsPerRow = std::max(iconsPerRow, 1);
    m_onClick = std::move(onClick);
    m_icons.reserve(engines.size());
    std::vector<QString> titles;
    titles.reserve(engines.size());
    std::vector<QStringList> keywords;
    keywords.reserve(engines.size());
    for (std::size_t row = 0; row < engines.size(); ++row) {
        const SearchEngine& engine = engines[row];
        if (!engine.enabled) {
            continue;
        }
        const std::string name = engine.picture.value_or(SettingsFile::kMissingText);
        m_icons.push_back(Icon{row, toQString(engine.title),
                               row >= firstGroupRow ? groupPicture(devicePixelRatio)
                                                    : enginePicture(cache, pictureFolder, name, devicePixelRatio)});
        titles.push_back(m_icons.back().title);
        QStringList engineKeywords;
        for (const std::string& keyword : engine.keywords) {
            engineKeywords << toQString(keyword);
        }
        keywords.push_back(std::move(engineKeywords));
    }
    m_keys.setTitles(std::move(titles), std::move(keywords));
    setReachable(m_reachable);
    // It paints every pixel of its place, white where there is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_icons.empty());
    updateGeometry();
    update();
}

std::optional<int> EngineGrid::iconAt(QPoint position) const
{
    return layout::iconAt(position, iconCount(), m_iconsPerRow);
}

QRect EngineGrid::iconRect(int icon) const
{
    return layout::iconRect(icon, m_iconsPerRow);
}

QString EngineGrid::title(int icon) const
{
    return m_icons.at(static_cast<std::size_t>(icon)).title;
}

void EngineGrid::markHovered(int icon)
{
    m_hoverFrame->setGeometry(iconRect(icon).adjusted(-1, -1, 1, 1));
    m_hoverFrame->show();
}

void EngineGrid::clearHovered()
{
    m_hoverFrame->hide();
}

void EngineGrid::setReachable(bool reachable)
{
    m_reachable = reachable;
    setFocusPolicy(reachable && !m_icons.empty() ? Qt::TabFocus : Qt::NoFocus);
}

QSize EngineGrid::sizeHint() const
{
    return layout::iconGridSize(iconCount(), m_iconsPerRow);
}

bool EngineGrid::event(QEvent* event)
{
    if (event->type() == widgets::NamedPartsQuery::kType) {
        auto& query = static_cast<widgets::NamedPartsQuery&>(*event);
        for (int icon = 0; icon < iconCount(); ++icon) {
            query.parts.append({names::engineIcon(icon), iconRect(icon), hasFocus() && icon == m_focused});
        }
        query.accept();
        return true;
    }
    switch (event->type()) {
    case QEvent::Enter:
        if (const auto* enter = dynamic_cast<const QEnterEvent*>(event)) {
            moveHover(iconAt(enter->position().toPoint()), false);
        }
        break;
    case QEvent::Leave:
        moveHover(std::nullopt, false);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void EngineGrid::moveHover(std::optional<int> icon, bool report)
{
    if (icon == m_hovered) {
        return;
    }
    const std::optional<int> left = m_hovered;
    m_hovered = icon;
    if (icon) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    if (report && m_onHover) {
        m_onHover(left, icon);
    }
}

// On an icon the grid takes the press, so that it never drags the window; between the icons the press goes on
// to the view below, which drags. The release comes to the grid wherever the pointer is: a click is a release
// of the left button on the icon that was pressed.
void EngineGrid::mousePressEvent(QMouseEvent* event)
{
    if (m_pressed) {
        event->accept();
        return;
    }
    m_pressed = iconAt(event->position().toPoint());
    if (m_pressed) {
        event->accept();
    } else {
        event->ignore();
    }
}

void EngineGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton) {
        moveHover(iconAt(event->position().toPoint()), true);
    }
    if (m_pressed) {
        event->accept();
    } else {
        event->ignore();
    }
}

void EngineGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->buttons() != Qt::NoButton) {
        return;
    }
    const int pressed = *m_pressed;
    m_pressed.reset();
    const bool clicked = event->button() == Qt::LeftButton && iconAt(event->position().toPoint()) == pressed;
    moveHover(iconAt(event->position().toPoint()), true);
    if (clicked && m_onClick) {
        m_onClick(m_icons[static_cast<std::size_t>(pressed)].row);
    }
}

// Return, Enter or Space act on the focused icon; taken even when repeated, so that a held key never reaches
// the popup's own Enter handling. With a filter typed, only an icon it leaves lit opens.
void EngineGrid::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<IconKeys::Answer> answer = m_keys.answer(*event, m_focused, iconCount(), m_iconsPerRow)) {
        event->accept();
        apply(*answer, event->isAutoRepeat());
        return;
    }
    if (!isActivationKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat() && m_onClick && m_focused < iconCount() && m_keys.typed().isLit(m_focused)) {
        m_onClick(m_icons[static_cast<std::size_t>(m_focused)].row);
    }
}

bool EngineGrid::choosesWith(const QKeyEvent& event) const
{
    return !m_icons.empty() && m_reachable && m_keys.chooses(event);
}

void EngineGrid::apply(const IconKeys::Answer& answer, bool repeated)
{
    switch (answer.act) {
    case IconKeys::Act::Nothing:
        return;
    case IconKeys::Act::Focus:
        moveFocus(answer.icon);
        return;
    case IconKeys::Act::Open:
        moveFocus(answer.icon);
        if (!repeated && m_onClick) {
            m_onClick(m_icons[static_cast<std::size_t>(answer.icon)].row);
        }
        return;
    case IconKeys::Act::Filter:
        filterChanged();
        return;
    }
}

void EngineGrid::filterChanged()
{
    if (const std::optional<int> first = m_keys.typed().firstLit()) {
        moveFocus(*first);
    }
    update();
    if (m_onTyped) {
        m_onTyped(m_keys.typed().text());
    }
}

// Tab comes in on the first icon and Shift+Tab on the last; between them the keys go from icon to icon, and
// past either end on to the window's other controls.
void EngineGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason) {
        m_focused = 0;
    } else if (event->reason() == Qt::BacktabFocusReason) {
        m_focused = iconCount() - 1;
    }
    moveFocus(std::clamp(m_focused, 0, std::max(iconCount() - 1, 0)));
}

void EngineGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (m_onFocus) {
        m_onFocus(std::nullopt);
    }
}

bool EngineGrid::focusNextPrevChild(bool next)
{
    const int target = m_focused + (next ? 1 : -1);
    if (hasFocus() && target >= 0 && target < iconCount()) {
        moveFocus(target);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// A screen reader names the focused icon by its engine, as the title line does.
void EngineGrid::moveFocus(int icon)
{
    m_focused = icon;
    if (icon < iconCount()) {
        setAccessibleName(title(icon));
    }
    if (m_onFocus && icon < iconCount()) {
        m_onFocus(icon);
    }
}

// Only the icons in the region asked for: a move of the hover or the focus frame repaints a few of them. The
// first frame draws every picture straight into the window's buffer.
void EngineGrid::paintEvent(QPaintEvent* event)
{
    if (m_icons.empty()) {
        return;
    }
    const QRect area = event->rect();
    QPainter painter(this);
    painter.fillRect(area, Qt::white);
    const int firstRow = std::max(0, (area.top() - layout::kIconInset) / layout::kIconStep);
    const int lastRow = (area.bottom() - layout::kIconInset) / layout::kIconStep;
    const int firstColumn = std::max(0, (area.left() - layout::kIconInset) / layout::kIconStep);
    const int lastColumn = std::min(m_iconsPerRow - 1, (area.right() - layout::kIconInset) / layout::kIconStep);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int icon = row * m_iconsPerRow + column;
            if (icon >= iconCount()) {
                return;
            }
            drawIcon(painter, icon);
        }
    }
}

// On white, the popup's background, as the pictures are. Each picture is centred on its icon and cut at its
// edges, as a picture button draws it; most fit their icon, and a clip for each would cost more than the drawing.
void EngineGrid::drawIcon(QPainter& painter, int icon)
{
    const QRect place = iconRect(icon);
    const QPixmap& picture = m_icons[static_cast<std::size_t>(icon)].picture;
    // Icons keep their places while a filter is typed, so the mouse finds each where it was; the others dim.
    painter.setOpacity(m_keys.typed().isLit(icon) ? 1.0 : 0.2);
    const QSize pictureSize = picture.deviceIndependentSize().toSize();
    const bool fits = pictureSize.width() <= place.width() && pictureSize.height() <= place.height();
    if (!fits) {
        painter.save();
        painter.setClipRect(place, Qt::IntersectClip);
    }
    painter.drawPixmap(place.x() + (place.width() - pictureSize.width()) / 2,
                       place.y() + (place.height() - pictureSize.height()) / 2, picture);
    if (!fits) {
        painter.restore();
    }
}

} // namespace ts::quicksearch
