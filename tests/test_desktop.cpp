// The platform asked of Qt, and the program's start where no display can be had.
#include "forms/desktop.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

#include <string>

namespace {

using forms::ChoosePlatform;
using forms::DesktopEnv;

TEST(ChoosePlatform, X11FirstInAWaylandSessionAndTheUsersChoiceKept) {
    struct Case {
        DesktopEnv env;  // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE
        const char* platform;
    };
    const Case cases[] = {
        {{"", ":0", "", ""}, "xcb"},
        {{"", ":0", "", "x11"}, "xcb"},
        {{"", "", "", ""}, "xcb"},
        {{"", ":0", "wayland-0", ""}, "xcb;wayland"},
        {{"", ":0", "", "wayland"}, "xcb;wayland"},
        {{"", ":0", "wayland-0", "x11"}, "xcb;wayland"},
        // No Xwayland at hand.
        {{"", "", "wayland-0", "wayland"}, "wayland"},
        {{"", "", "", "wayland"}, "wayland"},
        // Set by the user: kept, whatever the session.
        {{"wayland", ":0", "wayland-0", "wayland"}, ""},
        {{"xcb", "", "wayland-0", ""}, ""},
        {{"offscreen", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        const DesktopEnv& e = c.env;
        EXPECT_EQ(ChoosePlatform(e), c.platform)
            << "QT_QPA_PLATFORM=" << e.qpaPlatform << " DISPLAY=" << e.display
            << " WAYLAND_DISPLAY=" << e.waylandDisplay << " XDG_SESSION_TYPE=" << e.sessionType;
    }
}

// An X display number with no server: neither its socket nor its lock file exists.
std::string freeDisplay() {
    for (int n = 900;; ++n) {
        struct stat st {};
        const std::string num = std::to_string(n);
        if (::stat(("/tmp/.X11-unix/X" + num).c_str(), &st) != 0 &&
            ::stat(("/tmp/.X" + num + "-lock").c_str(), &st) != 0)
            return ":" + num;
    }
}

// The real program: status 1 and one line that names what is missing, not Qt's abort.
TEST(NoDisplay, TheProgramSaysInOneLineThatItNeedsADesktopAndEndsWithStatus1) {
    const std::string none = freeDisplay();
    struct Case {
        std::vector<std::pair<QString, QString>> set;  // on top of an environment without any
        std::string says;
    };
    const Case cases[] = {
        {{}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {{{"DISPLAY", QString::fromStdString(none)}}, "the X display \"" + none + "\" cannot be opened"},
        {{{"QT_QPA_PLATFORM", "xcb"}}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "purvane-none"}},
         "the Wayland display \"purvane-none\" cannot be opened"},
        {{{"DISPLAY", QString::fromStdString(none)}, {"WAYLAND_DISPLAY", "purvane-none"}},
         "the X display \"" + none + "\" cannot be opened, and the Wayland display \"purvane-none\" cannot be opened"},
        // No such platform installed: Qt would abort with its own many lines.
        {{{"QT_QPA_PLATFORM", "bogus"}}, "the platform \"bogus\" cannot be started"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            env.remove(name);
        for (const auto& [name, value] : c.set) env.insert(name, value);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(PURVANE_BINARY, {});
        ASSERT_TRUE(p.waitForFinished(10000)) << c.says;
        const std::string out = p.readAll().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out;
        EXPECT_EQ(p.exitCode(), 1) << out;
        EXPECT_EQ(out, "purvane: Purvane needs a graphical desktop, but " + c.says + ".\n");
    }
}

}  // namespace
