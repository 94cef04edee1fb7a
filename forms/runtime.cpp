#include "forms/runtime.h"

#include "forms/internal.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <vector>

namespace forms {

const char* ProgramName() { return "Purvane"; }

// ---------------------------------------------------------------------------------------

namespace {
// The end of the latest blocking stretch is marked on the input clock when the stretch
// ends, and read only when input needs it: the end of a roll waits for no X round trip.
void readBlockedEnd() {
    std::deque<RuntimeState::Blocked>& blocked = rt().blocked;
    if (!blocked.empty() && !blocked.back().read) {
        blocked.back().end = sys().MarkedInputTime();
        blocked.back().read = true;
    }
}

// The running handler stops blocking: at its end, or where it opens a nested event loop,
// whose events are read at once.
void endBlocking() {
    RuntimeState& s = rt();
    if (s.frames.empty() || !s.frames.back().blocked) return;
    s.frames.back().blocked = false;
    readBlockedEnd();
    sys().MarkInputTime();
    s.blocked.push_back({0, false, s.frames.back().serial, s.frames.back().focus});
}

void endProgram(int status) {
    RuntimeState& s = rt();
    s.ended = true;
    s.status = status;
    sys().End(status);  // the real system does not come back
    for (auto it = s.loops.rbegin(); it != s.loops.rend(); ++it) (*it)->exit(0);
    if (s.inRun && QCoreApplication::instance()) QCoreApplication::exit(status);
}
}  // namespace

// Never destroyed: at the exit the windows it holds would outlive the application.
RuntimeState& rt() {
    static auto* s = new RuntimeState();
    return *s;
}

void End() {
    if (!rt().ended) endProgram(0);
    throw EndProgram{};
}

void dispatch(const std::function<void()>& handler) {
    RuntimeState& s = rt();
    if (s.ended) return;
    if (!s.frames.empty() && s.frames.back().loops == s.loopCount) {
        // Called straight from a handler that is still running: its errors and End go on
        // to that handler's own guard.
        handler();
        return;
    }
    s.frames.push_back({s.loopCount, ++s.serial, false, nullptr});
    try {
        handler();
    } catch (const RuntimeError& e) {
        if (!rt().ended) {
            rt().ended = true;  // no handler runs while the message is up
            sys().ShowFatal(QString::fromLatin1(ProgramName()),
                            QStringLiteral("Run-time error '%1':\n\n%2").arg(e.Number).arg(e.Description));
            endProgram(1);
        }
    } catch (const EndProgram&) {
    }
    endBlocking();
    rt().frames.pop_back();
}

std::uint64_t handlerSerial() {
    // Outside every handler (a test's own set-up), the latest one's number.
    return rt().frames.empty() ? rt().serial : rt().frames.back().serial;
}

void noteBlocking() {
    if (rt().frames.empty() || rt().frames.back().blocked) return;
    RuntimeState::Frame& f = rt().frames.back();
    f.blocked = true;
    // The focus is taken where keys go: the active window's focus widget. A hidden one keeps
    // it when nothing else in its window takes the focus, but no key reaches it.
    QWidget* top = QApplication::activeWindow();
    QWidget* focus = top ? top->focusWidget() : nullptr;
    f.focus = focus && focus->isVisible() && focus->isEnabled() ? focus : nullptr;
}

const RuntimeState::Blocked* lateInput(std::uint32_t timestamp) {
    // The clock wraps after 49 days; input comes in the order it was made.
    auto after = [](std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; };
    readBlockedEnd();
    std::deque<RuntimeState::Blocked>& blocked = rt().blocked;
    while (!blocked.empty() && after(timestamp, blocked.front().end)) blocked.pop_front();
    return blocked.empty() ? nullptr : &blocked.front();
}

void paintNow(QWidget* window) {
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateLater);
}

void resumeAfterNestedLoop() {
    if (rt().ended) throw EndProgram{};
}

void pushLoop(QEventLoop* loop) {
    endBlocking();
    ++rt().loopCount;
    if (loop) rt().loops.push_back(loop);
}
void popLoop(QEventLoop* loop) {
    --rt().loopCount;
    std::vector<QEventLoop*>& loops = rt().loops;
    auto it = std::find(loops.begin(), loops.end(), loop);
    if (it != loops.end()) loops.erase(it);
}

int Run(const std::function<void()>& Main) {
    setRealSystem(makeRealSystem());
    QApplication::setQuitOnLastWindowClosed(false);
    rt().inRun = true;
    dispatch(Main);
    if (!rt().ended) QApplication::exec();
    return rt().status;
}

}  // namespace forms
