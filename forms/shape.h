// A shape: drawn only, it never takes the mouse.
#pragma once

#include "forms/control.h"
#include "forms/graphics.h"

namespace forms {

class Shape : public Control {
public:
    // An opaque circle centred in its box, filled in BackColor and outlined in BorderColor.
    void Create(Container& parent, double left, double top, double width, double height);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    QColor BorderColor() const { return m_border; }
    void BorderColor(const QColor& c);

private:
    QColor m_back = QColor(Qt::white);
    QColor m_border = SystemColor::WindowText();
};

}  // namespace forms
