/*
 * Keeps the stored 0 or 1 and the widget's tick in step, whether the user or the program changes
 * it.
 */
#include "forms/check_box.h"

#include "forms/runtime.h"
#include "forms/widgets.h"

#include <QSignalBlocker>

namespace forms {

void CheckBox::Create(Container& parent, double left, double top, double width, double height) {
    m_value = 0;
    auto* w = new CheckWidget(this);
    QObject::connect(w, &QAbstractButton::clicked, w, [this, w] {
        // Stored before fireClick(), so a Click handler reads the new state.
        m_value = w->isChecked() ? 1 : 0;
        fireClick();
    });
    attach(parent, w, left, top, width, height);
}

void CheckBox::Value(short v) {
    if (v != 0 && v != 1) Raise(errInvalidCall);
    const bool changed = v != m_value;
    m_value = v;
    if (auto* w = static_cast<QAbstractButton*>(m_widget.data())) {
        QSignalBlocker b(w);
        w->setChecked(v == 1);
    }
    // Called directly, not through dispatch(); setting 1 over 1 runs nothing.
    if (changed && !inLayout() && Click) Click();
}

void CheckBox::Caption(const QString& s) {
    if (auto* w = static_cast<QAbstractButton*>(m_widget.data())) w->setText(s);
}

}  // namespace forms
