// Before Qt starts: which windowing platform to ask it for, and whether the display that
// platform needs can be opened at all; then Qt's start, where Qt itself would abort.
#pragma once

#include <memory>
#include <string>

class QApplication;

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

// The application, once Qt has started its platform. Where it cannot (the display refuses
// Qt's own connection, or QT_QPA_PLATFORM names no installed platform), the same one line,
// and the process ends with status 1.
std::unique_ptr<QApplication> StartQt(int& argc, char** argv);

}  // namespace forms
