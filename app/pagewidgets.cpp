/*
 * Helpers for building pages that pass the styling on to pagestyle, so the look is defined in one
 * place.
 */
#include "app/pagewidgets.h"

#include "app/pagestyle.h"

#include <QLabel>
#include <QPalette>

namespace ts {

QFont verdana(int points, bool bold)
{
    return pagestyle::font(points, bold);
}

// Unlike pagestyle::setUpPage() this sets no font, so the page inherits one unless the caller sets
// it.
void makePage(QWidget& page, const DesignControl& control)
{
    page.setObjectName(control.objectName());
    pagestyle::setWhiteGround(page);
}

QLabel* plainLabel(const DesignControl& control, QWidget* parent)
{
    return pagestyle::label(parent, control.name, control.designText());
}

ClickLabel* linkLabel(const DesignControl& control, QWidget* parent)
{
    return pagestyle::link(parent, control.name, control.designText());
}

} // namespace ts
