#include "forms/capture.h"
#include "forms/forms.h"
#include "forms/widgets.h"
#include "forms/wm.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>

namespace forms {

// ---------------------------------------------------------------------------------------
// Activation is the runtime's own bookkeeping: with no window manager (as under Xvfb) the
// platform activates nothing, and the windows still need their activate events.

namespace {
Form* g_active = nullptr;
std::vector<Form*> g_order;  // visible windows, most recently active last
std::vector<Form*> g_modal;  // modal windows open, innermost last
Form* g_pending = nullptr;   // a window whose activation we asked the platform for
std::map<long, Form*> g_formHandles;
long g_nextFormHandle = 0x100000;
QMenu* g_popup = nullptr;

Control* g_capture = nullptr;
QPointF g_lastPress;

void removeFrom(std::vector<Form*>& v, Form* f) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); }

bool blocked(Form* f) { return !g_modal.empty() && g_modal.back() != f; }

// Sees every press before the control under it: the user coming back to a window
// activates it, and a window drag starts from the press's place.
class PressWatcher : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWidgetType()) {
                notePress(me->globalPosition());
                if (auto* fw = dynamic_cast<FormWidget*>(w->window())) {
                    Form* f = fw->form();
                    g_pending = nullptr;
                    if (f != g_active && f->Visible() && !blocked(f)) dispatch([f] { f->activatedBySystem(); });
                }
            }
        }
        return false;
    }
};

// A press on a window that a modal window blocks brings the modal window back: the window
// manager may have iconified it or put it beneath, and the game must never look hung.
void bringBackModal(QWidget* pressed) {
    if (g_modal.empty()) return;
    auto* fw = dynamic_cast<FormWidget*>(pressed);
    QWidget* modal = g_modal.back()->topWidget();
    if (!fw || !modal || fw == modal) return;
    QTimer::singleShot(0, modal, [modal] {
        if (modal->isMinimized()) modal->showNormal();
        modal->raise();
        modal->activateWindow();
    });
}

void installPressWatcher() {
    static PressWatcher* watcher = nullptr;
    if (!watcher && QCoreApplication::instance()) {
        watcher = new PressWatcher();
        QCoreApplication::instance()->installEventFilter(watcher);
        wm::watchPresses(bringBackModal);
        addResetHook([] {
            g_active = nullptr;
            g_order.clear();
            g_modal.clear();
            g_pending = nullptr;
            g_capture = nullptr;
        });
    }
}
}  // namespace

Form* ActiveForm() { return g_active; }
Form* formByHandle(long h) {
    auto it = g_formHandles.find(h);
    return it == g_formHandles.end() ? nullptr : it->second;
}

void notePress(QPointF global) { g_lastPress = global; }
QPointF lastPressGlobal() { return g_lastPress; }

class ActivationKeeper {
public:
    static void activate(Form* f, bool askPlatform) {
        if (f == g_active) return;
        g_active = f;
        removeFrom(g_order, f);
        g_order.push_back(f);
        if (askPlatform && f->m_top) {
            g_pending = f;
            f->m_top->raise();
            f->m_top->activateWindow();
        }
        f->runActivate();
    }

    // The active window went away: the innermost modal window, else the one active before.
    static void passOn(Form* gone) {
        removeFrom(g_order, gone);
        removeFrom(g_modal, gone);
        if (g_active != gone) return;
        g_active = nullptr;
        Form* next = nullptr;
        if (!g_modal.empty()) next = g_modal.back();
        else if (!g_order.empty()) next = g_order.back();
        if (next && next->Visible()) activate(next, true);
    }
};

// ---------------------------------------------------------------------------------------

Form::Form(const char* name) : m_name(name) {}

Form::~Form() {
    removeFrom(g_order, this);
    removeFrom(g_modal, this);
    if (g_active == this) g_active = nullptr;
    if (g_pending == this) g_pending = nullptr;
    if (m_hwnd) g_formHandles.erase(m_hwnd);
    // The controls, members of the window's class, are gone already; their widgets go
    // with the window.
    delete m_top;
}

QWidget* Form::windowWidget() const { return m_top; }

QWidget* Form::clientWidget() const { return m_top ? m_top->client() : nullptr; }

void Form::Frame(FrameStyle style, const QString& caption, int clientWidth, int clientHeight, StartPosition pos) {
    installPressWatcher();
    installLateInputGate();
    m_style = style;
    m_startPos = pos;
    m_clientW = clientWidth;
    m_clientH = clientHeight;
    m_top = new FormWidget(this, style);
    m_top->setClientSize(clientWidth, clientHeight);
    m_hwnd = ++g_nextFormHandle;
    g_formHandles[m_hwnd] = this;
    Caption(caption);
    m_top->client()->back = m_back;
}

void Form::Load() {
    if (m_loaded) return;
    m_loaded = true;
    m_everShown = false;
    m_controls.clear();
    clearChildren();
    m_picture = forms::Picture();
    m_back = SystemColor::ButtonFace();
    m_layingOut = true;
    Layout();
    m_layingOut = false;
    // The focus order is the layout's tab order.
    std::vector<Control*> stops;
    for (Control* c : m_controls)
        if (c->widget() && c->widget()->focusPolicy() != Qt::NoFocus) stops.push_back(c);
    std::stable_sort(stops.begin(), stops.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1]->widget(), stops[i]->widget());
    Form_Load();
}

bool Form::Visible() const { return m_top && m_top->isVisible(); }

// Centres the whole window, the frame that the window manager will draw included.
void Form::placeOnScreen() {
    QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect over = area;
    if (m_startPos == StartPosition::CenterOwner && g_active && g_active != this && g_active->m_top)
        over = g_active->m_top->geometry().marginsAdded(wm::frameExtents(g_active->m_top, g_active->m_style));
    const QMargins frame = wm::frameExtents(m_top, m_style);
    const QSize s = m_top->size().grownBy(frame);
    QPoint tl(over.x() + (over.width() - s.width()) / 2, over.y() + (over.height() - s.height()) / 2);
    tl.setX(std::max(area.left(), tl.x()));
    tl.setY(std::max(area.top(), tl.y()));
    m_top->setGeometry(QRect(tl + QPoint(frame.left(), frame.top()), m_top->size()));
}

// Maps the window with its hints, its owner (the window active now, for a modal one) and,
// the first time, its place.
void Form::showTop(bool modal) {
    wm::applyHints(m_top, m_style);
    if (!m_everShown) placeOnScreen();
    m_everShown = true;
    m_top->show();
}

void Form::Show(int Modal) {
    Load();
    if (Modal == 1) {
        if (m_loop) return;
        // The windows beneath are disabled from here on, and a disabled window loses the
        // mouse capture: a grab kept by one of them would keep every click from this one.
        releaseCapture();
        if (Visible()) m_top->hide();  // modality can only change while it is hidden
        m_top->setWindowModality(Qt::ApplicationModal);
        showTop(true);
        removeFrom(g_modal, this);
        g_modal.push_back(this);
        ActivationKeeper::activate(this, true);
        if (!m_loaded || !Visible()) {  // its activation closed it again
            removeFrom(g_modal, this);
            resumeAfterNestedLoop();
            return;
        }
        QEventLoop loop;
        m_loop = &loop;
        pushLoop(&loop);
        loop.exec();
        popLoop(&loop);
        m_loop = nullptr;
        removeFrom(g_modal, this);
        resumeAfterNestedLoop();
        return;
    }
    if (!Visible()) showTop(false);
    if (m_top->isMinimized()) m_top->showNormal();
    // Under a modal window the others only show; they become active when it closes.
    if (!blocked(this)) ActivationKeeper::activate(this, true);
}

void Form::Hide() {
    Load();
    if (m_loop) m_loop->exit(0);
    if (m_top->isVisible()) m_top->hide();
    m_top->setWindowModality(Qt::NonModal);
    ActivationKeeper::passOn(this);
}

void Form::Unload() {
    if (!m_loaded) return;
    short cancel = 0;
    Form_Unload(cancel);
    if (cancel) return;
    if (!m_loaded) return;  // its own handler unloaded it
    if (m_loop) m_loop->exit(0);
    if (g_capture && g_capture->container() && g_capture->container()->form() == this) releaseCapture();
    dropLayout();
    ActivationKeeper::passOn(this);
}

void Form::dropLayout() {
    m_loaded = false;
    for (Control* c : m_controls) c->dropWidget();
    m_controls.clear();
    clearChildren();
    if (m_hwnd) g_formHandles.erase(m_hwnd);
    m_hwnd = 0;
    if (m_top) {
        m_top->hide();
        // It may be the widget whose event is being handled right now.
        m_top->deleteLater();
        m_top = nullptr;
    }
}

void Form::closeRequested() { Form_CloseRequest(); }

void Form::activatedBySystem() {
    if (g_pending && g_pending != this) return;  // a late answer to an older request
    if (g_pending == this) {
        g_pending = nullptr;
        return;
    }
    if (!Visible() || blocked(this)) return;
    ActivationKeeper::activate(this, false);
}

void Form::runActivate() { Form_Activate(); }

void Form::Caption(const QString& s) {
    m_caption = s;
    if (m_top) m_top->setWindowTitle(s);
}

void Form::Picture(const forms::Picture& p) {
    m_picture = p;
    if (m_top) {
        m_top->client()->picture = p;
        m_top->client()->update();
    }
}

void Form::BackColor(const QColor& c) {
    m_back = c;
    if (m_top) {
        m_top->client()->back = c;
        m_top->client()->update();
    }
}

int Form::WindowState() const { return m_top && m_top->isMinimized() ? 1 : 0; }

void Form::WindowState(int s) {
    Load();
    if (s == 1) m_top->showMinimized();
    else if (s == 0) m_top->showNormal();
    else Raise(errInvalidCall);
}

double Form::ScaleWidth() const { return m_clientW * unitsPerPixel(); }
double Form::ScaleHeight() const { return m_clientH * unitsPerPixel(); }

void Form::AddShortcut(const QString& key, std::function<void()> handler) {
    auto* sc = new QShortcut(QKeySequence(key), m_top);
    sc->setContext(Qt::WindowShortcut);
    QObject::connect(sc, &QShortcut::activated, sc, [handler] { dispatch(handler); });
}

QMenu* Form::openPopup() { return g_popup; }

void Form::PopupMenu(Menu& menu, double X, double Y) {
    Load();
    QMenu qm(m_top);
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
    const QPoint at = m_top->client()->mapToGlobal(QPoint(static_cast<int>(std::lround(X / unitsPerPixel())),
                                                           static_cast<int>(std::lround(Y / unitsPerPixel()))));
    // The capture would keep the pointer from the menu.
    if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
    g_popup = &qm;
    pushLoop(nullptr);
    QAction* chosen = qm.exec(at);
    popLoop(nullptr);
    g_popup = nullptr;
    resumeAfterNestedLoop();
    if (chosen) {
        Menu* m = items[chosen];
        if (m && m->Click) m->Click();
    }
}

// ---------------------------------------------------------------------------------------
// The mouse capture and the window drag.

void setCapture(Control* c) {
    if (g_capture && g_capture != c && g_capture->widget()) g_capture->widget()->releaseMouse();
    g_capture = c;
    if (c && c->widget() && c->widget()->isVisible()) c->widget()->grabMouse();
}

Control* captureHolder() {
    if (g_capture && !g_capture->widget()) g_capture = nullptr;  // its window was unloaded
    return g_capture;
}

void releaseCapture() {
    if (g_capture && g_capture->widget()) g_capture->widget()->releaseMouse();
    g_capture = nullptr;
}

void startWindowDrag(Form* f) {
    if (!f || !f->topWidget()) return;
    FormWidget* w = f->topWidget();
    if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
    // A window manager's move follows the left button only, whatever button asked for it:
    // a drag by another button is our own, so that it ends at that button's release.
    const Qt::MouseButtons down = QGuiApplication::mouseButtons();
    if (down == Qt::LeftButton && w->windowHandle() && w->windowHandle()->startSystemMove()) return;
    w->beginOwnDrag(lastPressGlobal(), down);
}

}  // namespace forms
