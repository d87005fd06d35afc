#pragma once

#include "platform/hotkeyregistry.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <map>

namespace ts::platform {

// RegisterHotKey for this thread: WM_HOTKEY arrives in the thread's queue and is taken from there by a native
// event filter. The stored combinations already are virtual-key codes, so no table is needed.
class Win32HotkeyRegistry final : public HotkeyRegistry, private QAbstractNativeEventFilter {
public:
    Win32HotkeyRegistry();
    ~Win32HotkeyRegistry() override;
    Win32HotkeyRegistry(const Win32HotkeyRegistry&) = delete;
    Win32HotkeyRegistry& operator=(const Win32HotkeyRegistry&) = delete;

    bool grab(KeyCombination combination) override;
    void release(KeyCombination combination) override;
    void setPressHandler(PressHandler handler) override { m_handler = std::move(handler); }
    // Either Shift, Ctrl or Alt key, left or right.
    bool modifierKeyDown() const override;

    // The RegisterHotKey modifiers of a combination (MOD_SHIFT, MOD_CONTROL, MOD_ALT).
    static unsigned modifiersFor(KeyCombination combination);

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::map<int, KeyCombination> m_registered; // by hotkey id
    int m_nextId = 1;
    PressHandler m_handler;
    // Presses are handed on through this object's queue, never from inside the native event filter.
    QObject m_queue;
};

} // namespace ts::platform
