/*
 * Keeps one option chosen among the option buttons of a container. Clicks, step and Value(true)
 * all go through choose, which updates the m_value fields itself and leaves unchecking the sibling
 * widgets to Qt's auto-exclusion.
 */
#include "forms/option_button.h"

#include "forms/widgets.h"

#include <QSignalBlocker>

#include <algorithm>
#include <vector>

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
    // Comes last, so a handler that reads Value finds the choice already made.
    if (fire) fireClick();
}

void OptionButton::step(bool forward) {
    if (!m_parent) return;
    std::vector<OptionButton*> group;
    for (Control* c : m_parent->children())
        if (auto* o = dynamic_cast<OptionButton*>(c)) group.push_back(o);
    // Stable, so options with equal TabIndex keep the container's order.
    std::stable_sort(group.begin(), group.end(),
                     [](OptionButton* a, OptionButton* b) { return a->TabIndex() < b->TabIndex(); });
    const auto at = std::find(group.begin(), group.end(), this);
    if (at == group.end()) return;
    const size_t n = group.size(), from = static_cast<size_t>(at - group.begin());
    for (size_t k = 1; k < n; ++k) {
        // Adding n keeps the unsigned index from dropping below zero: with four options, one step
        // back from 0 is (0 + 4 - 1) % 4 = 3. k stops short of n, so the search never returns to
        // this option.
        OptionButton* o = group[(forward ? from + k : from + n - k) % n];
        if (!o->widget() || !o->Visible() || !o->Enabled()) continue;
        o->widget()->setFocus(Qt::TabFocusReason);
        o->choose(true);
        return;
    }
}

void OptionButton::Value(bool v) {
    if (v) {
        // Setting the value from code fires the click as a press does, except while inLayout()
        // holds.
        choose(!inLayout());
    } else {
        m_value = false;
        if (auto* w = static_cast<QAbstractButton*>(m_widget.data())) {
            QSignalBlocker b(w);
            // Qt will not uncheck the chosen button of an exclusive group, so exclusivity is
            // lifted for the moment.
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
