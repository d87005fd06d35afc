#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The pictures of the windows and of the desktop: logos, language flags, the help button, the application icon.
namespace ts::artgen {

struct NamedImage {
    QString fileName;
    QImage image;
};

// Sizes of the application icon, for the notification area (small) up to the application menu (large).
inline const QList<int> kAppIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QImage drawLogo(const QString& tagline);
QImage drawGermanFlag();
QImage drawEnglishFlag();
QImage drawHelpButton(int size);
QImage drawAppIcon(int size);

// Every picture above under the file name the program looks for.
QList<NamedImage> allArtwork();

} // namespace ts::artgen
