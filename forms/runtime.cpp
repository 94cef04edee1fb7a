#include "forms/runtime.h"

#include "forms/internal.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace forms {

const char* ProgramName() { return "Purvane"; }

// ---------------------------------------------------------------------------------------

namespace {

bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Scans a decimal number at text[i...]: sign, digits, point, digits, exponent.
// Returns the number of characters used (0 when there is no number).
int scanNumber(const QString& t, int i, double* out) {
    const int start = i;
    const int n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    int digits = 0;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i].unicode() < 128 && t[i].isDigit()) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return 0;
    int end = i;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        int j = i + 1;
        if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
        int ed = 0;
        while (j < n && t[j].unicode() < 128 && t[j].isDigit()) {
            ++j;
            ++ed;
        }
        if (ed > 0) end = j;
    }
    QString s = t.mid(start, end - start);
    s.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    double v = s.toDouble(&ok);
    // A number too large for a double is an overflow however it is used; one too small is 0.
    if (std::isinf(v)) Raise(errOverflow);
    if (!ok) v = 0;
    *out = v;
    return end - start;
}

}  // namespace

double Val(const QString& text) {
    int i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    double v = 0;
    return scanNumber(text, i, &v) ? v : 0.0;
}

double CDbl(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    double v = 0;
    int used = scanNumber(text, i, &v);
    if (used == 0) Raise(errTypeMismatch);
    i += used;
    while (i < n && isBlank(text[i])) ++i;
    if (i != n) Raise(errTypeMismatch);
    return v;
}

double RoundHalfEven(double v) { return std::nearbyint(v); }  // default mode: to nearest even

std::int32_t CLng(double v) {
    double r = RoundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(errOverflow);
    return static_cast<std::int32_t>(r);
}

// ---------------------------------------------------------------------------------------

namespace {
std::unique_ptr<System> g_real;
System* g_sys = nullptr;

// The running handler stops blocking: at its end, or where it opens a nested event loop,
// whose events are read at once.
void endBlocking() {
    RuntimeState& s = rt();
    if (s.frames.empty() || !s.frames.back().blocked) return;
    s.frames.back().blocked = false;
    s.blocked.push_back({sys().InputTime(), s.frames.back().serial});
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

System& sys() {
    if (!g_sys) {
        if (!g_real) g_real = makeRealSystem();
        g_sys = g_real.get();
    }
    return *g_sys;
}

void setSystem(System* s) { g_sys = s; }

void Randomize(double seed) { sys().Randomize(seed); }
double Rnd() { return sys().Rnd(); }
float Timer() { return sys().Timer(); }
void Beep() { sys().Beep(); }
std::string FileInCurDir(const QString& name) {
    std::string path = sys().CurDir();
    if (path.empty()) return path;
    if (path.back() != '/') path += '/';
    return path + name.toLocal8Bit().toStdString();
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
    s.frames.push_back({s.loopCount, ++s.serial, false});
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

std::uint64_t handlerSerial() { return rt().serial; }

void noteBlocking() {
    if (!rt().frames.empty()) rt().frames.back().blocked = true;
}

std::uint64_t lateInputSince(std::uint32_t timestamp) {
    // The clock wraps after 49 days; input comes in the order it was made.
    auto after = [](std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; };
    std::deque<RuntimeState::Blocked>& blocked = rt().blocked;
    while (!blocked.empty() && after(timestamp, blocked.front().end)) blocked.pop_front();
    return blocked.empty() ? 0 : blocked.front().serial;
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
    QApplication::setQuitOnLastWindowClosed(false);
    rt().inRun = true;
    dispatch(Main);
    if (!rt().ended) QApplication::exec();
    return rt().status;
}

}  // namespace forms
