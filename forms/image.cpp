/*
 * Draws a picture unscaled at the widget's corner; the painter reads m_picture at each paint, so
 * it follows the setter, and a null pixmap draws nothing.
 */
#include "forms/image.h"

#include "forms/widgets.h"

#include <QPainter>

namespace forms {

void Image::Create(Container& parent, double left, double top, double width, double height) {
    m_picture = forms::Picture();
    auto* w = new PaintWidget(this);
    w->painter = [this](QPainter& p, const QRect&) {
        if (const QPixmap* pm = m_picture.pixmap()) p.drawPixmap(0, 0, *pm);
    };
    attach(parent, w, left, top, width, height);
}

void Image::Picture(const forms::Picture& p) { setDrawn(m_picture, p); }

}  // namespace forms
