// Before Qt starts: which windowing platform to ask it for, and whether the display that
// platform needs can be opened at all. Qt itself aborts when it cannot open one.
#pragma once

#include <string>

namespace forms {

// The environment that decides, each value "" when unset.
struct DesktopEnv {
    std::string qpaPlatform;     // QT_QPA_PLATFORM
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string sessionType;     // XDG_SESSION_TYPE
};

// The platform list to set as QT_QPA_PLATFORM, or "" to keep the one the user set. In a
// Wayland session X11 (Xwayland) comes first: as a native Wayland client the windows could
// neither place nor raise themselves, nor hold the pointer.
std::string ChoosePlatform(const DesktopEnv& env);

// Sets the chosen platform and checks its display. False after one line on stderr saying
// that Purvane needs a graphical desktop and which display could not be had.
bool PrepareDesktop();

}  // namespace forms
