/*
 * Paints the fixed pictures with QPainter and hands them back as QImage values in memory; nothing
 * here touches the disk. Each draw function starts from blankImage and paints from the ground up,
 * so later calls cover earlier ones. allArtwork runs them and pairs the results with file names,
 * and drawLogo embeds the icon made by drawAppIcon. The functions share only constants and can be
 * called in any order, but the ones with text need a running QGuiApplication for the fonts.
 */
#include "artwork.h"

#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

namespace ts::artgen {
namespace {

constexpr int kLogoWidth = 270;
constexpr int kLogoHeight = 90;
constexpr int kFlagWidth = 16;
constexpr int kFlagHeight = 11;

// Darkens the outermost ring of pixels with translucent black, so the flag's colours still show
// through. It has to come last, or the bands and crosses would cover it, and it leaves
// antialiasing off and its own pen and brush on the painter.
void drawFlagEdge(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0, 70), 1.0));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen reaches one column and one row further than its
    // rectangle, so 15 x 10 gives a ring of exactly 16 x 11 pixels.
    painter.drawRect(0, 0, kFlagWidth - 1, kFlagHeight - 1);
}

// A band along the line from one corner to the opposite one, clipped to the flag.
void drawDiagonal(QPainter& painter, QPointF from, QPointF to, qreal width, const QColor& colour)
{
    // Flat caps add nothing beyond the end points. No clip is set: the image border itself cuts
    // off what the width pushes outside.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
}

} // namespace

QImage drawLogo(const QString& tagline)
{
    QImage image = blankImage(kLogoWidth, kLogoHeight);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The icon of 72 pixels with 9 above and below fills the height of 90. It ends at x = 81,
    // which leaves 11 pixels before the text boxes at 92.
    painter.drawImage(QPointF(9, 9), drawAppIcon(72));
    drawCentredText(painter, QStringLiteral("Tapseek"), QRectF(92, 14, 170, 40), 29.0, kBrandColour);
    painter.setPen(QPen(kBrandLight, 1.0));
    // The half in 59.5 puts the one-pixel line on row 59 alone; at a whole number antialiasing
    // would smear it over two rows.
    painter.drawLine(QPointF(94, 59.5), QPointF(260, 59.5));
    drawCentredText(painter, tagline, QRectF(92, 64, 170, 16), 8.0, QColor(96, 104, 128), false);
    return image;
}

// The bands are written out for a height of 11, as rows 0 to 3, 4 to 6 and 7 to 10. Another
// kFlagHeight needs new numbers here.
QImage drawGermanFlag()
{
    QImage image = blankImage(kFlagWidth, kFlagHeight);
    QPainter painter(&image);
    // Eleven rows do not split in three equal bands: the middle band gets three.
    painter.fillRect(0, 0, kFlagWidth, 4, QColor(0, 0, 0));
    painter.fillRect(0, 4, kFlagWidth, 3, QColor(221, 0, 0));
    painter.fillRect(0, 7, kFlagWidth, 4, QColor(255, 206, 0));
    drawFlagEdge(painter);
    return image;
}

QImage drawEnglishFlag()
{
    const QColor blue(1, 33, 105);
    const QColor red(200, 16, 46);
    QImage image = blankImage(kFlagWidth, kFlagHeight);
    image.fill(blue);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF topLeft(0, 0);
    const QPointF topRight(kFlagWidth, 0);
    const QPointF bottomLeft(0, kFlagHeight);
    const QPointF bottomRight(kFlagWidth, kFlagHeight);
    drawDiagonal(painter, topLeft, bottomRight, 2.6, Qt::white);
    drawDiagonal(painter, topRight, bottomLeft, 2.6, Qt::white);
    // Both white bands come before both red ones, otherwise the second white band would cut
    // through the first red one. The narrower red leaves (2.6 - 0.9) / 2 = 0.85 pixels of white on
    // either side.
    drawDiagonal(painter, topLeft, bottomRight, 0.9, red);
    drawDiagonal(painter, topRight, bottomLeft, 0.9, red);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The crosses sit on whole pixels: a white cross of four, the red one of two in its middle.
    painter.fillRect(6, 0, 4, kFlagHeight, Qt::white);
    // Eleven rows are odd, so the level bar is white on rows 4 to 6 with red on row 5 alone, while
    // the upright bar is white on columns 6 to 9 with red on 7 and 8.
    painter.fillRect(0, 4, kFlagWidth, 3, Qt::white);
    painter.fillRect(7, 0, 2, kFlagHeight, red);
    painter.fillRect(0, 5, kFlagWidth, 1, red);
    drawFlagEdge(painter);
    return image;
}

QImage drawHelpButton(int size)
{
    QImage image = blankImage(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen's width so that the outline stays inside the image: for size 16 the
    // disc runs from 0.5 to 15.5 and its outline reaches 0 and 16.
    const QRectF disc(0.5, 0.5, size - 1, size - 1);
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    fill.setColorAt(0, QColor(255, 170, 60));
    fill.setColorAt(1, QColor(232, 118, 16));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(196, 96, 10), 1.0));
    painter.drawEllipse(disc);
    // For size 16 the box is 11 x 11 and the capital height asked for is 9.92.
    drawCentredText(painter, QStringLiteral("?"), disc.adjusted(2, 2, -2, -2), size * 0.62, Qt::white);
    return image;
}

// Measures are fractions of size, so each size is painted afresh instead of being scaled from a
// larger picture. The lower bounds on the line widths keep small icons readable.
QImage drawAppIcon(int size)
{
    QImage image = blankImage(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is 1 pixel wide up to size 32 and grows above it, to 2 at 64 and 8 at 256. The
    // tile is inset by half of that, so the outline just meets the image border.
    const qreal edge = std::max<qreal>(1.0, size / 32.0);
    const QRectF tile(edge / 2, edge / 2, size - edge, size - edge);
    const qreal radius = size * 0.2;
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, QColor(118, 132, 182));
    fill.setColorAt(1, kBrandColour.darker(115));
    painter.setBrush(fill);
    painter.setPen(QPen(kBrandColour.darker(140), edge));
    painter.drawRoundedRect(tile, radius, radius);

    // The lower bound counts only for the smallest icon: 16 * 0.085 = 1.36 is raised to 1.6, while
    // 22 already gives 1.87.
    const qreal stroke = std::max<qreal>(1.6, size * 0.085);
    const QRectF glass(size * 0.08, size * 0.08, size * 0.84, size * 0.84);
    // Three engine tiles seen through the lens: the popup the hotkey brings up. Too small below 32 pixels.
    if (size >= 32) {
        // The factors 0.30 and 0.40 repeat those of the lens in drawMagnifier. Change them
        // together, or the tiles no longer sit in the middle of the lens.
        const qreal lensRadius = glass.width() * 0.30;
        const QPointF lensCentre = glass.topLeft() + QPointF(glass.width() * 0.40, glass.width() * 0.40);
        const qreal cell = lensRadius * 0.44;
        const qreal gap = cell * 0.22;
        const QColor tiles[] = {QColor(255, 196, 64), QColor(120, 200, 140), QColor(236, 110, 96)};
        // Three cells and two gaps make 3.44 cells, about 1.51 lens radii, so the row fits inside
        // the ring with room for its stroke.
        const qreal left = lensCentre.x() - (3 * cell + 2 * gap) / 2;
        for (int i = 0; i < 3; ++i) {
            const QRectF square(left + i * (cell + gap), lensCentre.y() - cell / 2, cell, cell);
            painter.setPen(Qt::NoPen);
            painter.setBrush(tiles[i]);
            painter.drawRoundedRect(square, cell * 0.2, cell * 0.2);
        }
    }
    drawMagnifier(painter, glass, Qt::white, stroke);
    return image;
}

QList<NamedImage> allArtwork()
{
    QList<NamedImage> images{
        {QStringLiteral("logo_1.png"), drawLogo(QStringLiteral("Suchen mit einem Tastendruck"))},
        {QStringLiteral("logo_1_en.png"), drawLogo(QStringLiteral("Search with a single keystroke"))},
        {QStringLiteral("de_lang.png"), drawGermanFlag()},
        {QStringLiteral("en_lang.png"), drawEnglishFlag()},
        {QStringLiteral("help_1.png"), drawHelpButton(16)},
    };
    // A size added to kAppIconSizes becomes a further file without a change here; 16 gives
    // tapseek_16.png.
    for (const int size : kAppIconSizes) {
        images.append({QStringLiteral("tapseek_%1.png").arg(size), drawAppIcon(size)});
    }
    return images;
}

} // namespace ts::artgen
