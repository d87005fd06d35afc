#pragma once

#include <QString>

namespace ts::artgen {

// Lays out an HTML manual on A4 pages with page numbers and writes it as PDF. Pictures named in the HTML are
// found relative to pictureFolder. Throws std::runtime_error when a file cannot be read or written.
void writeManualPdf(const QString& htmlPath, const QString& pdfPath, const QString& pictureFolder);

} // namespace ts::artgen
