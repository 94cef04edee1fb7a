// Input made while a handler blocked is read only after it, when Qt picks the control under
// the pointer as things are then. A control that was not there when that handler began
// (hidden, disabled or not yet laid out) lets such input through to what lies beneath.
#include "forms/capture.h"
#include "forms/forms.h"
#include "forms/widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace forms {

namespace {

Form* formOf(QObject* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            if (auto* fw = dynamic_cast<FormWidget*>(w)) return fw->form();
    return nullptr;
}

// The widgets made transparent for the event being delivered now.
std::vector<QPointer<QWidget>> g_setAside;

void setAside(Form* f, std::uint64_t since) {
    for (auto& w : g_setAside)
        if (w) w->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    g_setAside.clear();
    if (!f) return;
    for (Control* c : f->controls()) {
        QWidget* w = c->widget();
        if (!w || !c->Visible() || !c->Enabled() || c->availableSince() < since) continue;
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        g_setAside.emplace_back(w);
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
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        if (!o->isWindowType()) return false;
        const auto ts = static_cast<std::uint32_t>(static_cast<QMouseEvent*>(e)->timestamp());
        const std::uint64_t since = lateInputSince(ts);
        if (since == 0 && g_setAside.empty()) return false;
        setAside(since ? formOf(o) : nullptr, since);
        return false;
    }
};

}  // namespace

void installLateInputGate() {
    static LateInputGate* gate = nullptr;
    if (!gate && QCoreApplication::instance()) {
        gate = new LateInputGate();
        QCoreApplication::instance()->installEventFilter(gate);
        addResetHook([] { g_setAside.clear(); });
    }
}

}  // namespace forms
