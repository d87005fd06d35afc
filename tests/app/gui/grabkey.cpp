// Another X client for the real-display tests: grabs Ctrl plus a letter on the root window (with "alt" after the
// mode, Ctrl+Alt), as a program that claims the same hotkey would. "hold" keeps the grab until killed; "probe"
// reports whether it could be had.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || std::strlen(argv[1]) != 1) {
        std::fprintf(stderr, "usage: %s <letter> hold|probe [alt]\n", argv[0]);
        return 2;
    }
    const bool withAlt = argc == 4 && std::strcmp(argv[3], "alt") == 0;
    const auto modifiers = static_cast<std::uint16_t>(XCB_MOD_MASK_CONTROL | (withAlt ? XCB_MOD_MASK_1 : 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, static_cast<xcb_keysym_t>(argv[1][0]));
    if (codes == nullptr || codes[0] == XCB_NO_SYMBOL) {
        return 2;
    }
    const auto cookie =
        xcb_grab_key_checked(connection, 0, root, modifiers, codes[0], XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    const bool refused = error != nullptr;
    std::free(error);
    std::free(codes);
    xcb_key_symbols_free(symbols);
    std::printf("%s\n", refused ? "refused" : "grabbed");
    std::fflush(stdout);
    if (std::strcmp(argv[2], "hold") == 0 && !refused) {
        std::signal(SIGTERM, [](int) { _exit(0); });
        for (;;) {
            pause();
        }
    }
    xcb_disconnect(connection);
    return refused ? 1 : 0;
}
