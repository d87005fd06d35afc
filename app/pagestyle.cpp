#include "app/pagestyle.h"

#include "widgets/clicklabel.h"

#include <QFont>
#include <QFrame>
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
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget.setPalette(palette);
}

void setUpPanel(QFrame& frame, const char* name)
{
    frame.setObjectName(QString::fromUtf8(name));
    setWhiteGround(frame);
    frame.setFont(font(8));
}

QFrame* panel(const char* name)
{
    auto* frame = new QFrame;
    setUpPanel(*frame, name);
    return frame;
}

void linkLogo(ClickLabel& logo, bool linked, const std::function<void()>& onClick)
{
    logo.setOnClick(linked ? onClick : std::function<void()>());
    logo.setCursor(linked ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!linked) {
        logo.setToolTip(QString());
    }
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* text = new QLabel(caption, parent);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QString::fromUtf8(name));
    return text;
}

ClickLabel* link(QWidget* parent, const char* name, const QString& caption)
{
    auto* link = new ClickLabel(QString::fromUtf8(name), parent);
    link->setText(caption);
    link->setStyleSheet(QStringLiteral("QLabel { color: #0000C0; text-decoration: underline; }"
                                       "QLabel:disabled { color: palette(mid); text-decoration: none; }"));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace ts::pagestyle
