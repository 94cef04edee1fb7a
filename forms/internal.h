// The runtime's own wiring, for its parts alone: the game's code includes forms/forms.h.
#pragma once

#include "forms/form.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointF>
#include <QPointer>

#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QMenu;
class QMouseEvent;

namespace forms {

class FormWidget;

// What the runtime's parts call on controls and windows, kept from the game's code.
class Wiring {
public:
    static void fireMouse(Control& c, MouseEventKind kind, QMouseEvent* e);
    static void fireClick(Control& c) { c.fireClick(); }
    static std::uint64_t availableSince(const Control& c) { return c.m_availableSince; }
    static void dropWidget(Control& c) { c.dropWidget(); }
    static Container* container(const Control& c) { return c.m_parent; }
    static void addChild(Container& parent, Control* c) { parent.m_children.push_back(c); }
    static FormWidget* topWidget(const Form& f) { return f.m_top; }
    static bool layingOut(const Form& f) { return f.m_layingOut; }
    static void registerControl(Form& f, Control* c) { f.m_controls.push_back(c); }
    static const std::vector<Control*>& controls(const Form& f) { return f.m_controls; }
    static void closeRequested(Form& f) { f.Form_CloseRequest(); }
    static void runActivate(Form& f) { f.Form_Activate(); }
    static void settle(Form& f) { f.settle(); }
};

// Container units to whole pixels, as drawing rounds them.
inline int toPixels(double units, double perPixel) { return static_cast<int>(std::lround(units / perPixel)); }

// ---------------------------------------------------------------------------------------
// The runtime's state as one value: a fresh runtime is a fresh value.

struct RuntimeState {
    // First, so that replacing the value drops the windows while the rest still holds
    // what they remove themselves from. Shared for the deleter it carries from where a
    // window is made: the runtime's core then builds without the windows' code.
    std::vector<std::pair<const void*, std::shared_ptr<Form>>> windows;  // by their FormRef

    // The handlers and loops: per running handler the nested loops open when it began, its
    // number, whether it blocks, and the focus when it began to block.
    struct Frame {
        size_t loops;
        std::uint64_t serial;
        bool blocked;
        QPointer<QWidget> focus;
    };
    std::vector<Frame> frames;
    size_t loopCount = 0;
    std::uint64_t serial = 0;
    std::vector<QEventLoop*> loops;
    bool ended = false;
    bool inRun = false;  // the program's own event loop runs (tests drive loops of their own)
    int status = 0;

    // Each blocking stretch of a handler: the input clock when it ended, the handler's
    // number and the focus the user saw; the widgets made transparent for the late event
    // being delivered now; and where the keys held down since a late press go.
    struct Blocked {
        std::uint32_t end;
        bool read;  // whether `end` holds the clock's answer yet
        std::uint64_t serial;
        QPointer<QWidget> focus;
    };
    std::deque<Blocked> blocked;
    std::vector<QPointer<QWidget>> setAside;
    std::map<int, QPointer<QWidget>> lateKeys;  // by key; a null target drops the release

    // Activation, the runtime's own bookkeeping.
    Form* active = nullptr;
    std::vector<Form*> order;  // visible windows, most recently active last
    std::vector<Form*> modal;  // modal windows open, innermost last
    Form* pending = nullptr;   // a window whose activation we asked the platform for
    QMenu* popup = nullptr;

    // Handles, the mouse capture, and where the last press was on the screen.
    std::map<long, Control*> handles;
    long nextHandle = 0x1000;
    std::map<long, Form*> formHandles;
    long nextFormHandle = 0x100000;
    Control* capture = nullptr;
    QPointF lastPress;
};

RuntimeState& rt();

Control* controlByHandle(long hwnd);
Form* formByHandle(long hwnd);

// The mouse capture: one control at a time receives the pointer's moves, also outside itself.
void setCapture(Control* c);
Control* captureHolder();
void releaseCapture();

// A window move with the pointer until the button is released, from the last press: the
// window manager's where there is one, the runtime's own where there is none.
void startWindowDrag(Form* f);

// Activation: the window `f` becomes active (asking the platform to raise it, if told to);
// the window `gone` went away; the platform reports `f` activated.
void activate(Form* f, bool askPlatform);
void passOn(Form* gone);
// A window being deleted leaves the bookkeeping; a modal one joins it or leaves it.
void forget(Form* gone);
void openModal(Form* f, bool open);
void activatedBySystem(Form* f);
// Under a modal window, the others take no input and only show.
bool blocked(Form* f);
// For input stamped `timestamp` and read now: the blocking stretch it was made in, or null
// when it was made after every stretch ended.
const RuntimeState::Blocked* lateInput(std::uint32_t timestamp);
// Sees every press before the control under it, and the input made while a handler blocked.
void installPressWatcher();
void installLateInputGate();

// Installs a filter of this kind on the application's events, once; true that once.
template <class Filter>
bool installFilterOnce() {
    static Filter* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return false;
    filter = new Filter();
    QCoreApplication::instance()->installEventFilter(filter);
    return true;
}

// Paints now what waits to be painted in `window`, or in every window: nothing else paints
// while a handler blocks.
void paintNow(QWidget* window = nullptr);

// Shows `menu` as a pop-up at a global point; returns after the chosen item's handler ran.
void runPopup(QWidget* parent, Menu& menu, QPoint at);

}  // namespace forms
