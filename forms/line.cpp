/*
 * Draws a one-pixel line in a widget that spans the box between its two end points. The ends stay
 * in container units and are turned into pixels at each paint.
 */
#include "forms/line.h"

#include "forms/internal.h"
#include "forms/widgets.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace forms {

void Line::Create(Container& parent, double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    m_color = SystemColor::WindowText();
    auto* w = new PaintWidget(this);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    const double u = parent.unitsPerPixel();
    w->painter = [this, u](QPainter& p, const QRect&) {
        auto at = [u](double x, double y) { return QPoint(toPixels(x, u), toPixels(y, u)); };
        const QPoint origin = at(std::min(m_x1, m_x2), std::min(m_y1, m_y2));
        p.setPen(QPen(m_color, 1));
        // Each end is rounded before the origin comes off: at 15 units a pixel, x from 100 to 200
        // gives 13 - 7 = 6, where rounding the difference would give 7.
        p.drawLine(at(m_x1, m_y1) - origin, at(m_x2, m_y2) - origin);
    };
    const double l = std::min(x1, x2), t = std::min(y1, y2);
    // One pixel is added each way, or a level line would have no height.
    attach(parent, w, l, t, std::abs(x2 - x1) + u, std::abs(y2 - y1) + u);
}

void Line::BorderColor(const QColor& c) { setDrawn(m_color, c); }

}  // namespace forms
