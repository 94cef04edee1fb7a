// A label: a caption drawn in its font and colours, word-wrapped within the control.
#pragma once

#include "forms/control.h"
#include "forms/graphics.h"

class QPainter;

namespace forms {

// Horizontal placement only; paint starts the text at the top whichever is chosen.
enum class Align { Left, Right, Center };

class Label : public Control {
public:
    // Puts every property back to its default, the font included, so set them after this call;
    // values given earlier are lost.
    void Create(Container& parent, double left, double top, double width, double height);
    QString Caption() const { return m_caption; }
    void Caption(const QString& s);
    QColor ForeColor() const { return m_fore; }
    void ForeColor(const QColor& c);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    bool Transparent() const { return m_transparent; }
    void Transparent(bool v);
    void Alignment(Align a);
    Align Alignment() const { return m_align; }
    void FixedBorder(bool v);
    void SetFont(const Font& f);
    const Font& GetFont() const { return m_font; }

private:
    // Runs from the widget's painter with the area to fill; a border takes one pixel off each side
    // of the text.
    void paint(QPainter& p, const QRect& r);
    QString m_caption;
    QColor m_fore = SystemColor::ButtonText();
    QColor m_back = SystemColor::ButtonFace();
    // When set, paint skips the fill and m_back has no effect.
    bool m_transparent = false;
    bool m_border = false;
    Align m_align = Align::Left;
    Font m_font;
};

}  // namespace forms
