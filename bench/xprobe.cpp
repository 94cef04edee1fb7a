// Drives a program on the X server of $DISPLAY from outside, the way a person at the screen
// would meet it, and times what that person would see. It starts the program itself (fork
// and exec, so that the clock starts at the exec and the end is seen by waitpid), watches
// the root window for the program's windows being mapped, reads their pixels back to tell
// when they are painted, clicks through XTest, and reads the process's memory and CPU
// figures from /proc.
//
// Usage: xprobe [-C DIR] STEP... -- PROGRAM [ARG...]
// The steps run in order; each prints one line "name key=value ...". Coordinates are in
// the current window (the one the last wait found).
//   wait=WxH          until a mapped top-level window of W x H pixels shows painted content
//                     (at least a quarter of its pixels not the server's black root): prints
//                     the time since the exec
//   click=X,Y         button 1 down and up at (X, Y)
//   move=X,Y          the pointer to (X, Y)
//   sleep=MS
//   hwm               the peak resident set (VmHWM) so far
//   cpu               the CPU time used so far: every thread's run time from schedstat, and
//                     utime+stime from stat
//   idle=MS           the CPU time used in MS milliseconds of waiting
//   roll=X,Y:RX,RY,RW,RH:EX,EY,EW,EH
//                     a click at (X, Y), then the region R read back at a fine interval until
//                     the region E changes: each change of R more than 50 ms after the last
//                     starts a frame, the change of E ends the last one
//   exit=X,Y          a click at (X, Y), timed from the button's release to the process gone
// The program is killed at the end if it still runs. The exit status is 0 when every step
// did what it waited for, 1 otherwise.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <map>
#include <string>
#include <vector>

namespace {

Display* dpy = nullptr;
Window root = 0;
pid_t child = -1;
bool childGone = false;
int childStatus = 0;
std::int64_t t0 = 0;
Window current = 0;
std::set<Window> mapped;
bool xError = false;

std::int64_t nowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double us(std::int64_t ns) { return ns / 1000.0; }

void sleepUs(long u) {
    timespec ts{u / 1000000, (u % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// A window can go away between finding it and reading it: that is no failure here.
int onXError(Display*, XErrorEvent*) {
    xError = true;
    return 0;
}

void drainEvents() {
    while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == MapNotify) mapped.insert(ev.xmap.window);
        if (ev.type == UnmapNotify) mapped.erase(ev.xunmap.window);
        if (ev.type == DestroyNotify) mapped.erase(ev.xdestroywindow.window);
    }
}

bool reapChild(bool block) {
    if (childGone) return true;
    int st = 0;
    pid_t r = waitpid(child, &st, block ? 0 : WNOHANG);
    if (r == child) {
        childGone = true;
        childStatus = st;
    }
    return childGone;
}

// The window's pixels in a rectangle, or an empty vector if it cannot be read.
std::vector<std::uint32_t> readPixels(Window w, int x, int y, int width, int height) {
    xError = false;
    // A round trip of its own: an error has reached the handler by the time it returns.
    XImage* img = XGetImage(dpy, w, x, y, width, height, AllPlanes, ZPixmap);
    std::vector<std::uint32_t> out;
    if (!img || xError) {
        if (img) XDestroyImage(img);
        return out;
    }
    out.reserve(std::size_t(width) * height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) out.push_back(std::uint32_t(XGetPixel(img, i, j)) & 0xFFFFFF);
    XDestroyImage(img);
    return out;
}

// Painted: a quarter of the window's middle row and middle column is no longer the black of
// the root that shows through a window that has drawn nothing yet (the server runs with -br).
bool painted(Window w, int width, int height) {
    std::vector<std::uint32_t> row = readPixels(w, 0, height / 2, width, 1);
    std::vector<std::uint32_t> col = readPixels(w, width / 2, 0, 1, height);
    if (row.empty() || col.empty()) return false;
    std::size_t lit = 0;
    for (auto p : row) lit += p != 0;
    for (auto p : col) lit += p != 0;
    return lit * 4 >= row.size() + col.size();
}

// Debugging aid: the window as the wait saw it, as a PPM file.
void dumpWindow(Window w, int width, int height, const char* path) {
    std::vector<std::uint32_t> px = readPixels(w, 0, 0, width, height);
    if (px.empty()) return;
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (auto p : px) {
        const unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

bool originOf(Window w, int& x, int& y) {
    Window dummy;
    xError = false;
    XTranslateCoordinates(dpy, w, root, 0, 0, &x, &y, &dummy);
    XSync(dpy, False);
    return !xError;
}

bool stepWait(int width, int height) {
    const std::int64_t deadline = nowNs() + 10'000'000'000LL;
    std::int64_t seen = -1;
    while (nowNs() < deadline) {
        drainEvents();
        for (Window w : mapped) {
            XWindowAttributes a;
            xError = false;
            if (!XGetWindowAttributes(dpy, w, &a) || xError) continue;
            if (a.width != width || a.height != height || a.map_state != IsViewable) continue;
            if (seen < 0) seen = nowNs();
            if (!painted(w, width, height)) continue;
            current = w;
            std::printf("wait %dx%d us=%.0f mapped_us=%.0f\n", width, height, us(nowNs() - t0), us(seen - t0));
            if (const char* dump = std::getenv("XPROBE_DUMP")) dumpWindow(w, width, height, dump);
            return true;
        }
        if (reapChild(false)) break;
        sleepUs(200);
    }
    std::printf("wait %dx%d failed\n", width, height);
    return false;
}

bool pointerTo(int x, int y) {
    int ox, oy;
    if (!current || !originOf(current, ox, oy)) return false;
    XTestFakeMotionEvent(dpy, -1, ox + x, oy + y, CurrentTime);
    XSync(dpy, False);
    return true;
}

// Returns the time just before the release went to the server.
std::int64_t clickAt(int x, int y) {
    if (!pointerTo(x, y)) return -1;
    sleepUs(30'000);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XSync(dpy, False);
    sleepUs(20'000);
    const std::int64_t t = nowNs();
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
    return t;
}

std::string readFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

long hwmKb() {
    std::istringstream in(readFile("/proc/" + std::to_string(child) + "/status"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The run time in nanoseconds of every thread seen so far, the last reading of those that
// have ended included (a sound thread may end within a measured stretch), and utime+stime
// in clock ticks.
std::map<std::string, std::int64_t> threadRunNs;

void cpuOf(std::int64_t& runNs, long& ticks) {
    const std::string base = "/proc/" + std::to_string(child);
    if (DIR* d = opendir((base + "/task").c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            const std::string stat = readFile(base + "/task/" + e->d_name + "/schedstat");
            if (!stat.empty()) threadRunNs[e->d_name] = std::atoll(stat.c_str());
        }
        closedir(d);
    }
    runNs = 0;
    for (const auto& t : threadRunNs) runNs += t.second;
    // The command name is in parentheses and may hold spaces: count fields after it.
    const std::string stat = readFile(base + "/stat");
    const std::size_t close = stat.rfind(')');
    ticks = -1;
    if (close == std::string::npos) return;
    std::istringstream in(stat.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; in >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) {
            stime = std::atol(field.c_str());
            break;
        }
    }
    ticks = utime + stime;
}

bool stepRoll(int cx, int cy, const int r[4], const int e[4]) {
    std::vector<std::uint32_t> r0 = readPixels(current, r[0], r[1], r[2], r[3]);
    std::vector<std::uint32_t> e0 = readPixels(current, e[0], e[1], e[2], e[3]);
    if (r0.empty() || e0.empty()) return false;
    const std::int64_t clickNs = clickAt(cx, cy);
    std::vector<std::int64_t> starts;
    std::int64_t end = -1;
    std::int64_t prevSample = nowNs();
    const std::int64_t deadline = prevSample + 5'000'000'000LL;
    while (nowNs() < deadline) {
        const std::int64_t a = nowNs();
        std::vector<std::uint32_t> r1 = readPixels(current, r[0], r[1], r[2], r[3]);
        std::vector<std::uint32_t> e1 = readPixels(current, e[0], e[1], e[2], e[3]);
        const std::int64_t b = nowNs();
        // The change happened between the last sample and this one: take the middle.
        const std::int64_t sample = (a + b) / 2;
        const std::int64_t when = (prevSample + sample) / 2;
        prevSample = sample;
        if (r1.empty() || e1.empty()) break;
        if (r1 != r0) {
            if (starts.empty() || when - starts.back() > 50'000'000) starts.push_back(when);
            r0.swap(r1);
        }
        if (e1 != e0 && !starts.empty()) {
            end = when;
            break;
        }
        sleepUs(100);
    }
    std::printf("roll changes=%zu", starts.size());
    if (end < 0 || starts.empty()) {
        std::printf(" failed\n");
        return false;
    }
    std::printf(" first_after_click_us=%.0f frames_us=", us(starts.front() - clickNs));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::int64_t next = i + 1 < starts.size() ? starts[i + 1] : end;
        std::printf("%s%.0f", i ? "," : "", us(next - starts[i]));
    }
    std::printf(" total_us=%.0f\n", us(end - starts.front()));
    return true;
}

void onAlarm(int) {}

bool stepExit(int x, int y) {
    const std::int64_t t = clickAt(x, y);
    if (t < 0) return false;
    struct sigaction sa {};
    sa.sa_handler = onAlarm;  // no SA_RESTART: the alarm breaks the wait
    sigaction(SIGALRM, &sa, nullptr);
    alarm(5);
    const bool gone = reapChild(true);
    const std::int64_t t1 = nowNs();
    alarm(0);
    if (!gone) {
        std::printf("exit failed\n");
        return false;
    }
    std::printf("exit us=%.0f status=%d\n", us(t1 - t),
                WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 128 + WTERMSIG(childStatus));
    return true;
}

bool parseInts(const std::string& s, std::vector<int>& out, std::size_t n) {
    out.clear();
    std::string cur;
    for (char c : s + ",") {
        if (c == ',' || c == 'x' || c == ':') {
            if (cur.empty()) return false;
            out.push_back(std::atoi(cur.c_str()));
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out.size() == n;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    std::vector<std::string> steps;
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "-C") == 0) {
        dir = argv[i + 1];
        i += 2;
    }
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) steps.push_back(argv[i]);
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: xprobe [-C DIR] STEP... -- PROGRAM [ARG...]\n");
        return 2;
    }
    char** prog = argv + i + 1;

    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "xprobe: cannot open display\n");
        return 2;
    }
    int ev, er, maj, min;
    if (!XTestQueryExtension(dpy, &ev, &er, &maj, &min)) {
        std::fprintf(stderr, "xprobe: no XTest extension\n");
        return 2;
    }
    XSetErrorHandler(onXError);
    root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
    std::fflush(stdout);

    // The child tells an exec that failed through a pipe that the exec closes.
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0) return 2;
    t0 = nowNs();
    child = fork();
    if (child == 0) {
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        // Our own output is the measurement: the program's goes to standard error.
        dup2(2, 1);
        execvp(prog[0], prog);
        const int e = errno;
        (void)!write(pipefd[1], &e, sizeof e);
        _exit(127);
    }
    close(pipefd[1]);
    int execErr = 0;
    if (read(pipefd[0], &execErr, sizeof execErr) == sizeof execErr) {
        std::fprintf(stderr, "xprobe: cannot run %s: %s\n", prog[0], std::strerror(execErr));
        return 2;
    }
    close(pipefd[0]);

    bool ok = true;
    std::vector<int> n;
    for (const std::string& s : steps) {
        const std::size_t eq = s.find('=');
        const std::string name = s.substr(0, eq);
        const std::string arg = eq == std::string::npos ? std::string() : s.substr(eq + 1);
        if (name == "wait" && parseInts(arg, n, 2)) {
            ok = stepWait(n[0], n[1]);
        } else if (name == "click" && parseInts(arg, n, 2)) {
            ok = clickAt(n[0], n[1]) >= 0;
            XSync(dpy, False);
        } else if (name == "move" && parseInts(arg, n, 2)) {
            ok = pointerTo(n[0], n[1]);
        } else if (name == "sleep") {
            sleepUs(std::atol(arg.c_str()) * 1000L);
        } else if (name == "hwm") {
            const long kb = hwmKb();
            ok = kb > 0;
            std::printf("hwm kb=%ld\n", kb);
        } else if (name == "cpu") {
            std::int64_t runNs;
            long ticks;
            cpuOf(runNs, ticks);
            std::printf("cpu run_us=%.0f ticks=%ld\n", us(runNs), ticks);
        } else if (name == "idle") {
            std::int64_t run0, run1;
            long tick0, tick1;
            cpuOf(run0, tick0);
            // Read every 50 ms, so that a thread that ends meanwhile still counts.
            for (long left = std::atol(arg.c_str()); left > 0; left -= 50) {
                sleepUs(std::min(left, 50L) * 1000L);
                cpuOf(run1, tick1);
            }
            cpuOf(run1, tick1);
            ok = !reapChild(false);
            std::printf("idle run_us=%.0f stat_ms=%.0f\n", us(run1 - run0),
                        (tick1 - tick0) * 1000.0 / sysconf(_SC_CLK_TCK));
        } else if (name == "roll" && parseInts(arg, n, 10)) {
            const int r[4] = {n[2], n[3], n[4], n[5]};
            const int e[4] = {n[6], n[7], n[8], n[9]};
            ok = stepRoll(n[0], n[1], r, e);
        } else if (name == "exit" && parseInts(arg, n, 2)) {
            ok = stepExit(n[0], n[1]);
        } else {
            std::fprintf(stderr, "xprobe: bad step %s\n", s.c_str());
            ok = false;
        }
        std::fflush(stdout);
        if (!ok) break;
    }

    if (!reapChild(false)) {
        kill(child, SIGTERM);
        for (int k = 0; k < 100 && !reapChild(false); ++k) sleepUs(10'000);
        if (!reapChild(false)) {
            kill(child, SIGKILL);
            reapChild(true);
        }
    }
    XCloseDisplay(dpy);
    return ok ? 0 : 1;
}
