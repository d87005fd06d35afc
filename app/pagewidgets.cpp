#include "app/pagewidgets.h"

#include "widgets/clicklabel.h"

#include <QLabel>
#include <QPalette>

namespace ts {

QFont verdana(int points, bool bold)
{
    QFont font(QStringLiteral("Verdana"), points);
    font.setBold(bold);
    return font;
}

void makePage(QWidget& page, const DesignControl& control)
{
    page.setObjectName(control.objectName());
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, Qt::white);
    page.setPalette(palette);
}

QLabel* plainLabel(const DesignControl& control, QWidget* parent)
{
    auto* text = new QLabel(control.designText(), parent);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(control.objectName());
    return text;
}

ClickLabel* linkLabel(const DesignControl& control, QWidget* parent)
{
    auto* link = new ClickLabel(control.objectName(), parent);
    link->setText(control.designText());
    link->setStyleSheet(QStringLiteral("QLabel { color: #0000C0; text-decoration: underline; }"
                                       "QLabel:disabled { color: palette(mid); text-decoration: none; }"));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace ts
