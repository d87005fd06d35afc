/*
 * Gets the text the user has marked from the PRIMARY selection, or from the clipboard when that
 * gives nothing. Each is read through Qt when this program owns it or Qt does not run on xcb,
 * otherwise over a private X11 connection; if the text is empty, the Wayland reader is asked where
 * there is one. Failures appear only as empty text.
 */
#include "platform/x11/x11selection.h"

#include "platform/secrethint.h"
#include "platform/x11/selectionreader.h"
#include "platform/x11/xcbconnection.h"

#include <QGuiApplication>
#include <QMimeData>

namespace ts::platform {
namespace {

bool ownsMode(const QClipboard& clipboard, QClipboard::Mode mode)
{
    return mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
}

QString toolkitText(const QClipboard& clipboard, QClipboard::Mode mode)
{
    const QMimeData* content = clipboard.mimeData(mode);
    if (content != nullptr && isSecretHint(content->data(QString::fromUtf8(kPasswordManagerHintType)))) {
        return QString();
    }
    return clipboard.text(mode);
}

} // namespace

X11Selection::X11Selection(std::unique_ptr<ForeignSelection> wayland) : m_wayland(std::move(wayland)) {}

QString X11Selection::markedText(std::chrono::milliseconds deadline)
{
    const QString primary = readEither(QClipboard::Selection, deadline);
    // Each attempt gets the full deadline, not what is left of it: with 100 ms, two unanswered X11
    // reads alone can take 200 ms.
    return primary.isEmpty() ? readEither(QClipboard::Clipboard, deadline) : primary;
}

QString X11Selection::readEither(QClipboard::Mode mode, std::chrono::milliseconds deadline)
{
    const bool primary = mode == QClipboard::Selection;
    const QString text = read(mode, primary ? "PRIMARY" : "CLIPBOARD", deadline);
    if (!text.isEmpty() || !m_wayland) {
        return text;
    }
    return m_wayland->text(primary ? ForeignSelection::Kind::Primary : ForeignSelection::Kind::Clipboard, deadline);
}

// While this thread waits nobody would answer for our own windows, so our own data is taken directly.
QString X11Selection::read(QClipboard::Mode mode, const char* selectionName, std::chrono::milliseconds deadline)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (ownsMode(*clipboard, mode) || QGuiApplication::platformName() != QString::fromUtf8("xcb")) {
        return toolkitText(*clipboard, mode);
    }
    // Must be declared before the reader, which holds a reference to it and still sends requests
    // in its destructor.
    const XcbConnection connection;
    if (!connection.isOpen()) {
        return QString();
    }
    SelectionReader reader(connection);
    return reader.read(connection.atom(selectionName), std::chrono::steady_clock::now() + deadline);
}

QString X11Selection::missingProgram() const
{
    return m_wayland ? m_wayland->missingProgram() : QString();
}

void X11Selection::copyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace ts::platform
