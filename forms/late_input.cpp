// Input made while a handler blocked is read only after it, when Qt picks the control under
// the pointer as things are then. A control that was not there when that handler began
// (hidden, disabled or not yet laid out) lets such input through to what lies beneath.
#include "forms/internal.h"
#include "forms/widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace forms {

namespace {

Form* formOf(QObject* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            if (auto* fw = dynamic_cast<FormWidget*>(w)) return fw->form();
    return nullptr;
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

// Sees each mouse event at its window, before Qt picks the widget under the pointer.
class LateInputGate : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: break;
        default: return false;
        }
        if (!o->isWindowType()) return false;
        const auto ts = static_cast<std::uint32_t>(static_cast<QMouseEvent*>(e)->timestamp());
        const std::uint64_t since = lateInputSince(ts);
        if (since == 0 && rt().setAside.empty()) return false;
        setAside(since ? formOf(o) : nullptr, since);
        return false;
    }
};

}  // namespace

void installLateInputGate() { installFilterOnce<LateInputGate>(); }

}  // namespace forms
