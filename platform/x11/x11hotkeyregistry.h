#pragma once

#include "platform/hotkeyregistry.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <memory>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace ts::platform {

// Grabs on the root window of the toolkit's own connection, so presses arrive with the toolkit's events. A grab
// covers the combination with and without NumLock and CapsLock, which X counts as modifiers.
class X11HotkeyRegistry final : public HotkeyRegistry, private QAbstractNativeEventFilter {
public:
    explicit X11HotkeyRegistry(xcb_connection_t* connection);
    ~X11HotkeyRegistry() override;
    X11HotkeyRegistry(const X11HotkeyRegistry&) = delete;
    X11HotkeyRegistry& operator=(const X11HotkeyRegistry&) = delete;

    bool grab(KeyCombination combination) override;
    void release(KeyCombination combination) override;
    void setPressHandler(PressHandler handler) override { m_handler = std::move(handler); }
    bool modifierKeyDown() const override;

private:
    struct Grab {
        KeyCombination combination = 0;
        std::uint16_t modifiers = 0;
        std::vector<xcb_keycode_t> keycodes;
    };
    struct SymbolsDeleter {
        void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool isPress(const xcb_generic_event_t& event, KeyCombination& combination) const;
    bool isMappingChange(const xcb_generic_event_t& event);
    void regrabAll();

    std::vector<xcb_keycode_t> keycodesFor(std::uint32_t keysym) const;
    std::vector<std::uint16_t> lockVariants() const;
    std::uint16_t numLockMask() const;
    bool grabKeys(const Grab& grab);
    void ungrabKeys(const Grab& grab);
    static std::uint16_t modifierMask(KeyCombination combination);

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    std::unique_ptr<xcb_key_symbols_t, SymbolsDeleter> m_symbols;
    std::uint8_t m_xkbFirstEvent = 0;
    std::vector<Grab> m_grabs;
    PressHandler m_handler;
    // Presses are handed on through this object's queue, never from inside the native event filter.
    QObject m_queue;
};

} // namespace ts::platform
