/*
 * Draws a word-wrapped caption over an optional fill and border. Create resets the fields and
 * gives the widget a painter that calls paint, which reads them afresh each time. Most setters
 * therefore just pass field and value to setDrawn.
 */
#include "forms/label.h"

#include "forms/widgets.h"

#include <QPainter>

namespace forms {

void Label::Create(Container& parent, double left, double top, double width, double height) {
    m_caption.clear();
    m_fore = SystemColor::ButtonText();
    m_back = SystemColor::ButtonFace();
    m_transparent = false;
    m_border = false;
    m_align = Align::Left;
    m_font = Font();
    auto* w = new PaintWidget(this);
    w->painter = [this](QPainter& p, const QRect& r) { paint(p, r); };
    attach(parent, w, left, top, width, height);
    // paint sets no font on the painter, so the text takes the widget's; SetFont has to pass it on
    // too.
    w->setFont(toQFont(m_font));
}

void Label::paint(QPainter& p, const QRect& r) {
    if (!m_transparent) p.fillRect(r, m_back);
    QRect text = r;
    if (m_border) {
        p.setPen(QColor(0, 0, 0));
        // The one-pixel outline reaches one past the size given: a 100 by 20 label needs 99 by 19
        // to show its right and bottom edges.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        text = r.adjusted(1, 1, -1, -1);
    }
    p.setPen(m_enabled ? m_fore : QColor(128, 128, 128));
    int flags = Qt::TextWordWrap | Qt::AlignTop;
    flags |= m_align == Align::Left ? Qt::AlignLeft : m_align == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
    p.setClipRect(text);
    p.drawText(text, flags, m_caption);
}

void Label::Caption(const QString& s) { setDrawn(m_caption, s); }
void Label::ForeColor(const QColor& c) { setDrawn(m_fore, c); }
void Label::BackColor(const QColor& c) { setDrawn(m_back, c); }
void Label::Transparent(bool v) { setDrawn(m_transparent, v); }
void Label::Alignment(Align a) { setDrawn(m_align, a); }
void Label::FixedBorder(bool v) { setDrawn(m_border, v); }
void Label::SetFont(const Font& f) {
    m_font = f;
    if (m_widget) {
        m_widget->setFont(toQFont(f));
        m_widget->update();
    }
}

}  // namespace forms
