/*
 * Shows a picture and back colour through a ClientWidget that also holds child controls. Both
 * values are kept here and copied to the widget, so each setter updates the two and asks for a
 * repaint.
 */
#include "forms/picture_box.h"

#include "forms/internal.h"
#include "forms/widgets.h"

namespace forms {

void PictureBox::Create(Container& parent, double left, double top, double width, double height, ScaleMode scale) {
    clearChildren();
    m_scale = scale;
    m_picture = forms::Picture();
    m_back = SystemColor::ButtonFace();
    auto* w = new ClientWidget(this);
    w->back = m_back;
    attach(parent, w, left, top, width, height);
}

// Asks up the chain of parents, so a box nested in another finds the same form.
Form* PictureBox::form() { return m_parent ? m_parent->form() : nullptr; }

void PictureBox::dropWidget() {
    // Children are cleared before the box gives up its own widget.
    clearChildren();
    Control::dropWidget();
}

void PictureBox::tabIndexGiven() {
    // Tab reaches the box, but a click does not give it the focus.
    if (m_widget) m_widget->setFocusPolicy(Qt::TabFocus);
}

void PictureBox::Picture(const forms::Picture& p) {
    m_picture = p;
    if (auto* w = static_cast<ClientWidget*>(m_widget.data())) {
        w->picture = p;
        w->update();
    }
}

void PictureBox::BackColor(const QColor& c) {
    m_back = c;
    if (auto* w = static_cast<ClientWidget*>(m_widget.data())) {
        w->back = c;
        w->update();
    }
}

double PictureBox::ScaleWidth() const { return pixelRect().width() * unitsPerPixel(); }
double PictureBox::ScaleHeight() const { return pixelRect().height() * unitsPerPixel(); }

}  // namespace forms
