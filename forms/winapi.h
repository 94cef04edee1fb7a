// The window thread's system calls the game makes, by the names it calls them, with the
// behaviour it relies on; the sound call, which needs no window, is in winmm.h.
#pragma once

namespace kernel32 {
// Blocks the window thread; what was moved or repainted before is on screen meanwhile.
void Sleep(unsigned dwMilliseconds);
}  // namespace kernel32

namespace user32 {
constexpr unsigned WM_SYSCOMMAND = 0x112;
constexpr long SC_MOVE = 0xF010;
// Gives the mouse capture to the control with that handle; returns the previous holder.
long SetCapture(long hWnd);
long GetCapture();
long ReleaseCapture();
// Only WM_SYSCOMMAND with SC_MOVE + 2 (a move as if by the caption) is understood: the
// window follows the pointer until the mouse button is released.
long SendMessageA(long hWnd, unsigned wMsg, long wParam, void* lParam);
}  // namespace user32
