// Runtime internals shared by the control, window and system-call code.
#pragma once

#include <QPointF>

namespace forms {
class Control;
class Form;

Control* controlByHandle(long hwnd);
Form* formByHandle(long hwnd);

// The mouse capture: one control at a time receives the pointer's moves, also outside itself.
void setCapture(Control* c);
Control* captureHolder();
void releaseCapture();

// The last press's pointer position on the screen, where a window drag starts from.
void notePress(QPointF global);
QPointF lastPressGlobal();

// A window move with the pointer until the button is released: the window manager's where
// there is one, the runtime's own where there is none.
void startWindowDrag(Form* f);

// Keeps input made while a handler blocked from the controls that were not there then.
void installLateInputGate();
}  // namespace forms
