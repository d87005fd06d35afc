// ts_artgen: makes the program folder's pictures and the manual from their sources in the repository.
//   ts_artgen tiles <list file> <folder>   one 18 x 18 engine picture per line of the list
//   ts_artgen artwork <folder>             logos, flags, help picture, application icons
//   ts_artgen manual <html> <pdf> <folder>  the manual as PDF; its pictures are found from the folder
#include "artwork.h"
#include "drawing.h"
#include "enginetiles.h"
#include "manualpdf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <exception>
#include <iostream>

namespace {

QString readSpec(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return QString::fromUtf8(file.readAll());
}

QDir outputFolder(const QString& path)
{
    if (!QDir().mkpath(path)) {
        throw std::runtime_error("cannot create " + path.toStdString());
    }
    return QDir(path);
}

void makeTiles(const QString& specPath, const QString& folderPath)
{
    const QDir folder = outputFolder(folderPath);
    for (const ts::artgen::TileSpec& spec : ts::artgen::parseTileSpecs(readSpec(specPath))) {
        ts::artgen::savePng(ts::artgen::drawTile(spec), folder.filePath(spec.fileName));
    }
}

void makeArtwork(const QString& folderPath)
{
    const QDir folder = outputFolder(folderPath);
    for (const ts::artgen::NamedImage& picture : ts::artgen::allArtwork()) {
        ts::artgen::savePng(picture.image, folder.filePath(picture.fileName));
    }
}

int usage()
{
    std::cerr << "usage: ts_artgen tiles <spec> <folder> | artwork <folder> | manual <html> <pdf> <picture folder>\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // The generator runs during the build, where there is no display to talk to.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    try {
        if (args.size() == 4 && args[1] == QLatin1String("tiles")) {
            makeTiles(args[2], args[3]);
        } else if (args.size() == 3 && args[1] == QLatin1String("artwork")) {
            makeArtwork(args[2]);
        } else if (args.size() == 5 && args[1] == QLatin1String("manual")) {
            ts::artgen::writeManualPdf(args[2], args[3], args[4]);
        } else {
            return usage();
        }
    } catch (const std::exception& error) {
        std::cerr << "ts_artgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
