// The platform asked of Qt, and the program's start where no display can be had.
#include "forms/desktop.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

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

// The abstract socket of X display N, the one the X client library tries first.
sockaddr_un abstractXSocket(int n, socklen_t& len) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
    std::memcpy(a.sun_path + 1, name.data(), name.size());
    len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return a;
}

// An X display number with no server: neither its sockets nor its lock file exists.
std::string freeDisplay() {
    for (int n = 900;; ++n) {
        struct stat st {};
        const std::string num = std::to_string(n);
        socklen_t len = 0;
        const sockaddr_un a = abstractXSocket(n, len);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool listening = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), len) == 0;
        ::close(fd);
        if (!listening && ::stat(("/tmp/.X11-unix/X" + num).c_str(), &st) != 0 &&
            ::stat(("/tmp/.X" + num + "-lock").c_str(), &st) != 0)
            return ":" + num;
    }
}

// The program as a child with only the variables given of the desktop ones: its status and
// all it printed.
std::pair<int, std::string> runWithout(const std::vector<std::pair<QString, QString>>& set) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    for (const auto& [name, value] : set) env.insert(name, value);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(PURVANE_BINARY, {});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {-1, "still running after 30 s: " + p.readAll().toStdString()};
    }
    const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 128 + p.exitCode();
    return {code, p.readAll().toStdString()};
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
        const auto [status, out] = runWithout(c.set);
        EXPECT_EQ(status, 1) << out;
        EXPECT_EQ(out, "purvane: Purvane needs a graphical desktop, but " + c.says + ".\n");
    }
}

// An X server that lets the program's own check in, with a setup of no screens, and shuts
// the door on every later connection: Qt's. It listens on the abstract socket, which the X
// client library tries first, so it leaves nothing in /tmp.
class OneConnectionXServer {
public:
    OneConnectionXServer() {
        for (int n = 1900; n < 2000 && fd_ < 0; ++n) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            socklen_t len = 0;
            const sockaddr_un a = abstractXSocket(n, len);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), len) == 0 && ::listen(fd, 4) == 0) {
                fd_ = fd;
                display_ = ":" + std::to_string(n);
            } else {
                ::close(fd);
            }
        }
        if (fd_ >= 0) thread_ = std::thread([this] { serve(); });
    }
    ~OneConnectionXServer() {
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    const std::string& display() const { return display_; }

private:
    void serve() {
        for (int n = 0;; ++n) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            if (n == 0) {
                // Success, protocol 11.0, then 8 words: no vendor, no formats, no screens.
                unsigned char reply[40] = {1, 0, 11, 0, 0, 0, 8, 0};
                reply[20] = 0xff;  // a resource id mask, as any server hands out
                reply[21] = 0xff;
                reply[26] = 0xff;  // the longest request
                reply[34] = 8;     // keycodes 8 to 255
                reply[35] = 255;
                (void)!::write(c, reply, sizeof reply);
                char sink[256];
                while (::read(c, sink, sizeof sink) > 0) {
                }
            }
            ::close(c);
        }
    }
    int fd_ = -1;
    std::string display_;
    std::thread thread_;
};

TEST(NoDisplay, ADisplayThatRefusesQtAfterTheCheckGetsTheSameOneLine) {
    OneConnectionXServer server;
    ASSERT_FALSE(server.display().empty()) << "no free abstract X socket from :1900 to :1999";
    const auto [status, out] = runWithout({{"DISPLAY", QString::fromStdString(server.display())}});
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(out, "purvane: Purvane needs a graphical desktop, but the X display \"" + server.display() +
                       "\" cannot be opened.\n");
}

}  // namespace
