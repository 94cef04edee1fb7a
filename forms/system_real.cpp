// The real system: sound through SDL, a true blocking sleep, the X bell, the process exit.
#include "forms/runtime.h"
#include "forms/sdl_audio.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace forms {

namespace {

// The X server's time, from a connection of our own: a property change on a window of its
// own comes back stamped with it. The change is sent at once and its answer read later, so
// that asking costs no round trip. Without an X server, a monotonic clock in ms (what
// Wayland compositors stamp input with).
class ServerClock {
public:
    ~ServerClock() {
        if (m_c) xcb_disconnect(m_c);
    }

    // Once: later calls find the connection made, or know that there is none.
    void connect() {
        if (m_tried) return;
        m_tried = true;
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        m_c = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen =
            xcb_connection_has_error(m_c) ? nullptr : xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        if (!screen) {
            xcb_disconnect(m_c);
            m_c = nullptr;
            return;
        }
        m_window = xcb_generate_id(m_c);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    }

    void mark() {
        connect();
        if (!m_c) {
            m_last = steadyMs();
            return;
        }
        xcb_change_property(m_c, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_c);
        ++m_unread;
    }

    std::uint32_t marked() {
        while (m_unread > 0) {
            xcb_generic_event_t* ev = xcb_wait_for_event(m_c);
            if (!ev) {
                xcb_disconnect(m_c);  // the server went away
                m_c = nullptr;
                m_unread = 0;
                m_last = steadyMs();
                break;
            }
            if ((ev->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                m_last = reinterpret_cast<xcb_property_notify_event_t*>(ev)->time;
                --m_unread;
            }
            std::free(ev);
        }
        return m_last;
    }

private:
    static std::uint32_t steadyMs() {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    }

    bool m_tried = false;
    xcb_connection_t* m_c = nullptr;
    int m_unread = 0;  // marks whose answers are still on the connection
    std::uint32_t m_last = 0;
    xcb_window_t m_window = 0;
};

class RealSystem : public System {
public:
    bool PlaySound(const std::string& path, unsigned flags) override { return SdlAudio::instance().play(path); }

    void Sleep(unsigned ms) override {
        // The pause runs from the call: what is done here is done within it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The clock's connection, opened while nothing waits for it: the end of this
        // blocking handler will mark it.
        m_clock.connect();
        std::this_thread::sleep_until(until);
    }

    void Beep() override { QApplication::beep(); }

    void Randomize(double seed) override {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &seed, sizeof bits);
        m_gen.seed(bits ^ 0x9e3779b97f4a7c15ULL);
    }

    double Rnd() override { return static_cast<double>(m_gen() >> 11) * 0x1.0p-53; }

    float Timer() override {
        QTime t = QTime::currentTime();
        return static_cast<float>(t.msecsSinceStartOfDay() / 1000.0);
    }

    std::string CurDir() override {
        std::string buf(4096, '\0');
        while (!::getcwd(buf.data(), buf.size())) {
            if (errno != ERANGE) return std::string();
            buf.resize(buf.size() * 2);
        }
        return std::string(buf.c_str());
    }

    void MarkInputTime() override { m_clock.mark(); }
    std::uint32_t MarkedInputTime() override { return m_clock.marked(); }

    void ShowFatal(const QString& title, const QString& text) override {
        std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(),
                     QString(text).replace('\n', ' ').simplified().toLocal8Bit().constData());
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QMessageBox::critical(nullptr, title, text);
    }

    void End(int status) override {
        std::fflush(nullptr);
        ::_exit(status);
    }

private:
    std::mt19937_64 m_gen{0};
    ServerClock m_clock;
};

}  // namespace

std::unique_ptr<System> makeRealSystem() { return std::make_unique<RealSystem>(); }

}  // namespace forms
