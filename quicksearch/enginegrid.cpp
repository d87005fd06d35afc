#include "quicksearch/enginegrid.h"

#include "common/settingsfile.h"
#include "quicksearch/componenthint.h"
#include "quicksearch/pictures.h"
#include "quicksearch/popuplayout.h"
#include "quicksearch/popupnames.h"
#include "quicksearch/popupstyle.h"
#include "quicksearch/qtext.h"
#include "quicksearch/shapecontrol.h"
#include "widgets/clicklabel.h"

#include <QGridLayout>
#include <QPainter>
#include <algorithm>

namespace ts::quicksearch {

EngineGrid::EngineGrid(QWidget& parent) : QWidget(&parent)
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(layout::kIconInset, layout::kIconInset, 0, 0);
    m_grid->setSpacing(layout::kIconGap);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // Outside the grid: it follows whichever icon the pointer rests on.
    m_hoverFrame =
        new ShapeControl(*this, names::name(names::kHoverFrame), ShapeControl::Kind::DottedFrame, style::kOutline);
    m_hoverFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hoverFrame->hide();
}

void EngineGrid::showEngines(const std::vector<SearchEngine>& engines, const pictures::PictureCache& cache,
                             const std::string& pictureFolder, int iconsPerRow, qreal devicePixelRatio,
                             ClickHandler onClick)
{
    for (std::size_t row = 0; row < engines.size(); ++row) {
        const SearchEngine& engine = engines[row];
        if (!engine.enabled) {
            continue;
        }
        const int index = static_cast<int>(m_icons.size());
        const std::string name = engine.picture.value_or(SettingsFile::kMissingText);
        m_pictures.push_back(enginePicture(cache, pictureFolder, name, devicePixelRatio));
        auto* icon =
            new ClickLabel(*this, names::engineIcon(index), QPixmap(), QSize(layout::kIconSize, layout::kIconSize));
        icon->setAttribute(Qt::WA_NoMousePropagation);
        // The sheet shows its picture; the widget itself is never painted.
        icon->setUpdatesEnabled(false);
        setHint(*icon, toQString(engine.title));
        icon->setOnClick([onClick, row] { onClick(row); });
        const layout::Cell cell = layout::iconCell(index, iconsPerRow);
        m_grid->addWidget(icon, cell.row, cell.column);
        m_icons.push_back(icon);
    }
}

void EngineGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_sheet = QPixmap();
}

void EngineGrid::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_icons.empty()) {
        return;
    }
    if (m_sheet.isNull()) {
        drawSheet();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_sheet);
}

// On white, the popup's background, as the pictures are. Each picture is centred on its icon and cut at its
// edges, as a picture button draws it.
void EngineGrid::drawSheet()
{
    const qreal ratio = devicePixelRatioF();
    m_sheet = QPixmap(size() * ratio);
    m_sheet.setDevicePixelRatio(ratio);
    m_sheet.fill(Qt::white);
    QPainter painter(&m_sheet);
    for (std::size_t i = 0; i < m_icons.size(); ++i) {
        const QRect place = m_icons[i]->geometry();
        const QSize pictureSize = m_pictures[i].deviceIndependentSize().toSize();
        painter.setClipRect(place);
        painter.drawPixmap(place.x() + (place.width() - pictureSize.width()) / 2,
                           place.y() + (place.height() - pictureSize.height()) / 2, m_pictures[i]);
    }
}

bool EngineGrid::holds(const QWidget* control) const
{
    return std::find(m_icons.begin(), m_icons.end(), control) != m_icons.end();
}

void EngineGrid::markHovered(const QWidget& icon)
{
    m_hoverFrame->setGeometry(icon.geometry().adjusted(-1, -1, 1, 1));
    m_hoverFrame->show();
}

void EngineGrid::clearHovered()
{
    m_hoverFrame->hide();
}

void EngineGrid::setReachable(bool reachable)
{
    for (ClickLabel* icon : m_icons) {
        icon->setFocusPolicy(reachable ? Qt::TabFocus : Qt::NoFocus);
    }
}

} // namespace ts::quicksearch
