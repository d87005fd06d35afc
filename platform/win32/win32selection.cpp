#include "platform/win32/win32selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <array>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <windows.h>

namespace ts::platform {
namespace {

// The clipboard's text is tested for first and read only after this pause, so an application that is still
// writing it has finished.
constexpr std::chrono::milliseconds kSettleTime{50};
constexpr std::chrono::milliseconds kPollInterval{5};

INPUT keyInput(WORD virtualKey, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return input;
}

class OpenClipboard final {
public:
    OpenClipboard() : m_open(::OpenClipboard(nullptr) != 0) {}
    ~OpenClipboard()
    {
        if (m_open) {
            ::CloseClipboard();
        }
    }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    bool isOpen() const { return m_open; }

private:
    bool m_open;
};

// Formats that the copying program adds to keep a password out of clipboard monitors and the clipboard's history;
// the system names them, so they are registered by name. Called with the clipboard open.
bool markedPrivate()
{
    const UINT exclude = ::RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
    if (exclude != 0 && ::IsClipboardFormatAvailable(exclude) != 0) {
        return true;
    }
    const UINT history = ::RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
    if (history == 0 || ::IsClipboardFormatAvailable(history) == 0) {
        return false;
    }
    const HANDLE data = ::GetClipboardData(history);
    const void* value = data != nullptr ? ::GlobalLock(data) : nullptr;
    if (value == nullptr) {
        return false;
    }
    DWORD allowed = 1;
    if (::GlobalSize(data) >= sizeof(allowed)) {
        std::memcpy(&allowed, value, sizeof(allowed));
    }
    ::GlobalUnlock(data);
    return allowed == 0;
}

} // namespace

void Win32Selection::sendCopyKeystroke()
{
    std::array<INPUT, 4> inputs{keyInput(VK_CONTROL, false), keyInput('C', false), keyInput('C', true),
                                keyInput(VK_CONTROL, true)};
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

QString Win32Selection::readClipboardText()
{
    if (::IsClipboardFormatAvailable(CF_TEXT) == 0) {
        return QString();
    }
    std::this_thread::sleep_for(kSettleTime);
    const OpenClipboard clipboard;
    if (!clipboard.isOpen()) {
        throw std::runtime_error("The clipboard is in use by another program");
    }
    if (markedPrivate()) {
        return QString();
    }
    const HANDLE data = ::GetClipboardData(CF_TEXT);
    const auto* text = data != nullptr ? static_cast<const char*>(::GlobalLock(data)) : nullptr;
    if (text == nullptr) {
        return QString();
    }
    const SIZE_T capacity = ::GlobalSize(data);
    std::size_t length = 0;
    while (length < capacity && text[length] != '\0') {
        ++length;
    }
    QString result;
    const int wideLength = ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    if (wideLength > 0) {
        std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), wide.data(), wideLength);
        result = QString::fromStdWString(wide);
    }
    ::GlobalUnlock(data);
    return result;
}

// The foreground application answers the keystroke on its own time. Rather than a fixed allowance, the copy
// is awaited by the clipboard's sequence number, up to the deadline: an application that copies nothing (nothing
// marked, or Ctrl+C means something else there) leaves the clipboard as it was, and its old text is taken.
QString Win32Selection::markedText(std::chrono::milliseconds deadline)
{
    const DWORD before = ::GetClipboardSequenceNumber();
    sendCopyKeystroke();
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (::GetClipboardSequenceNumber() == before && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kPollInterval);
    }
    return readClipboardText();
}

void Win32Selection::copyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace ts::platform
