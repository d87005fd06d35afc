/*
 * Turns a text list into small pictures in two steps. parseTileSpecs gives one TileSpec for each
 * line that is neither blank nor a comment, and drawTile paints one of them: ground, stripes,
 * edge, then the mark. An invalid tile colour carries the choice of no tile from the first step to
 * the second. Malformed lines throw while parsing, so no partial list comes back, but an unknown
 * pictogram is noticed only when its tile is drawn.
 */
#include "enginetiles.h"

#include "drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QStringList>
#include <stdexcept>

namespace ts::artgen {
namespace {

// A lone dash gives an invalid QColor without an error. Other text, an empty field included, must
// be a colour that QColor can read.
QColor parseColour(const QString& text, int lineNumber)
{
    if (text == QLatin1String("-")) {
        return {};
    }
    const QColor colour = QColor::fromString(text);
    if (!colour.isValid()) {
        throw std::runtime_error("line " + std::to_string(lineNumber) + ": no colour: " + text.toStdString());
    }
    return colour;
}

TileSpec parseLine(const QString& line, int lineNumber)
{
    // The split keeps empty fields, so they count: "a|b|c" has three and is refused, while a
    // trailing bar after the fourth field makes an empty fifth one, which means no stripes.
    const QStringList fields = line.split(QLatin1Char('|'));
    if (fields.size() < 4 || fields.size() > 5) {
        throw std::runtime_error("line " + std::to_string(lineNumber) + ": expected 4 or 5 fields");
    }
    TileSpec spec;
    spec.fileName = fields[0].trimmed();
    spec.mark = fields[1].trimmed();
    spec.tile = parseColour(fields[2].trimmed(), lineNumber);
    spec.markColour = parseColour(fields[3].trimmed(), lineNumber);
    if (fields.size() == 5) {
        for (const QString& stripe : fields[4].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            spec.stripes.append(parseColour(stripe, lineNumber));
        }
    }
    // Tested after the colours, so a line with both faults is reported for its colour.
    if (spec.fileName.isEmpty() || spec.mark.isEmpty()) {
        throw std::runtime_error("line " + std::to_string(lineNumber) + ": file name and mark are needed");
    }
    return spec;
}

// The tile's shape, on half pixels so that its one-pixel edge lands on whole pixels.
QPainterPath tileShape()
{
    QPainterPath shape;
    // For 18 pixels the shape runs from 0.5 to 17.5, and a pen of width 1 then covers exactly the
    // first and the last pixel.
    shape.addRoundedRect(QRectF(0.5, 0.5, kTileSize - 1, kTileSize - 1), 3.5, 3.5);
    return shape;
}

// An arrow leaving towards the upper right: "go to this address".
void drawArrow(QPainter& painter, const QRectF& box, const QColor& colour)
{
    // The inset leaves room for the round caps, which reach 0.85 beyond the end points. A box of
    // 12 gives an inset of 1.44, an area of 9.12 and a head of about 5.5.
    const qreal inset = box.width() * 0.12;
    const QRectF area = box.adjusted(inset, inset, -inset, -inset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(area.bottomLeft(), area.topRight());
    const qreal head = area.width() * 0.6;
    const QPointF tip = area.topRight();
    painter.drawPolyline(QPolygonF{tip - QPointF(head, 0), tip, tip + QPointF(0, head)});
    painter.restore();
}

void drawMark(QPainter& painter, const TileSpec& spec, const QRectF& box)
{
    // The known names are tested before the bare "@", so a mistyped pictogram stops the run
    // instead of being painted as text.
    if (spec.mark == QLatin1String("@arrow")) {
        drawArrow(painter, box, spec.markColour);
    } else if (spec.mark == QLatin1String("@magnifier")) {
        drawMagnifier(painter, box, spec.markColour, 2.0);
    } else if (spec.mark.startsWith(QLatin1Char('@'))) {
        throw std::runtime_error("unknown pictogram " + spec.mark.toStdString());
    } else {
        // One letter fills the tile; two letters get smaller capitals so that both fit.
        const qreal capHeight = spec.mark.size() == 1 ? 10.0 : 8.0;
        drawCentredText(painter, spec.mark, box, capHeight, spec.markColour);
    }
}

} // namespace

QList<TileSpec> parseTileSpecs(const QString& text)
{
    QList<TileSpec> specs;
    int lineNumber = 0;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // Counted before blank lines and comments are skipped, so the number in an error is the
        // line's place in the whole text.
        ++lineNumber;
        // Trimming also removes the carriage return that Windows line ends leave behind.
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            specs.append(parseLine(line, lineNumber));
        }
    }
    return specs;
}

QImage drawTile(const TileSpec& spec)
{
    QImage image = blankImage(kTileSize, kTileSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF markBox(3, 3, kTileSize - 6, kTileSize - 6);
    if (spec.tile.isValid()) {
        const QPainterPath shape = tileShape();
        painter.fillPath(shape, spec.tile);
        if (!spec.stripes.isEmpty()) {
            // Bands of one pixel each along the bottom; the mark moves up to keep clear of them.
            painter.save();
            // Without the clip the stripes would fill the rounded corners at the bottom.
            painter.setClipPath(shape);
            // The last row is left to the edge. Two stripes give top = 15, so they lie on rows 15
            // and 16, and the mark's box runs from 2 to 14.
            const int top = kTileSize - 1 - static_cast<int>(spec.stripes.size());
            for (int i = 0; i < spec.stripes.size(); ++i) {
                painter.fillRect(QRectF(0, top + i, kTileSize, 1), spec.stripes[i]);
            }
            // Lifts the clip before the edge is drawn, which would otherwise lose its outer half.
            painter.restore();
            markBox = QRectF(3, 2, kTileSize - 6, top - 3);
        }
        // A darker edge keeps light tiles apart from the popup's white ground.
        painter.setPen(QPen(spec.tile.darker(135), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    } else {
        // With no edge to keep clear of, the mark gets 16 x 16 pixels instead of 12 x 12.
        markBox = QRectF(1, 1, kTileSize - 2, kTileSize - 2);
    }
    drawMark(painter, spec, markBox);
    return image;
}

} // namespace ts::artgen
