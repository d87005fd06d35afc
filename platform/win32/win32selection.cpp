#include "platform/win32/win32selection.h"

#include "platform/win32/clipboardcontents.h"
#include "platform/win32/clipboardmarks.h"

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
// Another program (a clipboard monitor reading the copy) may hold the clipboard for a moment.
constexpr int kOpenAttempts = 40;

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
    explicit OpenClipboard(int attempts = 1, HWND owner = nullptr)
    {
        for (int attempt = 0; attempt < attempts && !m_open; ++attempt) {
            if (attempt > 0) {
                std::this_thread::sleep_for(kPollInterval);
            }
            m_open = ::OpenClipboard(owner) != 0;
        }
    }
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
    bool m_open = false;
};

// Data is set on the clipboard by a window: opened without one, emptying it leaves no owner, and the system is
// free to refuse what is set then.
class MessageWindow final {
public:
    MessageWindow()
        : m_window(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {}
    ~MessageWindow()
    {
        if (m_window != nullptr) {
            ::DestroyWindow(m_window);
        }
    }
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    HWND handle() const { return m_window; }

private:
    HWND m_window;
};

// Called with the clipboard open.
QString openClipboardText()
{
    if (ClipboardMarks::isSecret()) {
        return QString();
    }
    const HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    const void* text = data != nullptr ? ::GlobalLock(data) : nullptr;
    if (text == nullptr) {
        return QString();
    }
    const QString result = Win32Selection::unicodeText(text, ::GlobalSize(data));
    ::GlobalUnlock(data);
    return result;
}

ClipboardContents savedClipboard()
{
    const OpenClipboard clipboard(kOpenAttempts);
    return clipboard.isOpen() ? ClipboardContents::take() : ClipboardContents();
}

} // namespace

QString Win32Selection::unicodeText(const void* data, std::size_t bytes)
{
    const std::size_t capacity = bytes / sizeof(char16_t);
    std::u16string text(capacity, u'\0');
    std::memcpy(text.data(), data, capacity * sizeof(char16_t));
    text.resize(text.find(u'\0') == std::u16string::npos ? capacity : text.find(u'\0'));
    if (!text.empty() && QChar::isHighSurrogate(text.back())) {
        text.pop_back();
    }
    return QString::fromStdU16String(text);
}

void Win32Selection::sendCopyKeystroke()
{
    std::array<INPUT, 4> inputs{keyInput(VK_CONTROL, false), keyInput('C', false), keyInput('C', true),
                                keyInput(VK_CONTROL, true)};
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

QString Win32Selection::readClipboardText()
{
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT) == 0) {
        return QString();
    }
    std::this_thread::sleep_for(kSettleTime);
    const OpenClipboard clipboard;
    if (!clipboard.isOpen()) {
        throw std::runtime_error("The clipboard is in use by another program");
    }
    return openClipboardText();
}

// The foreground application answers the keystroke on its own time. Rather than a fixed allowance, the copy
// is awaited by the clipboard's sequence number, up to the deadline: an application that copies nothing (nothing
// marked, or Ctrl+C means something else there) leaves the clipboard as it was, and its old text is taken. A copy
// is read and replaced by the saved content in one opening of the clipboard, so nobody else sees it for long.
QString Win32Selection::markedText(std::chrono::milliseconds deadline)
{
    ClipboardContents saved = savedClipboard();
    const DWORD before = ::GetClipboardSequenceNumber();
    sendCopyKeystroke();
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (::GetClipboardSequenceNumber() == before && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kPollInterval);
    }
    if (::GetClipboardSequenceNumber() == before) {
        return readClipboardText();
    }
    std::this_thread::sleep_for(kSettleTime);
    const MessageWindow owner;
    const OpenClipboard clipboard(kOpenAttempts, owner.handle());
    if (!clipboard.isOpen()) {
        throw std::runtime_error("The clipboard is in use by another program");
    }
    const QString text = openClipboardText();
    if (::EmptyClipboard() != 0) {
        saved.putBack();
    }
    return text;
}

void Win32Selection::copyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace ts::platform
