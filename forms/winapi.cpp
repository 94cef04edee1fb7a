#include "forms/winapi.h"

#include "forms/internal.h"

namespace kernel32 {
void Sleep(unsigned dwMilliseconds) {
    forms::noteBlocking();
    // A moved or changed picture must be on screen before the pause: nothing is painted
    // until the sleeping handler returns.
    forms::paintNow();
    forms::sys().Sleep(dwMilliseconds);
}
}  // namespace kernel32

namespace user32 {
long SetCapture(long hWnd) {
    forms::Control* before = forms::captureHolder();
    const long prev = before ? before->hWnd() : 0;
    if (forms::Control* c = forms::controlByHandle(hWnd)) forms::setCapture(c);
    return prev;
}

long GetCapture() {
    forms::Control* c = forms::captureHolder();
    return c ? c->hWnd() : 0;
}

long ReleaseCapture() {
    forms::releaseCapture();
    return 1;
}

long SendMessageA(long hWnd, unsigned wMsg, long wParam, void*) {
    if (wMsg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MOVE) forms::startWindowDrag(forms::formByHandle(hWnd));
    return 0;
}
}  // namespace user32
