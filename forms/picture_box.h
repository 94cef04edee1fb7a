// A picture box: a control that is also a container, with a scale of its own.
#pragma once

#include "forms/control.h"
#include "forms/graphics.h"

namespace forms {

class PictureBox : public Control, public Container {
public:
    void Create(Container& parent, double left, double top, double width, double height,
                ScaleMode scale = ScaleMode::Twips);
    forms::Picture Picture() const { return m_picture; }
    void Picture(const forms::Picture& p);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    // The inner size in the box's own scale.
    double ScaleWidth() const;
    double ScaleHeight() const;

    QWidget* clientWidget() const override { return m_widget; }
    Form* form() override;

protected:
    double unitsPerPixelOwn() const override { return unitsPerPixel(); }
    void dropWidget() override;
    // A picture box in the tab order takes the focus from the keyboard, and draws no cue.
    void tabIndexGiven() override;

private:
    forms::Picture m_picture;
    QColor m_back = SystemColor::ButtonFace();
};

}  // namespace forms
