#include "forms/menu.h"

#include "forms/internal.h"
#include "forms/widgets.h"

#include <QMenu>
#include <QPainter>

#include <map>

namespace forms {

namespace {

// A pop-up menu in the classic look: grey and raised, the chosen item in navy, 8 pt text.
class ClassicMenu : public QMenu {
public:
    explicit ClassicMenu(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

ClassicMenu::ClassicMenu(QWidget* parent) : QMenu(parent) {
    setFont(toQFont(Font{}));
    // The border only keeps the room that the raised edge is painted into.
    const QString face = SystemColor::ButtonFace().name();
    setStyleSheet(QStringLiteral("QMenu { background: %1; color: black; border: 2px solid %1; padding: 1px; }"
                                 "QMenu::item { padding: 2px 20px 2px 18px; background: transparent; }"
                                 "QMenu::item:selected { background: #000080; color: white; }"
                                 "QMenu::item:disabled { color: #808080; }"
                                 "QMenu::separator { height: 1px; margin: 3px 1px; background: #808080;"
                                 " border-bottom: 1px solid white; }")
                      .arg(face));
}

void ClassicMenu::paintEvent(QPaintEvent* e) {
    QMenu::paintEvent(e);
    QPainter p(this);
    raisedEdge(p, rect());
}

}  // namespace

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
