#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// Drawing helpers shared by every picture the generator makes.
namespace ts::artgen {

// The outline colour of the popup, the family colour of every Tapseek picture.
inline const QColor kBrandColour(92, 105, 148);
inline const QColor kBrandLight(140, 150, 183);

// A transparent picture of the given size.
QImage blankImage(int width, int height);
// The bold sans-serif face every picture uses; it ships with the build's font package.
QFont pictureFont(bool bold);
// Fills text as an outline so that it is antialiased and centred on its ink, not on font metrics.
// capHeight is the height the capital letters get; the text shrinks further when it is wider than box.
void drawCentredText(QPainter& painter, const QString& text, const QRectF& box, qreal capHeight, const QColor& colour,
                     bool bold = true);
// The magnifying glass of the application icon: lens at the upper left, handle to the lower right.
void drawMagnifier(QPainter& painter, const QRectF& box, const QColor& colour, qreal strokeWidth);
// Throws std::runtime_error when the file cannot be written.
void savePng(const QImage& image, const QString& path);

} // namespace ts::artgen
