// The control base and the container: properties read and set by name (`Left()` reads,
// `Left(v)` writes), geometry kept in the container's own units, event handlers as
// assignable functions.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace forms {

class Container;
class Form;
class Wiring;
template <class C>
class ControlArray;

enum class ScaleMode { Twips, Pixels };
constexpr double TwipsPerPixel = 15.0;

enum class MouseEventKind { Down, Move, Up };

class Control {
public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    double Left() const { return m_left; }
    void Left(double v);
    double Top() const { return m_top; }
    void Top(double v);
    double Width() const { return m_width; }
    void Width(double v);
    double Height() const { return m_height; }
    void Height(double v);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

    bool Visible() const { return m_visible; }
    void Visible(bool v);
    bool Enabled() const { return m_enabled; }
    void Enabled(bool v);
    QString Tag() const { return m_tag; }
    void Tag(const QString& v) { m_tag = v; }
    QString ToolTipText() const { return m_tooltip; }
    void ToolTipText(const QString& v);
    short TabIndex() const { return m_tabIndex; }
    void TabIndex(short v);

    // Repaints the control at once, not at the next turn of the event loop.
    void Refresh();
    void SetFocus();
    // A handle unique to this control's current window; 0 while it has none.
    long hWnd() const { return m_widget ? m_hwnd : 0; }

    // -1 outside a control array.
    int Index() const { return m_index; }
    QWidget* widget() const { return m_widget; }
    // The pixel rectangle of the control within its container's window.
    QRect pixelRect() const;

    // Events. Mouse coordinates are in the control's own scale (its container's scale for
    // controls that are not containers).
    std::function<void()> Click;
    std::function<void(int Button, int Shift, float X, float Y)> MouseDown, MouseMove, MouseUp;

protected:
    // Joins the container as its front-most child and lays the widget out.
    void attach(Container& parent, QWidget* w, double left, double top, double width, double height);
    void place();
    void setAvailability(bool visible, bool enabled);
    // The window is being laid out: values set now are the layout's, and run no handler.
    bool inLayout() const;
    void fireClick();
    // Leaves the widget to its window, which is going away.
    virtual void dropWidget();
    virtual double unitsPerPixelOwn() const;
    // The layout gave the control a place in the tab order.
    virtual void tabIndexGiven() {}

    // A property that only changes how the control draws: set it and repaint.
    template <class T, class V>
    void setDrawn(T& field, V&& v) {
        field = std::forward<V>(v);
        if (m_widget) m_widget->update();
    }
    // A property of the control's place: set it and lay the control out again.
    void setPlaced(double& field, double v) {
        field = v;
        place();
    }

    QPointer<QWidget> m_widget;
    Container* m_parent = nullptr;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;

private:
    friend class Wiring;
    template <class C>
    friend class ControlArray;
    void fireMouse(MouseEventKind kind, Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m, QPointF px);

    std::uint64_t m_availableSince = 0;  // the handler during which it last became available
    std::uint64_t m_lostAt = 0;          // the handler during which it was last hidden or disabled
    short m_tabIndex = 0;
    QString m_tag;
    QString m_tooltip;
    int m_index = -1;
    long m_hwnd = 0;
};

// A container: the window's client area or a picture box. Children keep their geometry in
// its units; the front-to-back order is the order they joined it, front-most last.
class Container {
public:
    virtual ~Container() = default;
    double unitsPerPixel() const { return m_scale == ScaleMode::Twips ? TwipsPerPixel : 1.0; }
    virtual QWidget* clientWidget() const = 0;
    virtual Form* form() = 0;
    const std::vector<Control*>& children() const { return m_children; }

protected:
    void clearChildren() { m_children.clear(); }
    ScaleMode m_scale = ScaleMode::Twips;

private:
    friend class Wiring;
    std::vector<Control*> m_children;
};

}  // namespace forms
