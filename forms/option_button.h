// An option button: one choice of the group its container's option buttons form.
#pragma once

#include "forms/control.h"
#include "forms/graphics.h"

namespace forms {

class OptionButton : public Control {
public:
    // A graphical option button: a face in BackColor, drawn pressed in while it is chosen.
    void Create(Container& parent, double left, double top, double width, double height);
    bool Value() const { return m_value; }
    void Value(bool v);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    // The next option of the group that can be chosen, or the one before, round the ends:
    // it takes the focus and is chosen.
    void step(bool forward);

private:
    void choose(bool fire);
    bool m_value = false;
    QColor m_back = SystemColor::ButtonFace();
};

}  // namespace forms
