#include "forms/option_button.h"

#include "forms/widgets.h"

#include <QSignalBlocker>

namespace forms {

void OptionButton::Create(Container& parent, double left, double top, double width, double height) {
    m_value = false;
    m_back = SystemColor::ButtonFace();
    auto* w = new ButtonWidget(this, true);
    w->face = m_back;
    w->setCheckable(true);
    w->setAutoExclusive(true);
    QObject::connect(w, &QAbstractButton::clicked, w, [this] { choose(true); });
    attach(parent, w, left, top, width, height);
}

void OptionButton::choose(bool fire) {
    if (m_parent) {
        for (Control* c : m_parent->children())
            if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this) o->m_value = false;
    }
    m_value = true;
    if (auto* w = static_cast<QAbstractButton*>(m_widget.data())) {
        QSignalBlocker b(w);
        w->setChecked(true);
    }
    if (fire) fireClick();
}

void OptionButton::Value(bool v) {
    if (v) {
        choose(!inLayout());
    } else {
        m_value = false;
        if (auto* w = static_cast<QAbstractButton*>(m_widget.data())) {
            QSignalBlocker b(w);
            w->setAutoExclusive(false);
            w->setChecked(false);
            w->setAutoExclusive(true);
        }
    }
}

void OptionButton::BackColor(const QColor& c) {
    m_back = c;
    if (auto* w = static_cast<ButtonWidget*>(m_widget.data())) {
        w->face = c;
        w->update();
    }
}

}  // namespace forms
