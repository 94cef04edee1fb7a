// Activation is the runtime's own bookkeeping: with no window manager (as under Xvfb) the
// platform activates nothing, and the windows still need their activate events.
#include "forms/internal.h"
#include "forms/widgets.h"
#include "forms/wm.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace forms {

namespace {
void removeFrom(std::vector<Form*>& v, Form* f) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); }

// Sees every press before the control under it: the user coming back to a window
// activates it, and a window drag starts from the press's place.
class PressWatcher : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWidgetType()) {
                rt().lastPress = me->globalPosition();
                if (auto* fw = dynamic_cast<FormWidget*>(w->window())) {
                    Form* f = fw->form();
                    rt().pending = nullptr;
                    if (f && f != rt().active && f->Visible() && !blocked(f)) dispatch([f] { activatedBySystem(f); });
                }
            }
        }
        return false;
    }
};

// A press on a window that a modal window blocks brings the modal window back: the window
// manager may have iconified it or put it beneath, and the game must never look hung.
void bringBackModal(QWidget* pressed) {
    if (rt().modal.empty()) return;
    auto* fw = dynamic_cast<FormWidget*>(pressed);
    QWidget* modal = Wiring::topWidget(*rt().modal.back());
    if (!fw || !modal || fw == modal) return;
    QTimer::singleShot(0, modal, [modal] {
        if (modal->isMinimized()) modal->showNormal();
        modal->raise();
        modal->activateWindow();
    });
}
}  // namespace

void installPressWatcher() {
    if (installFilterOnce<PressWatcher>()) wm::watchPresses(bringBackModal);
}

Form* ActiveForm() { return rt().active; }

bool blocked(Form* f) { return !rt().modal.empty() && rt().modal.back() != f; }

void activate(Form* f, bool askPlatform) {
    RuntimeState& s = rt();
    if (f == s.active) return;
    s.active = f;
    removeFrom(s.order, f);
    s.order.push_back(f);
    if (FormWidget* top = Wiring::topWidget(*f); askPlatform && top) {
        s.pending = f;
        top->raise();
        top->activateWindow();
    }
    Wiring::runActivate(*f);
}

// The active window went away: the innermost modal window, else the one active before.
void passOn(Form* gone) {
    RuntimeState& s = rt();
    removeFrom(s.order, gone);
    removeFrom(s.modal, gone);
    if (s.active != gone) return;
    s.active = nullptr;
    Form* next = !s.modal.empty() ? s.modal.back() : !s.order.empty() ? s.order.back() : nullptr;
    if (next && next->Visible()) activate(next, true);
}

void forget(Form* gone) {
    RuntimeState& s = rt();
    removeFrom(s.order, gone);
    removeFrom(s.modal, gone);
    if (s.active == gone) s.active = nullptr;
    if (s.pending == gone) s.pending = nullptr;
}

void openModal(Form* f, bool open) {
    removeFrom(rt().modal, f);
    if (open) rt().modal.push_back(f);
}

void activatedBySystem(Form* f) {
    RuntimeState& s = rt();
    if (s.pending && s.pending != f) return;  // a late answer to an older request
    if (s.pending == f) {
        s.pending = nullptr;
        return;
    }
    if (!f->Visible() || blocked(f)) return;
    activate(f, false);
}

}  // namespace forms
