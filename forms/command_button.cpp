/*
 * Holds a button's caption and back colour, copies them to its widget while there is one, and
 * turns the widget's click into Click.
 */
#include "forms/command_button.h"

#include "forms/widgets.h"

namespace forms {

void CommandButton::Create(Container& parent, double left, double top, double width, double height, bool graphical) {
    m_caption.clear();
    m_back = SystemColor::ButtonFace();
    m_graphical = graphical;
    auto* w = new ButtonWidget(this, false);
    w->face = m_back;
    w->setFont(toQFont(Font()));
    QObject::connect(w, &QAbstractButton::clicked, w, [this] { fireClick(); });
    attach(parent, w, left, top, width, height);
}

void CommandButton::Caption(const QString& s) {
    m_caption = s;
    if (auto* w = static_cast<ButtonWidget*>(m_widget.data())) {
        w->setText(s);
        w->update();
    }
}

void CommandButton::BackColor(const QColor& c) {
    m_back = c;
    if (auto* w = static_cast<ButtonWidget*>(m_widget.data())) {
        // A standard button keeps its face, though BackColor() still returns c.
        if (m_graphical) w->face = c;
        w->update();
    }
}

void CommandButton::SetFont(const Font& f) {
    // The font is not stored here, so without a widget the call has no effect.
    if (m_widget) m_widget->setFont(toQFont(f));
}

}  // namespace forms
