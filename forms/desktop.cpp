#include "forms/desktop.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace forms {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// The client libraries print their own reasons (an X server's refusal, a missing
// XDG_RUNTIME_DIR) straight to stderr; the one line that the program prints says it all.
// What they print is held aside, and written out after all only when asked to.
class HeldStderr {
public:
    HeldStderr() : saved_(::dup(2)), held_(::memfd_create("purvane-stderr", MFD_CLOEXEC)) {
        if (saved_ >= 0 && held_ >= 0) ::dup2(held_, 2);
    }
    ~HeldStderr() { restore(false); }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    void restore(bool writeOut) {
        if (saved_ < 0 || held_ < 0) return;
        ::dup2(saved_, 2);
        if (writeOut) {
            char buf[4096];
            ssize_t n;
            for (off_t at = 0; (n = ::pread(held_, buf, sizeof buf, at)) > 0; at += n) (void)!::write(2, buf, n);
        }
        ::close(saved_);
        ::close(held_);
        saved_ = held_ = -1;
    }

private:
    int saved_;
    int held_;
};

bool xOpens(const std::string& display) {
    HeldStderr quiet;
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);  // also frees a connection in error
    return ok;
}

// The Wayland client library is loaded only to try a connection, as Qt's own plugin would:
// where the library is missing, so is the plugin, and that platform cannot work.
bool waylandOpens() {
    // A socket handed down by the compositor can be taken only once: it is Qt's.
    if (!env("WAYLAND_SOCKET").empty()) return true;
    void* lib = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    using Connect = void* (*)(const char*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(::dlsym(lib, "wl_display_connect"));
    auto disconnect = reinterpret_cast<Disconnect>(::dlsym(lib, "wl_display_disconnect"));
    if (connect == nullptr || disconnect == nullptr) return false;
    HeldStderr quiet;
    void* d = connect(nullptr);  // WAYLAND_DISPLAY, or wayland-0 as Qt would take
    if (d == nullptr) return false;
    disconnect(d);
    return true;
}

std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> names;
    std::size_t from = 0;
    while (from <= list.size()) {
        std::size_t to = list.find(';', from);
        if (to == std::string::npos) to = list.size();
        // A platform may carry options after a colon: "wayland:...".
        const std::string item = list.substr(from, to - from);
        names.push_back(item.substr(0, item.find(':')));
        from = to + 1;
    }
    return names;
}

void sayNeedsDesktop(const std::string& why) {
    std::fprintf(stderr, "purvane: Purvane needs a graphical desktop, but %s.\n", why.c_str());
    std::fflush(stderr);
}

// Why the platforms named could not be had, in the words of the one line.
std::string unavailable(const std::vector<std::string>& names, const DesktopEnv& e) {
    std::string why;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        std::string m;
        if (name == "xcb") {
            m = e.display.empty() ? "DISPLAY is not set" : "the X display \"" + e.display + "\" cannot be opened";
        } else if (name.rfind("wayland", 0) == 0) {
            m = "the Wayland display \"" + (e.waylandDisplay.empty() ? "wayland-0" : e.waylandDisplay) +
                "\" cannot be opened";
        } else {
            m = "the platform \"" + name + "\" cannot be started";
        }
        why += (why.empty() ? "" : ", and ") + m;
    }
    return why;
}

DesktopEnv currentEnv() {
    return {env("QT_QPA_PLATFORM"), env("DISPLAY"), env("WAYLAND_DISPLAY"), env("XDG_SESSION_TYPE")};
}

// What Qt says while it starts is held back: if no platform starts, Qt would print its
// reasons over many lines and abort, where the program says one line and ends with status 1.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
std::vector<HeldMessage> g_held;
HeldStderr* g_startOutput = nullptr;

void holdWhileStarting(QtMsgType type, const QMessageLogContext& ctx, const QString& text) {
    if (type == QtFatalMsg) {
        if (g_startOutput != nullptr) g_startOutput->restore(false);
        const DesktopEnv e = currentEnv();
        sayNeedsDesktop(unavailable(split(e.qpaPlatform), e));
        std::_Exit(1);
    }
    g_held.push_back({type, ctx.file, ctx.function, ctx.category, ctx.line, text});
}

}  // namespace

std::string ChoosePlatform(const DesktopEnv& e) {
    if (!e.qpaPlatform.empty()) return "";
    const bool wayland = !e.waylandDisplay.empty() || e.sessionType == "wayland";
    if (!wayland) return "xcb";
    // Without a DISPLAY there is no Xwayland to try, and Qt would only warn on the way.
    return e.display.empty() ? "wayland" : "xcb;wayland";
}

bool PrepareDesktop() {
    const DesktopEnv e = currentEnv();
    const std::string chosen = ChoosePlatform(e);
    if (!chosen.empty()) ::setenv("QT_QPA_PLATFORM", chosen.c_str(), 1);

    const std::vector<std::string> names = split(chosen.empty() ? e.qpaPlatform : chosen);
    for (const std::string& name : names) {
        if (name == "xcb") {
            if (!e.display.empty() && xOpens(e.display)) return true;
        } else if (name.rfind("wayland", 0) == 0) {
            if (waylandOpens()) return true;
        } else if (!name.empty()) {
            return true;  // offscreen, vnc and the like: no display of ours to check
        }
    }
    sayNeedsDesktop(e.display.empty() && e.waylandDisplay.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                                                  : unavailable(names, e));
    return false;
}

std::unique_ptr<QApplication> StartQt(int& argc, char** argv) {
    // A server that turns the connection away can close it under the client's first write.
    struct sigaction ignore {
    }, pipe{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &pipe);
    HeldStderr output;
    g_startOutput = &output;
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    g_startOutput = nullptr;
    output.restore(true);
    ::sigaction(SIGPIPE, &pipe, nullptr);
    for (const HeldMessage& m : g_held) {
        const QMessageLogContext ctx(m.file.constData(), m.line, m.function.constData(), m.category.constData());
        if (previous != nullptr) previous(m.type, ctx, m.text);
    }
    g_held.clear();
    return app;
}

}  // namespace forms
