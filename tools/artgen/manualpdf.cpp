/*
 * Reads an HTML file, rewrites its picture addresses, lets QTextDocument lay it out and prints it
 * through QPdfWriter. writeManualPdf runs these steps once, in that order, and reports an
 * unreadable source or a missing result as std::runtime_error.
 */
#include "manualpdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <stdexcept>

namespace ts::artgen {
namespace {

QString readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return QString::fromUtf8(file.readAll());
}

// Printing lays out a copy of the document, which does not keep the base address: picture addresses are made
// absolute before the document sees them.
QString withAbsolutePictures(QString html, const QString& pictureFolder)
{
    // The closing slash lets a picture's name follow directly: src="a.png" becomes the folder's
    // file address followed by a.png.
    const QString base = QUrl::fromLocalFile(QDir(pictureFolder).absolutePath() + QLatin1Char('/')).toString();
    // The lookahead passes over sources that already have a lower-case scheme, such as data: or
    // file:. It consumes nothing, so the replacement keeps the name that follows the quote.
    static const QRegularExpression relativeSource(QStringLiteral(R"(src="(?![a-z]+:))"));
    return html.replace(relativeSource, QStringLiteral(R"(src=")") + base);
}

} // namespace

void writeManualPdf(const QString& htmlPath, const QString& pdfPath, const QString& pictureFolder)
{
    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setHtml(withAbsolutePictures(readUtf8(htmlPath), pictureFolder));

    QPdfWriter writer(pdfPath);
    // The title comes from the HTML, so it can be read only after setHtml.
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(QStringLiteral("Tapseek"));
    writer.setResolution(300);
    // The margins are left, top, right, bottom: 18 mm at the sides, 16 mm above and below.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                     QPageLayout::Millimeter));
    document.print(&writer);
    // print returns no result, so the file itself is examined; a missing or empty one counts as a
    // failure.
    if (!QFileInfo(pdfPath).isFile() || QFileInfo(pdfPath).size() == 0) {
        throw std::runtime_error("cannot write " + pdfPath.toStdString());
    }
}

} // namespace ts::artgen
