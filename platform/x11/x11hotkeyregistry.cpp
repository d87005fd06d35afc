/*
 * Registers global hotkeys as key grabs on the root window and turns the presses that come back
 * into calls of the press handler. A successful grab is kept in m_grabs with its modifiers and
 * keycodes, and the native event filter looks each press up there. When the keyboard mapping
 * changes, all grabs are given up and asked for again, as a key may have a new keycode. Handler
 * calls and regrabs are queued, so neither runs inside the filter.
 */
#include "platform/x11/x11hotkeyregistry.h"

#include "common/timinglog.h"
#include "platform/virtualkeytable.h"
#include "platform/x11/xcbconnection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <array>
#include <cstring>

namespace ts::platform {
namespace {

// The modifiers that must match exactly. Mod4 is among them though modifierMask never sets it, so
// a press with Mod4 held matches no grab.
constexpr std::uint16_t kRelevantModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
constexpr std::uint32_t kNumLockKeysym = 0xff7f;
constexpr std::uint8_t kXkbNewKeyboardNotify = 0;
constexpr std::uint8_t kXkbMapNotify = 1;

// Shift, Control and Alt on both sides, and the AltGr key, which many layouts put where Alt_R was.
constexpr std::array<std::uint32_t, 9> kModifierKeysyms{0xffe1, 0xffe2, 0xffe3, 0xffe4, 0xffe9,
                                                        0xffea, 0xffe7, 0xffe8, 0xfe03};

xcb_window_t firstRoot(xcb_connection_t* connection)
{
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return it.rem > 0 ? it.data->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// The server assigns extension event numbers at run time, so the first one has to be asked for.
// Zero can stand for a missing extension because no X event has that number.
std::uint8_t xkbFirstEvent(xcb_connection_t* connection)
{
    const char name[] = "XKEYBOARD";
    // The name is sent with its length and without the terminating zero: 10 bytes less 1 is 9.
    const auto cookie = xcb_query_extension(connection, sizeof name - 1, name);
    const XcbPtr<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(connection, cookie, nullptr));
    if (!reply || reply->present == 0) {
        return 0;
    }
    return reply->first_event;
}

// Without an X server (the offscreen platform of tests) nothing can be grabbed, and nothing is refused.
class NoKeyboardRegistry final : public HotkeyRegistry {
public:
    bool grab(KeyCombination) override { return true; }
    void release(KeyCombination) override {}
    void setPressHandler(PressHandler) override {}
    bool modifierKeyDown() const override { return false; }
};

} // namespace

// The connection is borrowed from the toolkit and never closed here. The application object must
// exist already, since the filter is installed on it.
X11HotkeyRegistry::X11HotkeyRegistry(xcb_connection_t* connection)
    : m_connection(connection), m_root(firstRoot(connection)), m_symbols(xcb_key_symbols_alloc(connection)),
      m_xkbFirstEvent(xkbFirstEvent(connection))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotkeyRegistry::~X11HotkeyRegistry()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    for (const Grab& grab : m_grabs) {
        ungrabKeys(grab);
    }
    xcb_flush(m_connection);
}

bool X11HotkeyRegistry::grab(KeyCombination combination)
{
    // Releasing first keeps one entry for each combination. If the new grab then fails, the
    // earlier one is gone too.
    release(combination);
    // The low byte of a combination is the virtual key; the modifiers are read from it separately
    // in modifierMask.
    const auto keysym = keysymForVirtualKey(static_cast<std::uint8_t>(combination & 0xff));
    if (!keysym) {
        return false;
    }
    Grab grab{combination, modifierMask(combination), keycodesFor(*keysym)};
    if (grab.keycodes.empty() || !grabKeys(grab)) {
        return false;
    }
    m_grabs.push_back(std::move(grab));
    return true;
}

void X11HotkeyRegistry::release(KeyCombination combination)
{
    const auto it = std::find_if(m_grabs.begin(), m_grabs.end(),
                                 [combination](const Grab& grab) { return grab.combination == combination; });
    if (it == m_grabs.end()) {
        return;
    }
    ungrabKeys(*it);
    xcb_flush(m_connection);
    m_grabs.erase(it);
}

bool X11HotkeyRegistry::modifierKeyDown() const
{
    const XcbPtr<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
    if (!keymap) {
        return false;
    }
    for (const std::uint32_t keysym : kModifierKeysyms) {
        for (const xcb_keycode_t code : keycodesFor(keysym)) {
            // The server gives one bit for each keycode, packed in bytes: keycode 50 is bit 2 of
            // byte 6.
            if ((keymap->keys[code / 8] & (1u << (code % 8))) != 0) {
                return true;
            }
        }
    }
    return false;
}

bool X11HotkeyRegistry::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || message == nullptr) {
        return false;
    }
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    if (isMappingChange(event)) {
        // With m_queue as the context, calls still waiting are dropped when the registry is
        // destroyed, so none runs on a dead object. The false leaves the event to the toolkit,
        // which keeps its own keyboard tables.
        QMetaObject::invokeMethod(
            &m_queue, [this] { regrabAll(); }, Qt::QueuedConnection);
        return false;
    }
    KeyCombination combination = 0;
    if (!isPress(event, combination)) {
        return false;
    }
    TimingLog::mark("hotkey event");
    QMetaObject::invokeMethod(
        &m_queue,
        [this, combination] {
            // The handler is looked up when the call runs, so one set in the meantime is the one
            // used.
            if (m_handler) {
                m_handler(combination);
            }
        },
        Qt::QueuedConnection);
    // True keeps the press from the toolkit, which would otherwise handle it as ordinary input.
    return true;
}

bool X11HotkeyRegistry::isPress(const xcb_generic_event_t& event, KeyCombination& combination) const
{
    if ((event.response_type & 0x7f) != XCB_KEY_PRESS) {
        return false;
    }
    const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(event);
    if (press.event != m_root) {
        return false;
    }
    // Drops the lock bits that the grab variants let through. Control, Shift and a NumLock on Mod2
    // give a state of 4 + 1 + 16 = 21, of which 5 remains to compare with the grab.
    const std::uint16_t modifiers = press.state & kRelevantModifiers;
    for (const Grab& grab : m_grabs) {
        const bool keyMatches =
            std::find(grab.keycodes.begin(), grab.keycodes.end(), press.detail) != grab.keycodes.end();
        if (keyMatches && grab.modifiers == modifiers) {
            combination = grab.combination;
            return true;
        }
    }
    return false;
}

bool X11HotkeyRegistry::isMappingChange(const xcb_generic_event_t& event)
{
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        // A copy, because the refresh takes a pointer to a modifiable event. A change of the
        // pointer's buttons moves no key and needs no new grabs.
        auto mapping = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
        xcb_refresh_keyboard_mapping(m_symbols.get(), &mapping);
        return mapping.request != XCB_MAPPING_POINTER;
    }
    // The keyboard extension reports its kind of event in the byte after the type.
    return m_xkbFirstEvent != 0 && type == m_xkbFirstEvent &&
           (event.pad0 == kXkbMapNotify || event.pad0 == kXkbNewKeyboardNotify);
}

void X11HotkeyRegistry::regrabAll()
{
    // Must come before the entries are rebuilt, as the ungrabs need the old keycodes stored in
    // them.
    for (const Grab& grab : m_grabs) {
        ungrabKeys(grab);
    }
    m_symbols.reset(xcb_key_symbols_alloc(m_connection));
    // The list is moved aside because grab changes m_grabs while the loop runs. A combination
    // whose key no longer exists, or which is now refused, drops out of the list.
    std::vector<Grab> previous = std::move(m_grabs);
    m_grabs.clear();
    for (const Grab& old : previous) {
        grab(old.combination);
    }
}

// The list ends with XCB_NO_SYMBOL and is null when no key carries the keysym, which gives an
// empty result. A key that carries it in several columns may be listed more than once; duplicates
// are left out so that no key is grabbed twice.
std::vector<xcb_keycode_t> X11HotkeyRegistry::keycodesFor(std::uint32_t keysym) const
{
    std::vector<xcb_keycode_t> codes;
    const XcbPtr<xcb_keycode_t> list(xcb_key_symbols_get_keycode(m_symbols.get(), keysym));
    for (const xcb_keycode_t* code = list.get(); code != nullptr && *code != XCB_NO_SYMBOL; ++code) {
        if (std::find(codes.begin(), codes.end(), *code) == codes.end()) {
            codes.push_back(*code);
        }
    }
    return codes;
}

// X fixes no modifier bit for NumLock, so it is looked up. The table has eight rows of
// keycodes_per_modifier entries, and the row number is the bit: with 4 entries to a row, a match
// at index 17 lies in row 4 and gives mask 16. Unused entries are 0 and skipped; no match gives 0.
std::uint16_t X11HotkeyRegistry::numLockMask() const
{
    const XcbPtr<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!mapping) {
        return 0;
    }
    const std::vector<xcb_keycode_t> numLock = keycodesFor(kNumLockKeysym);
    const xcb_keycode_t* table = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = table[modifier * perModifier + i];
            if (code != 0 && std::find(numLock.begin(), numLock.end(), code) != numLock.end()) {
                return static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
    return 0;
}

std::vector<std::uint16_t> X11HotkeyRegistry::lockVariants() const
{
    const std::uint16_t numLock = numLockMask();
    // With NumLock on mask 16 the variants are 0, 2, 16 and 18, so a grab needs four requests for
    // each keycode.
    std::vector<std::uint16_t> variants{0, XCB_MOD_MASK_LOCK};
    if (numLock != 0) {
        variants.push_back(numLock);
        variants.push_back(static_cast<std::uint16_t>(numLock | XCB_MOD_MASK_LOCK));
    }
    return variants;
}

// Every variant is asked for before the first answer is read; one refusal takes back all the others.
bool X11HotkeyRegistry::grabKeys(const Grab& grab)
{
    std::vector<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t code : grab.keycodes) {
        for (const std::uint16_t variant : lockVariants()) {
            // The checked form keeps a refusal for xcb_request_check instead of sending it to the
            // toolkit's event queue. The 0 (owner_events) has presses reported on the root window
            // even over our own windows, which isPress relies on.
            cookies.push_back(xcb_grab_key_checked(m_connection, 0, m_root,
                                                   static_cast<std::uint16_t>(grab.modifiers | variant), code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        // Each cookie is checked even after a refusal, so no error stays behind unread.
        const XcbPtr<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
        refused = refused || error != nullptr;
    }
    if (refused) {
        ungrabKeys(grab);
        xcb_flush(m_connection);
    }
    return !refused;
}

// Taking back a variant that another client holds does nothing to that client's grab.
void X11HotkeyRegistry::ungrabKeys(const Grab& grab)
{
    for (const xcb_keycode_t code : grab.keycodes) {
        for (const std::uint16_t variant : lockVariants()) {
            xcb_ungrab_key(m_connection, code, m_root, static_cast<std::uint16_t>(grab.modifiers | variant));
        }
    }
}

// Alt is taken to be Mod1, its usual place.
std::uint16_t X11HotkeyRegistry::modifierMask(KeyCombination combination)
{
    std::uint16_t mask = 0;
    if ((combination & keys::kShift) != 0) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if ((combination & keys::kCtrl) != 0) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if ((combination & keys::kAlt) != 0) {
        mask |= XCB_MOD_MASK_1;
    }
    return mask;
}

std::unique_ptr<HotkeyRegistry> createHotkeyRegistry()
{
    // The interface is null when Qt runs on another platform plug-in, so this must be called after
    // the application object has been created.
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::make_unique<NoKeyboardRegistry>();
    }
    return std::make_unique<X11HotkeyRegistry>(x11->connection());
}

} // namespace ts::platform
