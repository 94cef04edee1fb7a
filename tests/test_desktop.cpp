// The platform asked of Qt, and the program's start where no display can be had.
#include "forms/desktop.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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

// The program as a child with only the variables given of the desktop ones: its status (128
// and the signal where one ended it, -1 where it ran on for 30 s) and all it printed.
std::pair<int, std::string> runWithout(const std::vector<std::pair<std::string, std::string>>& set) {
    std::vector<std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        const std::string name = v.substr(0, v.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "WAYLAND_SOCKET" && name != "QT_QPA_PLATFORM" &&
            name != "XDG_SESSION_TYPE")
            vars.push_back(v);
    }
    for (const auto& [name, value] : set) vars.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(PURVANE_BINARY), nullptr};

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {-1, "no pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::execve(PURVANE_BINARY, argv, envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buf[4096];
    pollfd p{out[0], POLLIN, 0};
    int waited = 0;
    while (waited < 30000) {
        if (::poll(&p, 1, 100) == 0) {
            waited += 100;
            continue;
        }
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    if (waited >= 30000) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return {-1, "still running after 30 s: " + text};
    }
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text};
}

// The real program: status 1 and one line that names what is missing, not Qt's abort.
TEST(NoDisplay, TheProgramSaysInOneLineThatItNeedsADesktopAndEndsWithStatus1) {
    const std::string none = freeDisplay();
    struct Case {
        std::vector<std::pair<std::string, std::string>> set;  // on top of an environment without any
        std::string says;
    };
    const Case cases[] = {
        {{}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {{{"DISPLAY", none}}, "the X display \"" + none + "\" cannot be opened"},
        {{{"QT_QPA_PLATFORM", "xcb"}}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "purvane-none"}},
         "the Wayland display \"purvane-none\" cannot be opened"},
        {{{"DISPLAY", none}, {"WAYLAND_DISPLAY", "purvane-none"}},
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

// An X server that lets the program's own check in, with a setup of no screens, and turns
// every later connection away, Qt's, as a full server does. It listens on the abstract socket, which the X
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
            // The client speaks first; the X client library reads no reply before its request.
            readRequest(c);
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
            } else {
                static const char why[] = "Maximum number of clients reached";  // 33, padded to 36
                unsigned char refusal[8 + 36] = {0, sizeof why - 1, 11, 0, 0, 0, 9, 0};
                std::memcpy(refusal + 8, why, sizeof why - 1);
                (void)!::write(c, refusal, sizeof refusal);
            }
            ::close(c);
        }
    }
    // The setup request: 12 bytes, then the authorization's name and data, each padded to 4.
    static void readRequest(int c) {
        unsigned char head[12];
        if (!readAll(c, head, sizeof head)) return;
        const auto padded = [](unsigned lo, unsigned hi) { return ((lo | hi << 8) + 3u) & ~3u; };
        std::vector<unsigned char> rest(padded(head[6], head[7]) + padded(head[8], head[9]));
        readAll(c, rest.data(), rest.size());
    }
    static bool readAll(int c, unsigned char* into, std::size_t size) {
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::read(c, into + done, size - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    int fd_ = -1;
    std::string display_;
    std::thread thread_;
};

TEST(NoDisplay, ADisplayThatRefusesQtAfterTheCheckGetsTheSameOneLine) {
    OneConnectionXServer server;
    ASSERT_FALSE(server.display().empty()) << "no free abstract X socket from :1900 to :1999";
    const auto [status, out] = runWithout({{"DISPLAY", server.display()}});
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(out, "purvane: Purvane needs a graphical desktop, but the X display \"" + server.display() +
                       "\" cannot be opened.\n");
}

}  // namespace
