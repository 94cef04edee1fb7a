/*
 * Paints a circle through a lambda that reads the colour members at each paint, so a colour change
 * needs no new painter.
 */
#include "forms/shape.h"

#include "forms/widgets.h"

#include <QPainter>

#include <algorithm>

namespace forms {

void Shape::Create(Container& parent, double left, double top, double width, double height) {
    // Colours set before this call are lost.
    m_back = QColor(Qt::white);
    m_border = SystemColor::WindowText();
    auto* w = new PaintWidget(this);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->painter = [this](QPainter& p, const QRect& r) {
        const int d = std::min(r.width(), r.height());
        // A 40 by 20 box gives d = 20 and a left offset of 10.
        QRectF c(r.x() + (r.width() - d) / 2.0, r.y() + (r.height() - d) / 2.0, d, d);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(m_back);
        p.setPen(QPen(m_border, 1));
        // Half the pen's width falls outside the path; the inset keeps it within the box.
        p.drawEllipse(c.adjusted(0.5, 0.5, -0.5, -0.5));
    };
    attach(parent, w, left, top, width, height);
}

void Shape::BackColor(const QColor& c) { setDrawn(m_back, c); }
void Shape::BorderColor(const QColor& c) { setDrawn(m_border, c); }

}  // namespace forms
