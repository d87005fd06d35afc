#include "platform/x11/x11selection.h"

#include "platform/x11/selectionreader.h"
#include "platform/x11/xcbconnection.h"

#include <QGuiApplication>

namespace ts::platform {
namespace {

bool ownsMode(const QClipboard& clipboard, QClipboard::Mode mode)
{
    return mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
}

} // namespace

QString X11Selection::markedText(std::chrono::milliseconds deadline)
{
    const QString primary = read(QClipboard::Selection, "PRIMARY", deadline);
    return primary.isEmpty() ? read(QClipboard::Clipboard, "CLIPBOARD", deadline) : primary;
}

// While this thread waits nobody would answer for our own windows, so our own data is taken directly.
QString X11Selection::read(QClipboard::Mode mode, const char* selectionName, std::chrono::milliseconds deadline)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (ownsMode(*clipboard, mode) || QGuiApplication::platformName() != QString::fromUtf8("xcb")) {
        return clipboard->text(mode);
    }
    const XcbConnection connection;
    if (!connection.isOpen()) {
        return QString();
    }
    SelectionReader reader(connection);
    return reader.read(connection.atom(selectionName), std::chrono::steady_clock::now() + deadline);
}

void X11Selection::copyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace ts::platform
