// Draws the popup's built-in pictures at build time, so they are made from this source alone.
// Usage: ts_drawpictures <output folder>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

const QColor kOutline(92, 105, 148);
const QColor kWhite(255, 255, 255);

// Pixel art: '#' draws the colour, '.' leaves the pixel as it is.
void drawPattern(QImage& image, int left, int top, std::initializer_list<const char*> rows, const QColor& colour)
{
    int y = top;
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == '#') {
                image.setPixelColor(left + x, y, colour);
            }
        }
        ++y;
    }
}

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(kWhite);
    return image;
}

QImage boxedButton(std::initializer_list<const char*> sign)
{
    QImage image = whiteImage(9, 9);
    drawPattern(image, 0, 0,
                {"#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
                 "#########"},
                kOutline);
    drawPattern(image, 2, 2, sign, kOutline);
    return image;
}

QImage closeButton()
{
    return boxedButton({"#...#", ".#.#.", "..#..", ".#.#.", "#...#"});
}

QImage optionsButton()
{
    return boxedButton({"##...", ".##..", "..##.", ".##..", "##..."});
}

QImage editButton()
{
    return boxedButton({"#####", "##...", "####.", "##...", "#####"});
}

QImage saveBox()
{
    QImage image = whiteImage(30, 9);
    QPainter painter(&image);
    painter.setPen(kOutline);
    painter.drawRect(0, 0, 29, 8);
    painter.end();
    drawPattern(image, 10, 2, {".##...#..#", "#..#..#.#.", "#..#..##..", "#..#..#.#.", ".##...#..#"}, kOutline);
    return image;
}

QImage helpButton()
{
    QImage image(14, 14, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(214, 110, 0), 1.0));
    painter.setBrush(QColor(255, 140, 0));
    painter.drawEllipse(QRectF(0.5, 0.5, 13.0, 13.0));
    painter.end();
    drawPattern(image, 4, 3, {".####.", "##..##", "....##", "...##.", "..##..", "......", "..##.."}, kWhite);
    return image;
}

// A magnifying glass whose lens shows a red letter F.
QImage defaultEngineIcon()
{
    QImage image(18, 18, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 70), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12.0, 12.0), QPointF(16.0, 16.0));
    painter.setPen(QPen(QColor(70, 80, 110), 1.6));
    painter.setBrush(QColor(232, 242, 255));
    painter.drawEllipse(QPointF(7.5, 7.5), 6.0, 6.0);
    painter.end();
    drawPattern(image, 6, 4, {"####", "##..", "###.", "##..", "##..", "##.."}, QColor(210, 20, 20));
    return image;
}

// Stands in for an engine picture that cannot be read: an empty grey tile, so that the engine is still there to
// click without pretending to be any particular one.
QImage unreadablePicture()
{
    QImage image(18, 18, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(160, 160, 160), 1.0, Qt::DotLine));
    painter.setBrush(QColor(236, 236, 236));
    painter.drawRect(1, 1, 15, 15);
    painter.end();
    return image;
}

bool save(const QImage& image, const std::string& folder, const char* name)
{
    const QString path = QString::fromStdString(folder + "/" + name + ".png");
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = save(defaultEngineIcon(), folder, "DefaultEngineIcon") && save(closeButton(), folder, "close_") &&
                    save(optionsButton(), folder, "extp_") && save(editButton(), folder, "edit_") &&
                    save(helpButton(), folder, "help_") && save(saveBox(), folder, "save_2_") &&
                    save(unreadablePicture(), folder, "UnreadablePicture");
    return ok ? 0 : 1;
}
