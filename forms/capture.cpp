// The mouse capture and the window drag.
#include "forms/internal.h"
#include "forms/widgets.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QWindow>

namespace forms {

namespace {
// The control that holds the capture gets every move, so the toolkit's tooltip timer never
// learns that the pointer left it: its tip would show after the pointer has gone.
class TipGate : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::ToolTip || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        return !w->rect().contains(w->mapFromGlobal(QCursor::pos()));
    }
};
}  // namespace

void setCapture(Control* c) {
    installFilterOnce<TipGate>();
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
