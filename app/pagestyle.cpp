/*
 * Gives pages, labels and links their common look. A DesignControl supplies the object name and
 * German text, and the functions apply font, colours and cursor. Created labels and links belong
 * to the parent passed in, and placing them is left to the caller.
 */
#include "app/pagestyle.h"

#include "widgets/clicklabel.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace ts::pagestyle {

QFont font(int points, bool bold)
{
    QFont result(QStringLiteral("Verdana"), points);
    result.setBold(bold);
    return result;
}

void setWhiteGround(QWidget& widget)
{
    widget.setAutoFillBackground(true);
    // Works on a copy of the widget's palette, so colours other than the ground are kept.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget.setPalette(palette);
}

void setUpPage(QWidget& page, const DesignControl& control)
{
    page.setObjectName(control.objectName());
    setWhiteGround(page);
    page.setFont(font(8));
}

void linkLogo(ClickLabel& logo, bool linked, const std::function<void()>& onClick)
{
    // An empty function removes the click action; the cursor and tooltip follow suit, so an
    // unlinked logo gives no hint of being clickable.
    logo.setOnClick(linked ? onClick : std::function<void()>());
    logo.setCursor(linked ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!linked) {
        logo.setToolTip(QString());
    }
}

QLabel* label(const DesignControl& control, QWidget* parent)
{
    auto* text = new QLabel(control.designText(), parent);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(control.objectName());
    return text;
}

ClickLabel* link(const DesignControl& control, QWidget* parent)
{
    auto* link = new ClickLabel(control.objectName(), parent);
    link->setText(control.designText());
    link->setStyleSheet(QStringLiteral("QLabel { color: #0000C0; text-decoration: underline; }"
                                       "QLabel:disabled { color: palette(mid); text-decoration: none; }"));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace ts::pagestyle
