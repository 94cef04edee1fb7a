#include "forms/runtime.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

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
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) { ++i; ++digits; }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i].unicode() < 128 && t[i].isDigit()) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    int end = i;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        int j = i + 1;
        if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
        int ed = 0;
        while (j < n && t[j].unicode() < 128 && t[j].isDigit()) { ++j; ++ed; }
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

std::int16_t CInt(double v) {
    double r = RoundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0)) Raise(errOverflow);
    return static_cast<std::int16_t>(r);
}

// ---------------------------------------------------------------------------------------

namespace {
std::unique_ptr<System> g_real;
System* g_sys = nullptr;
bool g_ended = false;
bool g_inRun = false;  // the program's own event loop runs (tests drive loops of their own)
int g_status = 0;
// Per running handler: the nested loops open when it began, its number, whether it blocked.
struct Frame {
    size_t loops;
    std::uint64_t serial;
    bool blocked;
};
std::vector<Frame> g_frames;
size_t g_loopCount = 0;
std::uint64_t g_serial = 0;
// Each blocking stretch of a handler: the input clock when it ended, and the handler's number.
struct Blocked {
    std::uint32_t end;
    std::uint64_t serial;
};
std::deque<Blocked> g_blocked;
std::vector<QEventLoop*> g_loops;
std::vector<std::function<void()>> g_resetHooks;

// The running handler stops blocking: at its end, or where it opens a nested event loop,
// whose events are read at once.
void endBlocking() {
    if (g_frames.empty() || !g_frames.back().blocked) return;
    g_frames.back().blocked = false;
    g_blocked.push_back({sys().InputTime(), g_frames.back().serial});
}

void endProgram(int status) {
    g_ended = true;
    g_status = status;
    sys().End(status);  // the real system does not come back
    for (auto it = g_loops.rbegin(); it != g_loops.rend(); ++it) (*it)->exit(0);
    if (g_inRun && QCoreApplication::instance()) QCoreApplication::exit(status);
}
}  // namespace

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
    if (!g_ended) endProgram(0);
    throw EndProgram{};
}


void dispatch(const std::function<void()>& handler) {
    if (g_ended) return;
    if (!g_frames.empty() && g_frames.back().loops == g_loopCount) {
        // Called straight from a handler that is still running: its errors and End go on
        // to that handler's own guard.
        handler();
        return;
    }
    g_frames.push_back({g_loopCount, ++g_serial, false});
    try {
        handler();
    } catch (const RuntimeError& e) {
        if (!g_ended) {
            g_ended = true;  // no handler runs while the message is up
            sys().ShowFatal(QString::fromLatin1(ProgramName()),
                            QStringLiteral("Run-time error '%1':\n\n%2").arg(e.Number).arg(e.Description));
            endProgram(1);
        }
    } catch (const EndProgram&) {
    }
    endBlocking();
    g_frames.pop_back();
}

std::uint64_t handlerSerial() { return g_serial; }

void noteBlocking() {
    if (!g_frames.empty()) g_frames.back().blocked = true;
}

std::uint64_t lateInputSince(std::uint32_t timestamp) {
    // The clock wraps after 49 days; input comes in the order it was made.
    auto after = [](std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; };
    while (!g_blocked.empty() && after(timestamp, g_blocked.front().end)) g_blocked.pop_front();
    return g_blocked.empty() ? 0 : g_blocked.front().serial;
}

void resumeAfterNestedLoop() {
    if (g_ended) throw EndProgram{};
}

void pushLoop(QEventLoop* loop) {
    endBlocking();
    ++g_loopCount;
    if (loop) g_loops.push_back(loop);
}
void popLoop(QEventLoop* loop) {
    --g_loopCount;
    for (auto it = g_loops.begin(); it != g_loops.end(); ++it)
        if (*it == loop) { g_loops.erase(it); break; }
}

int Run(const std::function<void()>& Main) {
    QApplication::setQuitOnLastWindowClosed(false);
    g_inRun = true;
    dispatch(Main);
    if (!g_ended) QApplication::exec();
    return g_status;
}

void addResetHook(std::function<void()> hook) { g_resetHooks.push_back(std::move(hook)); }

void resetForTests() {
    for (auto& h : g_resetHooks) h();
    g_ended = false;
    g_status = 0;
    g_frames.clear();
    g_loopCount = 0;
    g_blocked.clear();
    g_loops.clear();
}

}  // namespace forms
