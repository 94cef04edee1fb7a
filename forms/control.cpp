/*
 * Ties a control's stored state to a Qt widget that may come and go. attach() enters the control
 * in the handle table and its container, and dropWidget() later leaves the object with neither
 * handle nor widget. Setters store the value first and touch the widget if there is one, geometry
 * passing through place(). Mouse input and clicks from the widget reach the handlers through
 * dispatch().
 */
#include "forms/control.h"

#include "forms/internal.h"

#include <QMouseEvent>

namespace forms {

Control* controlByHandle(long h) {
    auto it = rt().handles.find(h);
    return it == rt().handles.end() ? nullptr : it->second;
}

Control::Control() = default;

Control::~Control() {
    if (m_hwnd) rt().handles.erase(m_hwnd);
}

void Control::attach(Container& parent, QWidget* w, double left, double top, double width, double height) {
    // A repeated attach drops the old widget's handle first, so the table keeps one entry for this
    // control.
    if (m_widget) dropWidget();
    m_parent = &parent;
    m_widget = w;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    // Cleared first because both fields start out true: the next call must see a change to stamp
    // m_availableSince.
    m_visible = m_enabled = false;
    setAvailability(true, true);
    m_tag.clear();
    m_tooltip.clear();
    m_hwnd = ++rt().nextHandle;
    rt().handles[m_hwnd] = this;
    Wiring::addChild(parent, this);
    if (Form* f = parent.form()) Wiring::registerControl(*f, this);
    w->setParent(parent.clientWidget());
    w->setMouseTracking(true);
    place();
    w->raise();
    // setParent() hides the widget, and a child added to a visible window stays hidden until
    // shown.
    w->show();
}

void Control::dropWidget() {
    if (m_hwnd) rt().handles.erase(m_hwnd);
    m_hwnd = 0;
    m_widget = nullptr;  // the window that owns it deletes it
    m_parent = nullptr;
}

double Control::unitsPerPixelOwn() const { return m_parent ? m_parent->unitsPerPixel() : 1.0; }

bool Control::inLayout() const {
    Form* f = m_parent ? m_parent->form() : nullptr;
    return f && Wiring::layingOut(*f);
}

QRect Control::pixelRect() const {
    const double u = m_parent ? m_parent->unitsPerPixel() : 1.0;
    return QRect(toPixels(m_left, u), toPixels(m_top, u), toPixels(m_width, u), toPixels(m_height, u));
}

void Control::place() {
    if (!m_widget) return;
    const QRect r = pixelRect();
    // Moved, it is not what a click made before the move aimed at.
    if (r != m_widget->geometry()) m_availableSince = handlerSerial();
    m_widget->setGeometry(r);
}

void Control::Left(double v) { setPlaced(m_left, v); }
void Control::Top(double v) { setPlaced(m_top, v); }
void Control::Width(double v) { setPlaced(m_width, v); }
void Control::Height(double v) { setPlaced(m_height, v); }
void Control::Move(double left, double top) {
    m_left = left;
    m_top = top;
    place();
}
void Control::Move(double left, double top, double width, double height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    place();
}

// Available means visible and enabled together. Lost and regained within handler 7, it keeps its
// old stamp, since m_lostAt is 7; regained in handler 8, it is stamped 8.
void Control::setAvailability(bool visible, bool enabled) {
    const bool was = m_visible && m_enabled;
    const bool now = visible && enabled;
    // Taken away and given back by one handler, it was there when that handler began.
    if (was && !now)
        m_lostAt = handlerSerial();
    else if (!was && now && m_lostAt != handlerSerial())
        m_availableSince = handlerSerial();
    m_visible = visible;
    m_enabled = enabled;
}

void Control::Visible(bool v) {
    setAvailability(v, m_enabled);
    if (m_widget) m_widget->setVisible(v);
}

void Control::Enabled(bool v) {
    setAvailability(m_visible, v);
    if (m_widget) m_widget->setEnabled(v);
}

void Control::TabIndex(short v) {
    // The number is just stored here; Form::Load() sorts the focus order by it after the layout.
    m_tabIndex = v;
    tabIndexGiven();
}

void Control::ToolTipText(const QString& v) {
    m_tooltip = v;
    if (m_widget) m_widget->setToolTip(v);
}

void Control::Refresh() {
    if (m_widget && m_widget->isVisible()) {
        // The control and whatever else changed in its window, the area it moved away from
        // included: painted now, and only that.
        m_widget->update();
        paintNow(m_widget->window());
    }
}

void Control::SetFocus() {
    if (!m_widget || !m_visible || !m_enabled) Raise(errInvalidCall);
    if (QWidget* top = m_widget->window()) {
        // This also covers Form_Load on a first Show(), which runs before the window is shown.
        if (!top->isVisible()) Raise(errInvalidCall);
    }
    m_widget->setFocus(Qt::OtherFocusReason);
}

void Wiring::fireMouse(Control& c, MouseEventKind kind, QMouseEvent* e) {
    c.fireMouse(kind, e->button(), e->buttons(), e->modifiers(), e->position());
}

void Control::fireMouse(MouseEventKind kind, Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m,
                        QPointF p) {
    const double u = unitsPerPixelOwn();
    // A move reports every button held; a press or a release, its own button.
    const Qt::MouseButtons which = kind == MouseEventKind::Move ? bs : Qt::MouseButtons(b);
    // Bits add up: a move with left and right held gives 3, while releasing right with left still
    // down gives 2.
    int button = 0;
    if (which & Qt::LeftButton) button |= 1;
    if (which & Qt::RightButton) button |= 2;
    if (which & Qt::MiddleButton) button |= 4;
    int shift = 0;
    if (m & Qt::ShiftModifier) shift |= 1;
    if (m & Qt::ControlModifier) shift |= 2;
    if (m & Qt::AltModifier) shift |= 4;
    // From widget pixels to the control's own scale: 20 pixels at 15 twips each give 300.
    const float X = static_cast<float>(p.x() * u);
    const float Y = static_cast<float>(p.y() * u);
    auto& h = kind == MouseEventKind::Down ? MouseDown : kind == MouseEventKind::Move ? MouseMove : MouseUp;
    if (h) dispatch([&] { h(button, shift, X, Y); });
}

void Control::fireClick() {
    if (Click)
        dispatch([this] {
            // Tested again in case the handler was cleared before dispatch() runs this.
            if (Click) Click();
        });
}

}  // namespace forms
