// Controls under one name, indexed from 0; an element that does not exist is a run-time
// error. Elements keep their addresses for the run.
#pragma once

#include "forms/values.h"

#include <deque>
#include <functional>

namespace forms {

template <class C>
class ControlArray {
public:
    C& operator()(long long i) {
        if (i < 0 || i >= static_cast<long long>(m_items.size()))
            Raise(errControlArrayElement, QStringLiteral("Control array element '%1' doesn't exist").arg(i));
        return m_items[static_cast<size_t>(i)];
    }
    // Makes n elements, numbered 0 to n-1 (existing ones are kept).
    void Resize(int n) {
        while (static_cast<int>(m_items.size()) < n) {
            m_items.emplace_back();
            m_items.back().m_index = static_cast<int>(m_items.size()) - 1;
        }
    }
    // Wires one handler to every element; it receives the element's index.
    void OnClick(std::function<void(short Index)> h) {
        for (auto& c : m_items) c.Click = [h, i = static_cast<short>(c.Index())] { h(i); };
    }
    void OnChange(std::function<void(short Index)> h) {
        for (auto& c : m_items) c.Change = [h, i = static_cast<short>(c.Index())] { h(i); };
    }

private:
    std::deque<C> m_items;
};

}  // namespace forms
