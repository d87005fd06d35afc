#include "app/pagewidgets.h"

#include "app/clicklabel.h"

#include <QLabel>
#include <QPalette>

namespace ts {

QFont verdana(int points, bool bold)
{
    QFont font(QStringLiteral("Verdana"), points);
    font.setBold(bold);
    return font;
}

void makePage(QWidget& page, const QString& name)
{
    page.setObjectName(name);
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, Qt::white);
    page.setPalette(palette);
}

QLabel* plainLabel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* text = new QLabel(caption, parent);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(name);
    return text;
}

ClickLabel* linkLabel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* link = new ClickLabel(name, parent);
    link->setText(caption);
    link->setStyleSheet(QStringLiteral("QLabel { color: #0000C0; text-decoration: underline; }"
                                       "QLabel:disabled { color: palette(mid); text-decoration: none; }"));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace ts
