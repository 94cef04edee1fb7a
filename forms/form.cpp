#include "forms/form.h"

#include "forms/internal.h"
#include "forms/widgets.h"
#include "forms/wm.h"

#include <QBackingStore>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>

namespace forms {

Form& formInstance(const void* ref, Form* (*make)()) {
    for (auto& [key, form] : rt().windows)
        if (key == ref) return *form;
    std::shared_ptr<Form> f(make());
    rt().windows.emplace_back(ref, std::move(f));
    return *rt().windows.back().second;
}

bool formExists(const void* ref) {
    for (auto& w : rt().windows)
        if (w.first == ref) return true;
    return false;
}

Form* formByHandle(long h) {
    auto it = rt().formHandles.find(h);
    return it == rt().formHandles.end() ? nullptr : it->second;
}

Form::Form(const char* name) : m_name(name) {}

Form::~Form() {
    forget(this);
    if (m_hwnd) rt().formHandles.erase(m_hwnd);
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
    m_hwnd = ++rt().nextFormHandle;
    rt().formHandles[m_hwnd] = this;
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

// The frame's top-left corner: back where it stood, or the whole window centred.
QPoint Form::frameTarget(const QMargins& frame) const {
    if (m_frameAt) return *m_frameAt;
    const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
    const QSize s = m_top->size().grownBy(frame);
    QPoint tl(m_over.x() + (m_over.width() - s.width()) / 2, m_over.y() + (m_over.height() - s.height()) / 2);
    tl.setX(std::max(area.left(), tl.x()));
    tl.setY(std::max(area.top(), tl.y()));
    return tl;
}

// The first guess, before the window manager has framed the window: the frame it offers.
void Form::placeOnScreen() {
    if (!m_everShown) {
        m_frameAt.reset();
        m_over = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect(0, 0, 1024, 768);
        Form* owner = rt().active;
        if (m_startPos == StartPosition::CenterOwner && owner && owner != this && owner->m_top) {
            const QPoint at = wm::clientOnScreen(owner->m_top).value_or(owner->m_top->geometry().topLeft());
            m_over = QRect(at, owner->m_top->size()).marginsAdded(wm::frameExtents(owner->m_top, owner->m_style));
        }
    }
    const QMargins frame = wm::frameExtents(m_top, m_style);
    const QPoint at = frameTarget(frame) + QPoint(frame.left(), frame.top());
    m_top->setGeometry(QRect(at, m_top->size()));
    // The toolkit may take the window to stand still where the manager last put it.
    wm::moveClient(m_top, at);
    m_placing = wm::managed();
    m_corrections = 3;
}

// Once the manager has set the frame on the mapped window, the frame goes where it belongs
// however late that was; a few tries, for a manager that puts it elsewhere again.
void Form::settle() {
    if (!m_placing || !Visible() || !wm::framed(m_top)) return;
    const std::optional<QMargins> frame = wm::extents(m_top);
    const std::optional<QPoint> at = wm::clientOnScreen(m_top);
    if (!frame || !at) return;
    const QPoint want = frameTarget(*frame) + QPoint(frame->left(), frame->top());
    if (*at == want || m_corrections-- <= 0) {
        m_placing = false;
        return;
    }
    wm::moveClient(m_top, want);
}

// A manager may put a window that is mapped again by its gravity: the frame's own place is
// what it comes back to.
void Form::keepFramePlace() {
    const QMargins frame = wm::extents(m_top).value_or(QMargins());
    const QPoint at = wm::clientOnScreen(m_top).value_or(m_top->geometry().topLeft());
    m_frameAt = at - QPoint(frame.left(), frame.top());
}

void Form::hideTop() {
    keepFramePlace();
    m_placing = false;
    m_top->hide();
}

// Maps the window with its hints and its place.
void Form::showTop() {
    static bool watching = false;
    if (!watching) {
        watching = true;
        wm::watchFrames([](QWidget* top) {
            if (auto* fw = dynamic_cast<FormWidget*>(top); fw && fw->form()) Wiring::settle(*fw->form());
        });
    }
    wm::applyHints(m_top, m_style);
    placeOnScreen();
    m_everShown = true;
    m_top->show();
}

void Form::Show(int Modal) {
    Load();
    if (Modal == vbModal) {
        if (m_loop) return;
        // The windows beneath are disabled from here on, and a disabled window loses the
        // mouse capture: a grab kept by one of them would keep every click from this one.
        releaseCapture();
        if (Visible()) hideTop();  // modality can only change while it is hidden
        m_top->setWindowModality(Qt::ApplicationModal);
        // Transient for the window it blocks: a manager keeps it above that one, even one
        // that raises the window clicked and ignores a client's own raise.
        if (Form* under = rt().active; under && under != this && under->Visible()) {
            m_top->winId();
            m_top->windowHandle()->setTransientParent(under->m_top->windowHandle());
        }
        showTop();
        openModal(this, true);
        activate(this, true);
        if (!m_loaded || !Visible()) {  // its activation closed it again
            openModal(this, false);
            resumeAfterNestedLoop();
            return;
        }
        QEventLoop loop;
        m_loop = &loop;
        pushLoop(&loop);
        loop.exec();
        popLoop(&loop);
        m_loop = nullptr;
        openModal(this, false);
        resumeAfterNestedLoop();
        return;
    }
    if (!Visible()) showTop();
    if (m_top->isMinimized()) m_top->showNormal();
    // Under a modal window the others only show; they become active when it closes.
    if (!blocked(this)) activate(this, true);
}

void Form::Hide() {
    Load();
    if (m_loop) m_loop->exit(0);
    if (m_top->isVisible()) {
        hideTop();
        // A hidden window keeps its state but not its pixels: the next show finds the store
        // smaller than the window and paints it anew. Not QSize(): that asks X for 64K x 64K.
        if (QBackingStore* store = m_top->backingStore()) store->resize(QSize(1, 1));
    }
    m_top->setWindowModality(Qt::NonModal);
    if (QWindow* w = m_top->windowHandle()) w->setTransientParent(nullptr);
    passOn(this);
}

void Form::Unload() {
    if (!m_loaded) return;
    short cancel = 0;
    Form_Unload(cancel);
    if (cancel) return;
    if (!m_loaded) return;  // its own handler unloaded it
    if (m_loop) m_loop->exit(0);
    if (Control* c = rt().capture; c && Wiring::container(*c) && Wiring::container(*c)->form() == this)
        releaseCapture();
    dropLayout();
    passOn(this);
}

void Form::dropLayout() {
    m_loaded = false;
    for (Control* c : m_controls) Wiring::dropWidget(*c);
    m_controls.clear();
    clearChildren();
    if (m_hwnd) rt().formHandles.erase(m_hwnd);
    m_hwnd = 0;
    if (m_top) {
        m_top->hide();
        // It may be the widget whose event is being handled right now.
        m_top->disown();
        m_top->deleteLater();
        m_top = nullptr;
    }
}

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

int Form::WindowState() const { return m_top && m_top->isMinimized() ? vbMinimized : vbNormal; }

void Form::WindowState(int s) {
    Load();
    if (s == vbMinimized)
        m_top->showMinimized();
    else if (s == vbNormal)
        m_top->showNormal();
    else
        Raise(errInvalidCall);
}

double Form::ScaleWidth() const { return m_clientW * unitsPerPixel(); }
double Form::ScaleHeight() const { return m_clientH * unitsPerPixel(); }

void Form::AddShortcut(const QString& key, std::function<void()> handler) {
    auto* sc = new QShortcut(QKeySequence(key), m_top);
    sc->setContext(Qt::WindowShortcut);
    QObject::connect(sc, &QShortcut::activated, sc, [handler] { dispatch(handler); });
}

void Form::PopupMenu(Menu& menu, double X, double Y) {
    Load();
    const double u = unitsPerPixel();
    runPopup(m_top, menu, m_top->client()->mapToGlobal(QPoint(toPixels(X, u), toPixels(Y, u))));
}

}  // namespace forms
