/*
 * Forwards the general services to one current System, an installed override taking precedence
 * over the owned real one.
 */
#include "forms/system.h"

#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {
std::unique_ptr<System> g_real;
System* g_sys = nullptr;
}  // namespace

System& sys() {
    System* s = g_sys ? g_sys : g_real.get();
    if (!s) {
        std::fprintf(stderr, "the system seam was used before a system was installed\n");
        std::abort();
    }
    return *s;
}

// Not owned: s must outlive its use here.
void setSystem(System* s) { g_sys = s; }
void setRealSystem(std::unique_ptr<System> r) { g_real = std::move(r); }

void Randomize(double seed) { sys().Randomize(seed); }
double Rnd() { return sys().Rnd(); }
float Timer() { return sys().Timer(); }
void Beep() { sys().Beep(); }
std::string FileInCurDir(const QString& name) {
    std::string path = sys().CurDir();
    // Returning here also keeps back() off an empty string, which would be undefined.
    if (path.empty()) return path;
    if (path.back() != '/') path += '/';
    return path + name.toLocal8Bit().toStdString();
}

}  // namespace forms
