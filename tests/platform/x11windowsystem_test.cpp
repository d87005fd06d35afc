#include "platform/x11/x11windowsystem.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// Runs on a real X server (tests/support/desktop.py), where a window's buffer is memory shared with the server.
namespace ts::platform {
namespace {

const QImage* bufferOf(QWidget& window)
{
    return dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
}

// How many of the pages under the buffer are in memory now.
std::size_t residentPages(const QImage& buffer, std::size_t& pages)
{
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.constBits()) & ~(pageSize - 1);
    const auto end =
        reinterpret_cast<std::uintptr_t>(buffer.constBits()) + static_cast<std::uintptr_t>(buffer.sizeInBytes());
    pages = (end - begin + pageSize - 1) / pageSize;
    std::vector<unsigned char> resident(pages);
    if (::mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0) {
        return 0;
    }
    std::size_t count = 0;
    for (const unsigned char page : resident) {
        count += page & 1;
    }
    return count;
}

// Whether this kernel takes the advice at all (Linux 5.14 and later).
bool populatingKnown()
{
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* page = ::mmap(nullptr, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        return false;
    }
    const bool known = ::madvise(page, pageSize, MADV_POPULATE_WRITE) == 0;
    ::munmap(page, pageSize);
    return known;
}

void waitForFirstPaint(QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    while (!window.windowHandle()->isExposed() && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    window.repaint();
}

// A large window, shown but not painted yet: its whole buffer is in memory before the first paint, and the first
// paint draws into that same buffer, not into one made anew.
TEST(X11WindowSystem, FirstPaintFindsTheWholeBufferReady)
{
    QWidget window;
    window.resize(1200, 700);
    window.show();
    X11WindowSystem windows;
    std::future<void> prepared = windows.prepareFirstPaint(window);
    ASSERT_TRUE(prepared.valid());
    prepared.get();

    const QImage* buffer = bufferOf(window);
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->size(), window.size() * window.devicePixelRatio());
    if (populatingKnown()) {
        std::size_t pages = 0;
        EXPECT_EQ(residentPages(*buffer, pages), pages);
    }
    const uchar* prepareBits = buffer->constBits();

    waitForFirstPaint(window);
    EXPECT_EQ(bufferOf(window)->constBits(), prepareBits);
}

TEST(X11WindowSystem, NothingToPrepareForAWindowNotYetMade)
{
    QWidget window;
    X11WindowSystem windows;
    EXPECT_FALSE(windows.prepareFirstPaint(window).valid());
}

} // namespace
} // namespace ts::platform

// The toolkit on the X server the harness started, not the offscreen platform.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
