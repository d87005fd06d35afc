/*
 * Keeps the path line, the preview and the file to store in step. A non-empty m_imported overrides
 * the line's text in path(), so show() must empty it, or an earlier import would be stored in
 * place of the newly chosen picture.
 */
#include "app/picturefield.h"

#include "platform/tempworkfolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace ts {

PictureField::PictureField(QLineEdit& path, QLabel& preview) : m_path(path), m_preview(preview) {}

PictureField::~PictureField() = default;

QString PictureField::path() const
{
    return m_imported.isEmpty() ? m_path.text() : m_imported;
}

void PictureField::show(const QString& file)
{
    m_imported.clear();
    m_path.setText(file);
    preview(file);
}

void PictureField::showImported(std::unique_ptr<platform::TempWorkFolder> work, const QString& file,
                                const QString& origin)
{
    // The assignment destroys the work folder of an earlier import, so the field holds one folder
    // at a time.
    m_work = std::move(work);
    m_imported = file;
    m_path.setText(origin);
    preview(file);
}

void PictureField::clear()
{
    m_path.clear();
    m_preview.clear();
    m_imported.clear();
    m_work.reset();
}

// Qt reads the format from the content, so a picture named after another format still shows.
void PictureField::preview(const QString& file)
{
    const QPixmap picture(file);
    if (picture.isNull()) {
        m_preview.clear();
        return;
    }
    m_preview.setPixmap(picture.scaled(m_preview.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace ts
