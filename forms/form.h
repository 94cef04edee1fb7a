// Windows: a form is the container of its client area, laid out afresh at each load, and
// reached everywhere by its name through a FormRef.
#pragma once

#include "forms/control.h"
#include "forms/graphics.h"
#include "forms/menu.h"
#include "forms/runtime.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QEventLoop;

namespace forms {

enum class FrameStyle {
    FixedDialog,      // fixed dialog frame with a title, no buttons of the platform's
    FixedToolWindow,  // narrow title with only a close box
    FixedNoTitle,     // fixed dialog border, no title bar
    SizableNoTitle,   // sizable border, no title bar
};

enum class StartPosition { CenterScreen, CenterOwner };

// The codes that Show and WindowState take.
enum ShowMode : int { vbModeless = 0, vbModal = 1 };
enum WindowStates : int { vbNormal = 0, vbMinimized = 1 };

class FormWidget;

class Form : public Container {
public:
    explicit Form(const char* name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const char* Name() const { return m_name; }

    // Loads the window if it is not loaded: lays it out afresh and runs Form_Load.
    void Load();
    // Shows the window; with vbModal it is modal and the call returns when it is hidden or
    // unloaded.
    void Show(int Modal = vbModeless);
    void Hide();
    // Runs the unload handler and drops the window; its next use lays it out afresh.
    void Unload();
    bool IsLoaded() const { return m_loaded; }
    bool Visible() const;
    bool IsModal() const { return m_loop != nullptr; }

    QString Caption() const { return m_caption; }
    void Caption(const QString& s);
    forms::Picture Picture() const { return m_picture; }
    void Picture(const forms::Picture& p);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    // vbMinimized or vbNormal.
    int WindowState() const;
    void WindowState(int s);
    long hWnd() const { return m_top ? m_hwnd : 0; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    // Shows `menu` as a pop-up at (X, Y) of the client area, in the window's scale; returns
    // when an item was chosen or the menu dismissed, after the chosen item's handler ran.
    void PopupMenu(Menu& menu, double X, double Y);

    QWidget* clientWidget() const override;
    Form* form() override { return this; }
    // The top-level window (frame included), or nullptr while unloaded.
    QWidget* windowWidget() const;

protected:
    // Builds the layout: the frame, then every control, back to front.
    virtual void Layout() = 0;
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload(short& Cancel) {}
    // A close request from the system; the default unloads the window.
    virtual void Form_CloseRequest() { Unload(); }

    void Frame(FrameStyle style, const QString& caption, int clientWidth, int clientHeight,
               StartPosition pos = StartPosition::CenterScreen);
    // A key that runs `handler` while this window is active.
    void AddShortcut(const QString& key, std::function<void()> handler);

private:
    friend class Wiring;
    void dropLayout();
    QPoint frameTarget(const QMargins& frame) const;
    void placeOnScreen();
    void settle();
    void keepFramePlace();
    void hideTop();
    void showTop();

    const char* m_name;
    FormWidget* m_top = nullptr;
    bool m_loaded = false;
    bool m_everShown = false;
    // Where the frame goes: centred over m_over, or where it stood before it was hidden;
    // m_placing while the window manager may still put it elsewhere.
    QRect m_over;
    std::optional<QPoint> m_frameAt;
    bool m_placing = false;
    int m_corrections = 0;
    QEventLoop* m_loop = nullptr;
    QString m_caption;
    forms::Picture m_picture;
    QColor m_back = SystemColor::ButtonFace();
    FrameStyle m_style = FrameStyle::FixedDialog;
    StartPosition m_startPos = StartPosition::CenterScreen;
    int m_clientW = 0, m_clientH = 0;
    long m_hwnd = 0;
    bool m_layingOut = false;
    std::vector<Control*> m_controls;
};

// The window that is active by the runtime's own bookkeeping, or nullptr.
Form* ActiveForm();

// The window instance that a FormRef stands for, created by `make` at its first use; held
// by the runtime until the runtime is made afresh.
Form& formInstance(const void* ref, Form* (*make)());
bool formExists(const void* ref);

// Every window is reached by its name: one instance per run, created at first use; any use
// through `->` loads an unloaded window first.
template <class F>
class FormRef {
public:
    F* operator->() {
        F& f = instance();
        f.Load();
        return &f;
    }
    F& instance() {
        return static_cast<F&>(formInstance(this, [] { return static_cast<Form*>(new F()); }));
    }
    bool exists() const { return formExists(this); }
};

template <class F>
void Load(FormRef<F>& f) {
    f.instance().Load();
}
template <class F>
void Unload(FormRef<F>& f) {
    f.instance().Unload();
}

}  // namespace forms
