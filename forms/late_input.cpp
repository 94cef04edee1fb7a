// Input made while a handler blocked is read only after it, when Qt picks its target as
// things are then. Such input acts on what the user saw when making it: a click passes
// through a control that was not there when that handler began (hidden, disabled, not yet
// laid out, or elsewhere) to what lies beneath; a key goes to the control that had the
// focus, and to nothing when that control is gone.
#include "forms/internal.h"
#include "forms/widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace forms {

namespace {

QWidget* topOf(QObject* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

Form* formOf(QObject* window) {
    auto* fw = dynamic_cast<FormWidget*>(topOf(window));
    return fw ? fw->form() : nullptr;
}

void setAside(Form* f, std::uint64_t since) {
    std::vector<QPointer<QWidget>>& aside = rt().setAside;
    for (auto& w : aside)
        if (w) w->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    aside.clear();
    if (!f) return;
    for (Control* c : Wiring::controls(*f)) {
        QWidget* w = c->widget();
        if (!w || !c->Visible() || !c->Enabled() || Wiring::availableSince(*c) < since) continue;
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        aside.emplace_back(w);
    }
}

// A control that can take a key now, as it could when the key was typed.
bool takesKeys(QWidget* w) {
    if (!w || !w->isVisible() || !w->isEnabled()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || w->window() == modal;
}

// True when the key event is handled here: sent on to the focus of its time, or dropped.
bool lateKey(QObject* window, QKeyEvent* e) {
    std::map<int, QPointer<QWidget>>& held = rt().lateKeys;
    QPointer<QWidget> target;
    if (e->type() == QEvent::KeyRelease && !e->isAutoRepeat()) {
        // A key pressed late is let go where its press went.
        auto it = held.find(e->key());
        if (it == held.end()) return false;
        target = it->second;
        held.erase(it);
    } else {
        const RuntimeState::Blocked* b = lateInput(static_cast<std::uint32_t>(e->timestamp()));
        if (!b) return false;
        QWidget* top = topOf(window);
        QWidget* now = top ? top->focusWidget() : nullptr;
        if (b->focus == now && takesKeys(now)) return false;
        if (takesKeys(b->focus)) target = b->focus;
        if (e->type() == QEvent::KeyPress) held[e->key()] = target;
    }
    if (target) {
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                       e->nativeModifiers(), e->text(), e->isAutoRepeat(), e->count());
        copy.setTimestamp(e->timestamp());
        QCoreApplication::sendEvent(target, &copy);
    }
    return true;
}

// Sees each mouse and key event at its window, before Qt picks the widget it goes to.
class LateInputGate : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWindowType()) return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return lateKey(o, static_cast<QKeyEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: break;
        default: return false;
        }
        const auto ts = static_cast<std::uint32_t>(static_cast<QMouseEvent*>(e)->timestamp());
        const RuntimeState::Blocked* b = lateInput(ts);
        if (!b && rt().setAside.empty()) return false;
        setAside(b ? formOf(o) : nullptr, b ? b->serial : 0);
        return false;
    }
};

}  // namespace

void installLateInputGate() { installFilterOnce<LateInputGate>(); }

}  // namespace forms
