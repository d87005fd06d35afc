#pragma once

namespace ts::platform {

// The Wayland compositor this session runs on, as its environment tells. The program itself stays an X11 client
// there; what X11 cannot do on such a session (keys, selections of Wayland programs) goes through the
// compositor's own means.
enum class Compositor {
    None,  // an X11 session, or no session at all
    Sway,  // and other compositors that speak sway's IPC
    Kde,   // KWin
    Gnome, // mutter
    Other,
};

Compositor runningCompositor();

} // namespace ts::platform
