// A text box: one line or many, with or without its sunken edge.
#pragma once

#include "forms/control.h"
#include "forms/graphics.h"

#include <functional>

namespace forms {

class TextBox : public Control {
public:
    void Create(Container& parent, double left, double top, double width, double height, bool multiLine = false,
                bool border = true);
    QString Text() const;
    void Text(const QString& s);
    void MaxLength(int n);
    void BackColor(const QColor& c);
    void SetFont(const Font& f);
    // Runs on every change of the text, typed or set.
    std::function<void()> Change;

private:
    bool m_multi = false;
    int m_maxLength = 0;
};

}  // namespace forms
