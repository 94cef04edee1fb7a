#include "forms/widgets.h"

#include "forms/internal.h"
#include "forms/option_button.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace forms {

// ---------------------------------------------------------------------------------------

void ForwardingWidget::mousePressEvent(QMouseEvent* e) {
    if (m_owner) {
        if (e->button() == Qt::LeftButton) m_pressed = true;
        Wiring::fireMouse(*m_owner, MouseEventKind::Down, e);
    }
    e->accept();
}

void ForwardingWidget::mouseMoveEvent(QMouseEvent* e) {
    if (m_owner) Wiring::fireMouse(*m_owner, MouseEventKind::Move, e);
    e->accept();
}

void ForwardingWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (m_owner) {
        const bool wasPressed = m_pressed && e->button() == Qt::LeftButton;
        if (e->button() == Qt::LeftButton) m_pressed = false;
        QPointer<QWidget> alive(this);
        Wiring::fireMouse(*m_owner, MouseEventKind::Up, e);
        // A handler may have unloaded the window meanwhile: then there is no click.
        if (wasPressed && alive && m_owner->widget() == this && rect().contains(e->position().toPoint()))
            Wiring::fireClick(*m_owner);
    }
    e->accept();
}

void PaintWidget::paintEvent(QPaintEvent*) {
    if (!painter) return;
    QPainter p(this);
    painter(p, rect());
}

void ClientWidget::paintEvent(QPaintEvent* ev) {
    QPainter p(this);
    const QPixmap* pm = picture.pixmap();
    // One rectangle of the damage at a time: under a clip of several rectangles Qt blends
    // the picture line by line on worker threads, which costs more than the whole paint.
    for (const QRect& r : ev->region()) {
        p.setClipRect(r);
        p.fillRect(r, back);
        if (pm) p.drawPixmap(0, 0, *pm);
    }
}

// ---------------------------------------------------------------------------------------
// Raised and sunken edges in the classic desktop look.

namespace {
const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDark(64, 64, 64);

void bevel(QPainter& p, QRect r, const QColor& tl, const QColor& br) {
    p.setPen(tl);
    p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
    p.setPen(br);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// The keyboard focus cue: a dotted rectangle, inside a button's edge or around a caption.
void focusCue(QPainter& p, QRect r) {
    QPen dots(QColor(0, 0, 0));
    dots.setStyle(Qt::DotLine);
    p.setPen(dots);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}
}  // namespace

void sunkenEdge(QPainter& p, QRect r) {
    bevel(p, r, kShadow, kLight);
    bevel(p, r.adjusted(1, 1, -1, -1), kDark, SystemColor::ButtonFace());
}

void raisedEdge(QPainter& p, QRect r) {
    bevel(p, r, SystemColor::ButtonFace(), kDark);
    bevel(p, r.adjusted(1, 1, -1, -1), kLight, kShadow);
}

void ButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    const bool sunk = isDown() || (m_option && isChecked());
    p.fillRect(r, face.isValid() ? face : SystemColor::ButtonFace());
    if (hasFocus() && !m_option) {
        p.setPen(QColor(0, 0, 0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (sunk) {
        bevel(p, r, kDark, kLight);
        bevel(p, r.adjusted(1, 1, -1, -1), kShadow, face.lighter(105));
    } else {
        bevel(p, r, kLight, kDark);
        bevel(p, r.adjusted(1, 1, -1, -1), face.lighter(110), kShadow);
    }
    QRect text = rect();
    if (sunk) text.translate(1, 1);
    p.setPen(isEnabled() ? QColor(0, 0, 0) : kShadow);
    p.drawText(text, Qt::AlignCenter, this->text());
    // One pixel inside the edge; a focused command button's black frame takes one pixel more.
    if (hasFocus() && (m_option || !this->text().isEmpty()))
        focusCue(p, m_option ? rect().adjusted(3, 3, -4, -4) : rect().adjusted(4, 4, -5, -5));
}

void ButtonWidget::mousePressEvent(QMouseEvent* e) {
    QAbstractButton::mousePressEvent(e);
    e->accept();
}

void ButtonWidget::keyPressEvent(QKeyEvent* e) {
    // A command button with the focus is the one Return presses, the keypad's Enter too (X
    // sends it with the keypad modifier); Space works as in Qt.
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!m_option && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && plain) {
        click();
        return;
    }
    // The arrows step through the group in its tab order; Qt's own step goes by the
    // buttons' places and stops at the ends.
    auto* option = m_option ? dynamic_cast<OptionButton*>(m_owner) : nullptr;
    if (option && plain) {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: option->step(false); return;
        case Qt::Key_Down:
        case Qt::Key_Right: option->step(true); return;
        default: break;
        }
    }
    QAbstractButton::keyPressEvent(e);
}

void CheckWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect box(0, 0, 13, 13);
    p.fillRect(box, isEnabled() ? QColor(255, 255, 255) : SystemColor::ButtonFace());
    sunkenEdge(p, box);
    if (isChecked()) {
        p.setPen(QPen(QColor(0, 0, 0), 1));
        for (int i = 0; i < 3; ++i) {
            p.drawLine(3, 5 + i, 5, 7 + i);
            p.drawLine(5, 7 + i, 9, 3 + i);
        }
    }
    // The caption right of the box, the focus cue around it; where the control is too
    // narrow for the caption, neither shows.
    if (text().isEmpty()) return;
    QRect caption = p.fontMetrics().boundingRect(text());
    caption.moveTopLeft(QPoint(box.right() + 5, (height() - caption.height()) / 2));
    p.setPen(isEnabled() ? QColor(0, 0, 0) : kShadow);
    p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) focusCue(p, caption.adjusted(-2, -1, 1, 0));
}

bool CheckWidget::hitButton(const QPoint& pos) const { return rect().contains(pos); }

// ---------------------------------------------------------------------------------------

namespace {
Qt::WindowFlags flagsFor(FrameStyle s) {
    switch (s) {
    case FrameStyle::FixedDialog: return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case FrameStyle::FixedToolWindow:
        return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case FrameStyle::FixedNoTitle: return Qt::Dialog | Qt::FramelessWindowHint;
    case FrameStyle::SizableNoTitle: return Qt::Window | Qt::FramelessWindowHint;
    }
    return Qt::Window;
}
}  // namespace

FormWidget::FormWidget(Form* form, FrameStyle style) : QWidget(nullptr, flagsFor(style)), m_form(form), m_style(style) {
    m_border = style == FrameStyle::FixedNoTitle ? 3 : style == FrameStyle::SizableNoTitle ? 4 : 0;
    m_client = new ClientWidget(nullptr);
    m_client->setParent(this);
    m_client->move(m_border, m_border);
    // Its own, or it would show the border's resize pointer wherever that was last.
    if (style == FrameStyle::SizableNoTitle) m_client->setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
}

void FormWidget::setClientSize(int w, int h) {
    m_client->resize(w, h);
    const QSize full(w + 2 * m_border, h + 2 * m_border);
    if (m_style == FrameStyle::SizableNoTitle) {
        setMinimumSize(2 * m_border + 8, 2 * m_border + 8);
        resize(full);
    } else {
        setFixedSize(full);
    }
}

bool FormWidget::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && m_form) activatedBySystem(m_form);
    return QWidget::event(e);
}

void FormWidget::closeEvent(QCloseEvent* e) {
    // The window manager's close, the close box or Alt+F4: the window decides, and Qt does
    // not hide it on its own.
    e->ignore();
    Form* f = m_form;
    if (!f) return;
    dispatch([f] { Wiring::closeRequested(*f); });
}

void FormWidget::paintEvent(QPaintEvent*) {
    if (m_border == 0) return;
    QPainter p(this);
    p.fillRect(rect(), SystemColor::ButtonFace());
    raisedEdge(p, rect());
}

Qt::Edges FormWidget::edgesAt(QPoint p) const {
    Qt::Edges e;
    const int b = m_border + 2;
    if (p.x() < b) e |= Qt::LeftEdge;
    if (p.x() >= width() - b) e |= Qt::RightEdge;
    if (p.y() < b) e |= Qt::TopEdge;
    if (p.y() >= height() - b) e |= Qt::BottomEdge;
    return e;
}

void FormWidget::beginOwnDrag(QPointF fromGlobal, Qt::MouseButtons buttons) {
    m_dragMode = DragMode::Move;
    m_dragButtons = buttons;
    m_fromGlobal = fromGlobal;
    m_fromGeometry = QRect(pos(), size());
    grabMouse();
}

void FormWidget::mousePressEvent(QMouseEvent* e) {
    if (m_style == FrameStyle::SizableNoTitle && e->button() == Qt::LeftButton) {
        const Qt::Edges edges = edgesAt(e->position().toPoint());
        // Our own resize: a window manager told that it may resize this window would also
        // offer to maximise it.
        if (edges) {
            m_dragMode = DragMode::Resize;
            m_dragButtons = Qt::LeftButton;
            m_edges = edges;
            m_fromGlobal = e->globalPosition();
            m_fromGeometry = QRect(pos(), size());
            grabMouse();
        }
    }
    e->accept();
}

namespace {
Qt::CursorShape resizeCursor(Qt::Edges e) {
    const bool h = e & (Qt::LeftEdge | Qt::RightEdge), v = e & (Qt::TopEdge | Qt::BottomEdge);
    if (h && v) return bool(e & Qt::LeftEdge) == bool(e & Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    return h ? Qt::SizeHorCursor : v ? Qt::SizeVerCursor : Qt::ArrowCursor;
}
}  // namespace

void FormWidget::mouseMoveEvent(QMouseEvent* e) {
    // The sizable border shows which way it resizes.
    if (m_style == FrameStyle::SizableNoTitle && m_dragMode == DragMode::None)
        setCursor(resizeCursor(edgesAt(e->position().toPoint())));
    const QPoint d = (e->globalPosition() - m_fromGlobal).toPoint();
    if (m_dragMode == DragMode::Move) {
        move(m_fromGeometry.topLeft() + d);
    } else if (m_dragMode == DragMode::Resize) {
        QRect g = m_fromGeometry;
        if (m_edges & Qt::LeftEdge) g.setLeft(g.left() + d.x());
        if (m_edges & Qt::RightEdge) g.setRight(g.right() + d.x());
        if (m_edges & Qt::TopEdge) g.setTop(g.top() + d.y());
        if (m_edges & Qt::BottomEdge) g.setBottom(g.bottom() + d.y());
        g.setSize(g.size().expandedTo(minimumSize()));
        move(g.topLeft());
        resize(g.size());
    }
    e->accept();
}

void FormWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (m_dragMode != DragMode::None && !(e->buttons() & m_dragButtons)) {
        m_dragMode = DragMode::None;
        releaseMouse();
    }
    e->accept();
}

}  // namespace forms
