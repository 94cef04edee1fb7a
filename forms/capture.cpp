// The mouse capture and the window drag.
#include "forms/internal.h"
#include "forms/widgets.h"

#include <QGuiApplication>
#include <QWindow>

namespace forms {

void setCapture(Control* c) {
    Control*& held = rt().capture;
    if (held && held != c && held->widget()) held->widget()->releaseMouse();
    held = c;
    if (c && c->widget() && c->widget()->isVisible()) c->widget()->grabMouse();
}

Control* captureHolder() {
    Control*& held = rt().capture;
    if (held && !held->widget()) held = nullptr;  // its window was unloaded
    return held;
}

void releaseCapture() {
    Control*& held = rt().capture;
    if (held && held->widget()) held->widget()->releaseMouse();
    held = nullptr;
}

void startWindowDrag(Form* f) {
    FormWidget* w = f ? Wiring::topWidget(*f) : nullptr;
    if (!w) return;
    if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
    // A window manager's move follows the left button only, whatever button asked for it:
    // a drag by another button is our own, so that it ends at that button's release.
    const Qt::MouseButtons down = QGuiApplication::mouseButtons();
    if (down == Qt::LeftButton && w->windowHandle() && w->windowHandle()->startSystemMove()) return;
    w->beginOwnDrag(rt().lastPress, down);
}

}  // namespace forms
