// A command button: a raised face with a caption that runs Click when pressed.
#pragma once

#include "forms/control.h"
#include "forms/graphics.h"

namespace forms {

class CommandButton : public Control {
public:
    // Graphical buttons paint their face in BackColor; standard ones in the button face.
    void Create(Container& parent, double left, double top, double width, double height, bool graphical = false);
    QString Caption() const { return m_caption; }
    void Caption(const QString& s);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    void SetFont(const Font& f);

private:
    QString m_caption;
    QColor m_back = SystemColor::ButtonFace();
    bool m_graphical = false;
};

}  // namespace forms
