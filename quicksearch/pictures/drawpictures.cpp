// Draws the popup's built-in pictures at build time, so they are made from this source alone. Each picture is
// drawn at its size (name.png) and at twice its size (name@2x.png) for scaled screens: the same drawing on a
// finer grid, so curves gain detail and straight edges stay sharp.
// Usage: ts_drawpictures <output folder>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const QColor kOutline(92, 105, 148);
const QColor kWhite(255, 255, 255);

using Drawing = std::function<void(QPainter&)>;
using Pattern = std::vector<const char*>;

// Pixel art: '#' fills one pixel of the picture (scale x scale pixels of the image), '.' leaves it as it is.
void drawPattern(QPainter& painter, int left, int top, const Pattern& rows, const QColor& colour)
{
    int y = top;
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == '#') {
                painter.fillRect(QRect(left + x, y, 1, 1), colour);
            }
        }
        ++y;
    }
}

// A one-pixel outline along the edge of the rectangle.
void drawOutline(QPainter& painter, const QRect& r, const QColor& colour)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

QImage render(int width, int height, int scale, const QColor& background, const Drawing& draw)
{
    QImage image(width * scale, height * scale, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.scale(scale, scale);
    draw(painter);
    painter.end();
    return image;
}

// The sign is kept by value: a drawing outlives the braced list it was made from.
Drawing boxedButton(Pattern sign)
{
    return [sign](QPainter& painter) {
        drawOutline(painter, QRect(0, 0, 9, 9), kOutline);
        drawPattern(painter, 2, 2, sign, kOutline);
    };
}

void helpButton(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(214, 110, 0), 1.0));
    painter.setBrush(QColor(255, 140, 0));
    painter.drawEllipse(QRectF(0.5, 0.5, 13.0, 13.0));
    drawPattern(painter, 4, 3, {".####.", "##..##", "....##", "...##.", "..##..", "......", "..##.."}, kWhite);
}

// A magnifying glass whose lens shows a red letter F.
void defaultEngineIcon(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 70), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12.0, 12.0), QPointF(16.0, 16.0));
    painter.setPen(QPen(QColor(70, 80, 110), 1.6));
    painter.setBrush(QColor(232, 242, 255));
    painter.drawEllipse(QPointF(7.5, 7.5), 6.0, 6.0);
    drawPattern(painter, 6, 4, {"####", "##..", "###.", "##..", "##..", "##.."}, QColor(210, 20, 20));
}

// Stands in for an engine picture that cannot be read: an empty grey tile, so that the engine is still there to
// click without pretending to be any particular one.
void unreadablePicture(QPainter& painter)
{
    painter.setPen(QPen(QColor(160, 160, 160), 1.0, Qt::DotLine));
    painter.setBrush(QColor(236, 236, 236));
    painter.drawRect(1, 1, 15, 15);
}

struct Picture {
    const char* name;
    int width;
    int height;
    QColor background;
    Drawing draw;
};

bool save(const QImage& image, const std::string& path)
{
    if (!image.save(QString::fromStdString(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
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
    const Picture pictures[] = {
        {"DefaultEngineIcon", 18, 18, Qt::transparent, defaultEngineIcon},
        {"close_", 9, 9, kWhite, boxedButton({"#...#", ".#.#.", "..#..", ".#.#.", "#...#"})},
        {"extp_", 9, 9, kWhite, boxedButton({"##...", ".##..", "..##.", ".##..", "##..."})},
        {"edit_", 9, 9, kWhite, boxedButton({"#####", "##...", "####.", "##...", "#####"})},
        {"help_", 14, 14, Qt::transparent, helpButton},
        {"UnreadablePicture", 18, 18, Qt::transparent, unreadablePicture},
    };
    for (const Picture& picture : pictures) {
        const std::string base = folder + "/" + picture.name;
        if (!save(render(picture.width, picture.height, 1, picture.background, picture.draw), base + ".png") ||
            !save(render(picture.width, picture.height, 2, picture.background, picture.draw), base + "@2x.png")) {
            return 1;
        }
    }
    return 0;
}
