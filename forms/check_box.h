// A check box: a tick box with its caption to the right.
#pragma once

#include "forms/control.h"

namespace forms {

class CheckBox : public Control {
public:
    void Create(Container& parent, double left, double top, double width, double height);
    // 1 ticked, 0 clear. Setting it to another value runs Click, as a user's tick does.
    short Value() const { return m_value; }
    void Value(short v);
    // Drawn right of the box, within the control's width.
    void Caption(const QString& s);

private:
    short m_value = 0;
};

}  // namespace forms
