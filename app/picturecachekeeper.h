#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <string>

namespace ts {

// Keeps the data folder's decoded engine pictures (pictures::PictureCache) up to date for the quick search
// module: shortly after start-up, whenever the catalogue or the pictures folder changes, and once more when
// pictures that had just changed have settled. The work runs in the event loop, after the change has come to
// rest, never in the way of a press.
class PictureCacheKeeper final : public QObject {
public:
    explicit PictureCacheKeeper(const std::string& dataFolder);

private:
    void refresh();

    std::string m_dataFolder;
    QFileSystemWatcher m_watcher;
    QTimer m_due;
};

} // namespace ts
