#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// The 18 x 18 pictures of the shipped engines: a rounded tile in the engine's colour with its mark.
namespace ts::artgen {

struct TileSpec {
    QString fileName;
    // One or two letters, or a pictogram: "@arrow", "@magnifier".
    QString mark;
    // Invalid: no tile, the mark stands on a transparent ground.
    QColor tile;
    QColor markColour;
    // Thin bands along the tile's bottom edge, top to bottom.
    QList<QColor> stripes;
};

inline constexpr int kTileSize = 18;

// One tile per line: "file | mark | tile colour or - | mark colour [| stripe colours]"; "#" starts a comment.
// Throws std::runtime_error naming the line that cannot be read.
QList<TileSpec> parseTileSpecs(const QString& text);
QImage drawTile(const TileSpec& spec);

} // namespace ts::artgen
