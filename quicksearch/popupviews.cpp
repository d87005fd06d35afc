#include "quicksearch/popupviews.h"

#include "platform/platform.h"
#include "quicksearch/flatmemo.h"
#include "quicksearch/iconview.h"
#include "quicksearch/optionspanel.h"
#include "quicksearch/popuplayout.h"
#include "quicksearch/searchtextpanel.h"
#include "widgets/clicklabel.h"

#include <QWidget>

namespace ts::quicksearch {

PopupViews::PopupViews(QWidget& window, platform::Platform& platform, IconView& icons, SearchTextPanel& field,
                       OptionsPanel& options)
    : m_window(window), m_platform(platform), m_icons(icons), m_field(field), m_options(options)
{}

void PopupViews::start(QPoint place)
{
    m_place = place;
    m_base = m_icons.size();
    setViewSize(m_base);
}

void PopupViews::keepDroppedPlace()
{
    m_place = m_window.pos();
}

void PopupViews::setViewSize(QSize size)
{
    m_window.setFixedSize(size);
    m_window.move(layout::placeInWorkArea(m_place, size, m_platform.screens->workAreaAt(m_place)));
}

bool PopupViews::showsIconsOnly() const
{
    return m_window.size() == m_base;
}

// The field lies below the icons: a taller window shows it.
void PopupViews::toggleSearchField()
{
    m_fieldWanted = showsIconsOnly();
    if (m_fieldWanted) {
        setViewSize(QSize(m_base.width(), m_base.height() + layout::kSearchFieldHeight));
        m_field.open();
    } else {
        setViewSize(m_base);
        m_field.close();
    }
}

// Under the options panel the icons and buttons cannot be seen, so Tab must not lead to them either. A focus on
// one of them would be hidden under the panel: it moves to the panel's OK.
void PopupViews::openOptions()
{
    const QWidget* focused = m_window.focusWidget();
    const bool focusCovered = focused != nullptr && focused != &m_field.field();
    m_field.close();
    m_icons.setReachable(false);
    setViewSize(QSize(OptionsPanel::kWidth, OptionsPanel::kHeight));
    m_options.setEnabled(true);
    m_options.show();
    m_options.raise();
    if (focusCovered) {
        m_options.saveButton().setFocus();
    }
}

void PopupViews::closeOptions()
{
    if (showsIconsOnly()) {
        return;
    }
    const bool focusInPanel = m_options.isAncestorOf(m_window.focusWidget());
    setViewSize(m_base);
    m_field.close();
    m_icons.setReachable(true);
    m_options.hide();
    m_options.setEnabled(false);
    if (m_fieldWanted) {
        toggleSearchField();
    } else if (focusInPanel) {
        m_icons.optionsButton().setFocus();
    }
}

} // namespace ts::quicksearch
