// The Qt widgets behind the controls. Internal to the forms runtime.
#pragma once

#include "forms/form.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace forms {

// Forwards the pointer to the owning control: press, move, release, and a click when a
// left press is released over the same control.
class ForwardingWidget : public QWidget {
public:
    explicit ForwardingWidget(Control* owner) : m_owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }

private:
    Control* m_owner;  // nullptr for a window's client area
    bool m_pressed = false;
};

class PaintWidget : public ForwardingWidget {
public:
    explicit PaintWidget(Control* owner) : ForwardingWidget(owner) {}
    std::function<void(QPainter&, const QRect&)> painter;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The client area of a window or a picture box: back colour, then the picture at its own size.
class ClientWidget : public ForwardingWidget {
public:
    explicit ClientWidget(Control* owner) : ForwardingWidget(owner) { setAttribute(Qt::WA_OpaquePaintEvent); }
    QColor back;
    Picture picture;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Command buttons and graphical option buttons, drawn as raised faces that sink when pressed.
class ButtonWidget : public QAbstractButton {
public:
    ButtonWidget(Control* owner, bool option) : m_owner(owner), m_option(option) { setFocusPolicy(Qt::StrongFocus); }
    QColor face;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Control* m_owner;
    bool m_option;
};

class CheckWidget : public QAbstractButton {
public:
    explicit CheckWidget(Control* owner) : m_owner(owner) {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;

private:
    Control* m_owner;
};

// The classic edges: the two-pixel sunken one of a field that takes input, and the raised
// one of a window's or a menu's frame.
void sunkenEdge(QPainter& p, QRect r);
void raisedEdge(QPainter& p, QRect r);

// A top-level window: its frame (for the styles without a title bar, a border of our own)
// around the client area.
class FormWidget : public QWidget {
public:
    FormWidget(Form* form, FrameStyle style);
    ClientWidget* client() const { return m_client; }
    void setClientSize(int w, int h);
    // Follows the pointer until none of `buttons` is down (any release, if none is given).
    void beginOwnDrag(QPointF fromGlobal, Qt::MouseButtons buttons);
    Form* form() const { return m_form; }
    // Its window dropped it; until it is deleted, events that still reach it reach no window.
    void disown() { m_form = nullptr; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Qt::Edges edgesAt(QPoint p) const;
    Form* m_form;
    FrameStyle m_style;
    ClientWidget* m_client;
    int m_border = 0;
    enum class DragMode { None, Move, Resize };
    DragMode m_dragMode = DragMode::None;
    Qt::Edges m_edges;
    Qt::MouseButtons m_dragButtons;
    QPointF m_fromGlobal;
    QRect m_fromGeometry;
};

}  // namespace forms
