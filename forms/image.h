// An image: a picture drawn at its own size from the control's corner.
#pragma once

#include "forms/control.h"
#include "forms/graphics.h"

namespace forms {

class Image : public Control {
public:
    void Create(Container& parent, double left, double top, double width, double height);
    forms::Picture Picture() const { return m_picture; }
    void Picture(const forms::Picture& p);

private:
    forms::Picture m_picture;
};

}  // namespace forms
