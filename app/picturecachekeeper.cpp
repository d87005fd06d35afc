#include "app/picturecachekeeper.h"

#include "catalogue/picturecache.h"
#include "common/picturesfolder.h"

namespace ts {
namespace {

// Long enough for start-up to have painted and grabbed its hotkeys, and for a save of many files to be over.
constexpr int kStartDelayMs = 1000;
constexpr int kRestMs = 300;
constexpr int kSettleMs = static_cast<int>(pictures::PictureCacheFile::kSettleNs / 1000000) + 100;

} // namespace

PictureCacheKeeper::PictureCacheKeeper(const std::string& dataFolder) : m_dataFolder(dataFolder)
{
    m_due.setSingleShot(true);
    connect(&m_due, &QTimer::timeout, this, &PictureCacheKeeper::refresh);
    // The catalogue is replaced through a rename and pictures come and go: both show as changes of a folder.
    m_watcher.addPath(QString::fromStdString(dataFolder));
    m_watcher.addPath(QString::fromStdString(dataFolder + kPicturesFolder));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_due.start(kRestMs); });
    m_due.start(kStartDelayMs);
}

// Writing the cache changes the data folder as well; the refresh after that finds nothing to write.
void PictureCacheKeeper::refresh()
{
    if (pictures::PictureCache::refresh(m_dataFolder)) {
        m_due.start(kSettleMs);
    }
}

} // namespace ts
