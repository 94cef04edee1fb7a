// Menus: a hidden top-level menu shown only as a pop-up (Form::PopupMenu).
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace forms {

class Menu {
public:
    QString Caption;
    QString Shortcut;  // display text of the key, "F2"
    bool Enabled = true;
    bool Visible = true;
    std::function<void()> Click;
    std::vector<Menu*> Items;
    bool isSeparator() const { return Caption == QLatin1String("-"); }
};

}  // namespace forms
