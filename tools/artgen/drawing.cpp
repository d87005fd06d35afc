/*
 * Supplies the picture code with transparent images, one font, text and a magnifier painted as
 * vector shapes, and PNG writing that turns a failure into an exception. Text is taken as an
 * outline at a fixed reference size and then scaled to fit. Both painting helpers work between
 * save and restore, so the caller's pen, brush and transform survive the call.
 */
#include "drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ts::artgen {

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so the fill is needed even for a transparent
    // ground.
    image.fill(Qt::transparent);
    return image;
}

QFont pictureFont(bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A reference size only: drawCentredText scales the outlines taken from it, and a large one
    // keeps their shape exact.
    font.setPixelSize(100);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void drawCentredText(QPainter& painter, const QString& text, const QRectF& box, qreal capHeight, const QColor& colour,
                     bool bold)
{
    const QFont font = pictureFont(bold);
    QPainterPath capital;
    capital.addText(0, 0, font, QStringLiteral("H"));
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    // The smaller factor wins and applies to both directions. With an H 80 high and ink 400 wide,
    // a capHeight of 8 and a box 30 wide give min(0.1, 0.075) = 0.075. The box's height only
    // serves the centring.
    const qreal scale = std::min(capHeight / capital.boundingRect().height(), box.width() / ink.width());

    // The ink's corner goes on a whole pixel, so that the straight edges of small letters stay sharp.
    const QPointF corner(std::round(box.center().x() - ink.width() * scale / 2),
                         std::round(box.center().y() - ink.height() * scale / 2));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(corner);
    painter.scale(scale, scale);
    // The painter applies these steps in reverse order of the calls: the ink's top left moves to
    // the origin, is scaled there, and then goes to corner.
    painter.translate(-ink.topLeft());
    painter.fillPath(path, colour);
    painter.restore();
}

void drawMagnifier(QPainter& painter, const QRectF& box, const QColor& colour, qreal strokeWidth)
{
    const qreal size = std::min(box.width(), box.height());
    const QPointF origin = box.topLeft();
    const qreal radius = size * 0.30;
    const QPointF centre = origin + QPointF(size * 0.40, size * 0.40);
    // The handle starts on the rim at 45 degrees and ends near the corner.
    const qreal rim = radius * 0.7071;
    // Sine and cosine of 45 degrees are both about 0.7071, so one offset serves x and y.
    const QPointF handleStart = centre + QPointF(rim, rim);
    const QPointF handleEnd = origin + QPointF(size * 0.90, size * 0.90);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(colour, strokeWidth * 1.45, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(handleStart, handleEnd);
    painter.restore();
}

void savePng(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG")) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace ts::artgen
