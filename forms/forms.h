// Windows and controls in the shape the game's windows are written in: properties read and
// set by name (`Left()` reads, `Left(v)` writes), geometry kept in the container's own units,
// control arrays indexed from 0, event handlers as assignable functions.
#pragma once

#include "forms/runtime.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;
class QMenu;

namespace forms {

class Container;
class Form;

// ---------------------------------------------------------------------------------------
// A picture is a shared image value: one control taking another's picture shows the same
// image, and two pictures compare equal exactly when they are that same image.

class Picture {
public:
    Picture() = default;
    explicit Picture(QPixmap pm);
    bool isNull() const { return !m_p; }
    // The image, decoded at its first use: a window's pictures cost nothing until it is drawn.
    const QPixmap* pixmap() const;
    int width() const;
    int height() const;
    bool operator==(const Picture& o) const { return m_p == o.m_p; }
    bool operator!=(const Picture& o) const { return m_p != o.m_p; }

private:
    friend Picture LoadPicture(const QString& resource);
    struct Data {
        QString resource;
        mutable QPixmap pixmap;
        mutable bool decoded = false;
    };
    std::shared_ptr<const Data> m_p;
};

// A picture of the layouts, from the compiled-in resources. The same name gives the same
// picture. A name that does not exist is a run-time error.
Picture LoadPicture(const QString& resource);

QColor RGB(int r, int g, int b);

namespace SystemColor {
QColor ButtonFace();
QColor ButtonText();
QColor WindowText();
QColor Window();
}  // namespace SystemColor

// The layouts name "MS Sans Serif" and "Arial"; both stand for one packaged sans at the
// same pixel size (points at 96 dots per inch).
struct Font {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25;
    bool Bold = false;
};
QFont toQFont(const Font& f);

enum class ScaleMode { Twips, Pixels };
constexpr double TwipsPerPixel = 15.0;

// ---------------------------------------------------------------------------------------

class Control {
public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    double Left() const { return m_left; }
    void Left(double v);
    double Top() const { return m_top; }
    void Top(double v);
    double Width() const { return m_width; }
    void Width(double v);
    double Height() const { return m_height; }
    void Height(double v);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

    bool Visible() const { return m_visible; }
    void Visible(bool v);
    bool Enabled() const { return m_enabled; }
    void Enabled(bool v);
    QString Tag() const { return m_tag; }
    void Tag(const QString& v) { m_tag = v; }
    QString ToolTipText() const { return m_tooltip; }
    void ToolTipText(const QString& v);
    short TabIndex() const { return m_tabIndex; }
    void TabIndex(short v) { m_tabIndex = v; }

    // Repaints the control at once, not at the next turn of the event loop.
    void Refresh();
    void SetFocus();
    // A handle unique to this control's current window; 0 while it has none.
    long hWnd() const { return m_widget ? m_hwnd : 0; }

    // -1 outside a control array.
    int Index() const { return m_index; }
    Container* container() const { return m_parent; }
    QWidget* widget() const { return m_widget; }
    // The pixel rectangle of the control within its container's window.
    QRect pixelRect() const;

    // Events. Mouse coordinates are in the control's own scale (its container's scale for
    // controls that are not containers).
    std::function<void()> Click;
    std::function<void(int Button, int Shift, float X, float Y)> MouseDown, MouseMove, MouseUp;

    // Runtime side.
    void setIndex(int i) { m_index = i; }
    virtual void dropWidget();
    virtual double unitsPerPixelOwn() const;
    void fireMouse(int kind, Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m, QPointF px);
    void fireClick();
    // The number of the handler during which the control last became visible and enabled.
    std::uint64_t availableSince() const { return m_availableSince; }

protected:
    // Joins the container as its front-most child and lays the widget out.
    void attach(Container& parent, QWidget* w, double left, double top, double width, double height);
    void place();
    void setAvailability(bool visible, bool enabled);

    QPointer<QWidget> m_widget;
    Container* m_parent = nullptr;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    std::uint64_t m_availableSince = 0;
    std::uint64_t m_lostAt = 0;  // the handler during which it was last hidden or disabled
    short m_tabIndex = 0;
    QString m_tag;
    QString m_tooltip;
    int m_index = -1;
    long m_hwnd = 0;
};

// A container: the window's client area or a picture box. Children keep their geometry in
// its units; the front-to-back order is the order they joined it, front-most last.
class Container {
public:
    virtual ~Container() = default;
    ScaleMode Scale() const { return m_scale; }
    void Scale(ScaleMode s) { m_scale = s; }
    double unitsPerPixel() const { return m_scale == ScaleMode::Twips ? TwipsPerPixel : 1.0; }
    virtual QWidget* clientWidget() const = 0;
    virtual Form* form() = 0;
    const std::vector<Control*>& children() const { return m_children; }
    void addChild(Control* c) { m_children.push_back(c); }
    void clearChildren() { m_children.clear(); }

protected:
    ScaleMode m_scale = ScaleMode::Twips;
    std::vector<Control*> m_children;
};

// ---------------------------------------------------------------------------------------
// The control kinds.

enum class Align { Left, Right, Center };

class PictureBox : public Control, public Container {
public:
    void Create(Container& parent, double left, double top, double width, double height,
                ScaleMode scale = ScaleMode::Twips);
    forms::Picture Picture() const { return m_picture; }
    void Picture(const forms::Picture& p);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    void AutoSize(bool v) { m_autoSize = v; }
    // The inner size in the box's own scale.
    double ScaleWidth() const;
    double ScaleHeight() const;

    QWidget* clientWidget() const override { return m_widget; }
    Form* form() override;
    double unitsPerPixelOwn() const override { return unitsPerPixel(); }
    void dropWidget() override;

private:
    forms::Picture m_picture;
    QColor m_back = SystemColor::ButtonFace();
    bool m_autoSize = false;
};

class Image : public Control {
public:
    void Create(Container& parent, double left, double top, double width, double height);
    forms::Picture Picture() const { return m_picture; }
    void Picture(const forms::Picture& p);

private:
    forms::Picture m_picture;
};

class Label : public Control {
public:
    void Create(Container& parent, double left, double top, double width, double height);
    QString Caption() const { return m_caption; }
    void Caption(const QString& s);
    QColor ForeColor() const { return m_fore; }
    void ForeColor(const QColor& c);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    bool Transparent() const { return m_transparent; }
    void Transparent(bool v);
    void Alignment(Align a);
    Align Alignment() const { return m_align; }
    void FixedBorder(bool v);
    void SetFont(const Font& f);
    const Font& GetFont() const { return m_font; }

    void paint(class QPainter& p, const QRect& r);

private:
    QString m_caption;
    QColor m_fore = SystemColor::ButtonText();
    QColor m_back = SystemColor::ButtonFace();
    bool m_transparent = false;
    bool m_border = false;
    Align m_align = Align::Left;
    Font m_font;
};

class CommandButton : public Control {
public:
    // Graphical buttons paint their face in BackColor; standard ones in the button face.
    void Create(Container& parent, double left, double top, double width, double height,
                bool graphical = false);
    QString Caption() const { return m_caption; }
    void Caption(const QString& s);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    void SetFont(const Font& f);

private:
    QString m_caption;
    QColor m_back = SystemColor::ButtonFace();
    bool m_graphical = false;
};

class OptionButton : public Control {
public:
    // A graphical option button: a face in BackColor, drawn pressed in while it is chosen.
    // The option buttons of one container form one group.
    void Create(Container& parent, double left, double top, double width, double height);
    bool Value() const { return m_value; }
    void Value(bool v);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);

private:
    void choose(bool fire);
    bool m_value = false;
    QColor m_back = SystemColor::ButtonFace();
    friend class OptionWidget;
};

class CheckBox : public Control {
public:
    void Create(Container& parent, double left, double top, double width, double height);
    // 1 ticked, 0 clear. Setting it to another value runs Click, as a user's tick does.
    short Value() const { return m_value; }
    void Value(short v);
    // Drawn right of the box, within the control's width.
    void Caption(const QString& s);

private:
    short m_value = 0;
    friend class CheckWidget;
};

class TextBox : public Control {
public:
    void Create(Container& parent, double left, double top, double width, double height,
                bool multiLine = false, bool border = true);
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

class Shape : public Control {
public:
    // An opaque circle centred in its box, filled in BackColor and outlined in BorderColor.
    void Create(Container& parent, double left, double top, double width, double height);
    QColor BackColor() const { return m_back; }
    void BackColor(const QColor& c);
    QColor BorderColor() const { return m_border; }
    void BorderColor(const QColor& c);

private:
    QColor m_back = QColor(Qt::white);
    QColor m_border = SystemColor::WindowText();
    friend class ShapeWidget;
};

class Line : public Control {
public:
    void Create(Container& parent, double x1, double y1, double x2, double y2);
    QColor BorderColor() const { return m_color; }
    void BorderColor(const QColor& c);
    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_color = SystemColor::WindowText();
    friend class LineWidget;
};

// Controls under one name, indexed from 0; an element that does not exist is a run-time
// error. Elements keep their addresses for the run.
template <class C>
class ControlArray {
public:
    C& operator()(long long i) {
        if (i < 0 || i >= static_cast<long long>(m_items.size()))
            Raise(errControlArrayElement,
                  QStringLiteral("Control array element '%1' doesn't exist").arg(i));
        return m_items[static_cast<size_t>(i)];
    }
    // Makes n elements, numbered 0 to n-1 (existing ones are kept).
    void Resize(int n) {
        while (static_cast<int>(m_items.size()) < n) {
            m_items.emplace_back();
            m_items.back().setIndex(static_cast<int>(m_items.size()) - 1);
        }
    }
    int Count() const { return static_cast<int>(m_items.size()); }
    // Wires one handler to every element; it receives the element's index.
    void OnClick(std::function<void(short Index)> h) {
        for (auto& c : m_items) {
            const short i = static_cast<short>(c.Index());
            c.Click = [h, i] { h(i); };
        }
    }
    void OnChange(std::function<void(short Index)> h) {
        for (auto& c : m_items) {
            const short i = static_cast<short>(c.Index());
            c.Change = [h, i] { h(i); };
        }
    }

private:
    std::deque<C> m_items;
};

// ---------------------------------------------------------------------------------------
// Menus: a hidden top-level menu shown only as a pop-up.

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

// ---------------------------------------------------------------------------------------
// Windows.

enum class FrameStyle {
    FixedDialog,      // fixed dialog frame with a title, no buttons of the platform's
    FixedToolWindow,  // narrow title with only a close box
    FixedNoTitle,     // fixed dialog border, no title bar
    SizableNoTitle,   // sizable border, no title bar
};

enum class StartPosition { CenterScreen, CenterOwner };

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
    // Shows the window; with 1 it is modal and the call returns when it is hidden or unloaded.
    void Show(int Modal = 0);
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
    // 1 minimises the window, 0 shows it normally.
    int WindowState() const;
    void WindowState(int s);
    long hWnd() const { return m_top ? m_hwnd : 0; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    // Shows `menu` as a pop-up at (X, Y) of the client area, in the window's scale; returns
    // when an item was chosen or the menu dismissed, after the chosen item's handler ran.
    void PopupMenu(Menu& menu, double X, double Y);

    // Runtime side.
    QWidget* clientWidget() const override;
    Form* form() override { return this; }
    FormWidget* topWidget() const { return m_top; }
    // The top-level window (frame included), or nullptr while unloaded.
    QWidget* windowWidget() const;
    bool layingOut() const { return m_layingOut; }
    void registerControl(Control* c) { m_controls.push_back(c); }
    const std::vector<Control*>& controls() const { return m_controls; }
    // The window manager or the close box asks the window to close.
    void closeRequested();
    void activatedBySystem();
    // Tests: the pop-up currently open, if any.
    static QMenu* openPopup();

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
    friend class ActivationKeeper;
    void dropLayout();
    void placeOnScreen();
    void showTop(bool modal);
    void runActivate();

    const char* m_name;
    FormWidget* m_top = nullptr;
    bool m_loaded = false;
    bool m_everShown = false;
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
        if (!m_f) {
            m_f = new F();
            if (!m_hooked) {
                m_hooked = true;
                addResetHook([this] {
                    delete m_f;
                    m_f = nullptr;
                });
            }
        }
        return *m_f;
    }
    bool exists() const { return m_f != nullptr; }

private:
    F* m_f = nullptr;
    bool m_hooked = false;
};

template <class F>
void Load(FormRef<F>& f) { f.instance().Load(); }
template <class F>
void Unload(FormRef<F>& f) { f.instance().Unload(); }

}  // namespace forms
