// The work of one animation frame, without its pause: the program's own windows on a real X
// server, with a system whose Sleep does everything the real one does before it pauses (the
// real system's own Sleep, asked for no time at all) and then takes the time instead of
// pausing.
//
// A die frame is timed from its first random draw (the die's new place) and a piece step from
// its step sound, each to the start of the pause. The "server" figures add one round trip to
// the X server, so that they also hold the server's drawing of what was sent.
//
// Usage: framecost RUN_DIR [ROLLS] [WALKS]   (DISPLAY set, QT_QPA_PLATFORM=xcb)
// Prints one line per kind: "die n=... median_us=... p99_us=... max_us=... server_median_us=...
// server_p99_us=...".
#include "forms/runtime.h"
#include "program/program.h"
#include "windows/mfrm.h"
#include "state/module1.h"
#include "windows/startfrm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double usSince(Clock::time_point t) { return std::chrono::duration<double, std::micro>(Clock::now() - t).count(); }

class BenchSystem : public forms::System {
public:
    enum class Mark { Draw, Sound };

    explicit BenchSystem(std::string dir) : m_dir(std::move(dir)), m_real(forms::makeRealSystem()) {}

    Mark mark = Mark::Draw;
    std::vector<double> work, server;

    bool PlaySound(const std::string&, unsigned) override {
        if (mark == Mark::Sound) begin();
        return true;
    }

    void Sleep(unsigned) override {
        if (!m_inFrame) return;
        m_real->Sleep(0);
        work.push_back(usSince(m_start));
        xcb_connection_t* c = connection();
        if (c) {
            xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
            std::free(r);
            server.push_back(usSince(m_start));
        }
        m_inFrame = false;
    }

    void Beep() override {}
    void Randomize(double) override {}

    double Rnd() override {
        if (mark == Mark::Draw) begin();
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return double(m_state >> 11) * 0x1.0p-53;
    }

    float Timer() override { return m_real->Timer(); }
    std::string CurDir() override { return m_dir; }
    void MarkInputTime() override { m_real->MarkInputTime(); }
    std::uint32_t MarkedInputTime() override { return m_real->MarkedInputTime(); }

    void ShowFatal(const QString& title, const QString& text) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        std::exit(1);
    }

    void End(int status) override {
        std::fprintf(stderr, "framecost: the program ended (%d)\n", status);
        std::exit(1);
    }

private:
    void begin() {
        if (m_inFrame) return;
        m_inFrame = true;
        m_start = Clock::now();
    }

    static xcb_connection_t* connection() {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->connection() : nullptr;
    }

    std::string m_dir;
    std::unique_ptr<forms::System> m_real;
    bool m_inFrame = false;
    Clock::time_point m_start;
    std::uint64_t m_state = 0x2545F4914F6CDD1DULL;
};

void pump(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (t.elapsed() < ms);
}

bool exposed(forms::Form& f) {
    QWidget* w = f.windowWidget();
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t k = std::size_t(p * double(v.size() - 1) + 0.5);
    return v[std::min(k, v.size() - 1)];
}

void report(const char* kind, const std::vector<double>& work, const std::vector<double>& server) {
    std::printf("%s n=%zu median_us=%.1f p99_us=%.1f max_us=%.1f server_median_us=%.1f server_p99_us=%.1f\n", kind,
                work.size(), percentile(work, 0.5), percentile(work, 0.99), percentile(work, 1.0),
                percentile(server, 0.5), percentile(server, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: framecost RUN_DIR [ROLLS] [WALKS]\n");
        return 2;
    }
    const int rolls = argc > 2 ? std::atoi(argv[2]) : 200;
    const int walks = argc > 3 ? std::atoi(argv[3]) : 30;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Q_INIT_RESOURCE(assets);

    BenchSystem bs(argv[1]);
    forms::setSystem(&bs);
    Module1::connectWindows();
    forms::dispatch(Module1::Main);
    for (int i = 0; i < 200 && !exposed(*Startfrm.operator->()); ++i) pump(10);
    forms::dispatch([] { Startfrm->Starta_Click(); });
    for (int i = 0; i < 200 && !exposed(*MFrm.operator->()); ++i) pump(10);
    if (!exposed(*MFrm.operator->())) {
        std::fprintf(stderr, "framecost: the main window did not show\n");
        return 1;
    }
    pump(300);

    // The first roll and walk fill the caches of pictures and glyphs: they are not timed.
    bs.mark = BenchSystem::Mark::Draw;
    for (int r = 0; r <= rolls; ++r) {
        if (r == 1) bs.work.clear(), bs.server.clear();
        forms::dispatch([] { MFrm->Slå_tärning(); });
        pump(1);
    }
    report("die", bs.work, bs.server);

    // Red's first piece walks from the first square of its way on, 20 squares at a time.
    bs.work.clear();
    bs.server.clear();
    bs.mark = BenchSystem::Mark::Sound;
    using namespace Module1;
    for (int w = 0; w <= walks; ++w) {
        if (w == 1) bs.work.clear(), bs.server.clear();
        forms::dispatch([] {
            Tur = 1;
            Spelarna(1).Pos(1) = 1;
            MFrm->Pjäs(Spelarna(1).Pjäsindex(1)).Move(Positioner(1, 1, 1), Positioner(1, 2, 1));
            MFrm->Flytta(1, 20);
        });
        pump(1);
    }
    report("step", bs.work, bs.server);
    forms::setSystem(nullptr);
    return 0;
}
