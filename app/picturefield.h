#pragma once

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;

namespace ts {

namespace platform {
class TempWorkFolder;
}

// The engine form's picture: the path field, its preview, and the work folder that holds an imported picture until
// Save or Cancel. An imported picture lives in a work file whose path means nothing to the user: the field shows
// where the picture came from instead, and path() still names the file.
class PictureField final {
public:
    PictureField(QLineEdit& path, QLabel& preview);
    ~PictureField();
    PictureField(const PictureField&) = delete;
    PictureField& operator=(const PictureField&) = delete;

    // The picture file to store; empty for none.
    QString path() const;
    // A picture file of the user's or of the catalogue's.
    void show(const QString& file);
    void showImported(std::unique_ptr<platform::TempWorkFolder> work, const QString& file, const QString& origin);
    void clear();

private:
    void preview(const QString& file);

    QLineEdit& m_path;
    QLabel& m_preview;
    QString m_imported;
    std::unique_ptr<platform::TempWorkFolder> m_work;
};

} // namespace ts
