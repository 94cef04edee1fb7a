// A line between two points of its container: drawn only, it never takes the mouse.
#pragma once

#include "forms/control.h"
#include "forms/graphics.h"

namespace forms {

class Line : public Control {
public:
    void Create(Container& parent, double x1, double y1, double x2, double y2);
    QColor BorderColor() const { return m_color; }
    void BorderColor(const QColor& c);

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_color = SystemColor::WindowText();
};

}  // namespace forms
