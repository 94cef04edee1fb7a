#include "forms/menu.h"

#include "forms/internal.h"
#include "forms/widgets.h"

#include <map>

namespace forms {

void runPopup(QWidget* parent, Menu& menu, QPoint at) {
    ClassicMenu qm(parent);
    std::map<QAction*, Menu*> items;
    for (Menu* item : menu.Items) {
        if (!item->Visible) continue;
        if (item->isSeparator()) {
            qm.addSeparator();
            continue;
        }
        QAction* a = qm.addAction(item->Shortcut.isEmpty() ? item->Caption : item->Caption + '\t' + item->Shortcut);
        a->setEnabled(item->Enabled);
        items[a] = item;
    }
    // The capture would keep the pointer from the menu.
    if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
    rt().popup = &qm;
    pushLoop(nullptr);
    QAction* chosen = qm.exec(at);
    popLoop(nullptr);
    rt().popup = nullptr;
    resumeAfterNestedLoop();
    if (chosen) {
        Menu* m = items[chosen];
        if (m && m->Click) m->Click();
    }
}

}  // namespace forms
