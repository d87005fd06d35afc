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
        auto* icon =
            new ClickLabel(*this, names::engineIcon(index), enginePicture(cache, pictureFolder, name, devicePixelRatio),
                           QSize(layout::kIconSize, layout::kIconSize));
        icon->setAttribute(Qt::WA_NoMousePropagation);
        setHint(*icon, toQString(engine.title));
        icon->setOnClick([onClick, row] { onClick(row); });
        const layout::Cell cell = layout::iconCell(index, iconsPerRow);
        m_grid->addWidget(icon, cell.row, cell.column);
        m_icons.push_back(icon);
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
