/*
 * Implements the controls that windows are built from, with the pictures and fonts they draw. A
 * control's Create resets its state, builds a Qt widget and hands it to Control::attach, which
 * records the geometry, registers a fresh handle and puts the widget into the container. Positions
 * are kept in the container's units and turned into pixels only when the widget is placed. Input
 * on a widget comes back through dispatch to the handler set on the control, while values set by
 * code update the widget with its signals blocked. A control outlives its widget, so the setters
 * test for one.
 */
#include "forms/forms.h"

#include "forms/capture.h"
#include "forms/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>

namespace forms {

// ---------------------------------------------------------------------------------------
// Pictures, colours, fonts.

Picture::Picture(QPixmap pm) {
    auto d = std::make_shared<Data>();
    d->pixmap = std::move(pm);
    d->decoded = true;
    m_p = std::move(d);
}

// Decodes the resource at the first request. The result goes into the shared data, so each Picture
// copied from the same load sees it and the work is done once. Returns nullptr only for a null
// Picture.
const QPixmap* Picture::pixmap() const {
    if (!m_p) return nullptr;
    if (!m_p->decoded) {
        m_p->pixmap = QPixmap(m_p->resource);
        m_p->decoded = true;
    }
    return &m_p->pixmap;
}

// Asking for a size forces the decoding; a null picture measures 0 without any.
int Picture::width() const { return m_p ? pixmap()->width() : 0; }
int Picture::height() const { return m_p ? pixmap()->height() : 0; }

// Checks only that the resource exists and leaves decoding to pixmap(). Repeated calls with one
// name get copies sharing the same data from the cache, which lasts as long as the process.
Picture LoadPicture(const QString& resource) {
    static QHash<QString, Picture> cache;
    auto it = cache.find(resource);
    if (it != cache.end()) return *it;
    if (!QFile::exists(resource)) Raise(errPathFileAccess, QStringLiteral("File not found: ") + resource);
    auto d = std::make_shared<Picture::Data>();
    d->resource = resource;
    Picture p;
    p.m_p = std::move(d);
    cache.insert(resource, p);
    return p;
}

QColor RGB(int r, int g, int b) { return QColor(r, g, b); }

namespace SystemColor {
QColor ButtonFace() { return QColor(212, 208, 200); }
QColor ButtonText() { return QColor(0, 0, 0); }
QColor WindowText() { return QColor(0, 0, 0); }
QColor Window() { return QColor(255, 255, 255); }
}  // namespace SystemColor

// Sizes come in points and are fixed in pixels at 96 per inch, so the screen's own resolution does
// not change the layout: 8 points give 10.67, rounded to 11 pixels.
QFont toQFont(const Font& f) {
    QFont q(QStringLiteral("Liberation Sans"));
    q.setStyleHint(QFont::SansSerif);
    q.setPixelSize(static_cast<int>(std::lround(f.Size * 96.0 / 72.0)));
    q.setBold(f.Bold);
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

// ---------------------------------------------------------------------------------------
// Window handles.

namespace {
// Counts up and is not wound back, so the handle of a dropped widget is not given to a later one.
// Zero is left to mean no handle.
long g_nextHandle = 0x1000;
std::map<long, Control*> g_handles;

// Rounds to the nearest pixel: 100 units at 15 per pixel are 6.67, so 7.
int px(double units, double perPixel) { return static_cast<int>(std::lround(units / perPixel)); }
}  // namespace

// Gives nullptr for 0, for an unknown handle and for one whose widget was dropped.
Control* controlByHandle(long h) {
    auto it = g_handles.find(h);
    return it == g_handles.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------
// Control.

Control::Control() = default;

// Without this the handle map would keep a pointer to a destroyed control.
Control::~Control() {
    if (m_hwnd) g_handles.erase(m_hwnd);
}

// Binds a new widget to this control, and may be called again when a window is laid out afresh.
// The geometry is in the parent's units. The control must be in the handle map and have its parent
// set before place(), which needs the parent's scale.
void Control::attach(Container& parent, QWidget* w, double left, double top, double width, double height) {
    if (m_widget) dropWidget();
    m_parent = &parent;
    m_widget = w;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    // Both flags start false so that the next call sees the control become available and records
    // the current handler, unless the control was lost within that same handler.
    m_visible = m_enabled = false;
    setAvailability(true, true);
    m_tag.clear();
    m_tooltip.clear();
    m_hwnd = ++g_nextHandle;
    g_handles[m_hwnd] = this;
    parent.addChild(this);
    // Registers with the window itself, however deeply the container is nested.
    if (Form* f = parent.form()) f->registerControl(this);
    w->setParent(parent.clientWidget());
    w->setAttribute(Qt::WA_MouseTracking, true);
    w->setMouseTracking(true);
    place();
    // Raising each new widget makes creation order the stacking order, back to front. The show()
    // is needed because setParent leaves a widget hidden.
    w->raise();
    w->show();
}

// Forgets the widget and its handle but keeps the control object, its position and its handlers.
// With m_parent cleared, the scale falls back to 1.0.
void Control::dropWidget() {
    if (m_hwnd) g_handles.erase(m_hwnd);
    m_hwnd = 0;
    m_widget = nullptr;  // the window that owns it deletes it
    m_parent = nullptr;
}

double Control::unitsPerPixelOwn() const { return m_parent ? m_parent->unitsPerPixel() : 1.0; }

// Position and size are rounded separately. At 15 units per pixel, Left 100 and Width 100 become 7
// and 7, so the right edge is at 14, though 200 units alone would round to 13.
QRect Control::pixelRect() const {
    const double u = m_parent ? m_parent->unitsPerPixel() : 1.0;
    return QRect(px(m_left, u), px(m_top, u), px(m_width, u), px(m_height, u));
}

// Works from the stored units each time, so rounding does not build up over repeated moves.
void Control::place() {
    if (!m_widget) return;
    m_widget->setGeometry(pixelRect());
}

void Control::Left(double v) { m_left = v; place(); }
void Control::Top(double v) { m_top = v; place(); }
void Control::Width(double v) { m_width = v; place(); }
void Control::Height(double v) { m_height = v; place(); }
void Control::Move(double left, double top) { m_left = left; m_top = top; place(); }
void Control::Move(double left, double top, double width, double height) {
    m_left = left; m_top = top; m_width = width; m_height = height; place();
}

// Keeps track of which handler made the control usable, meaning both visible and enabled. If
// handler 7 disables and enables it again, m_lostAt is 7 and m_availableSince keeps its older
// value; if handler 8 enables it, m_availableSince becomes 8.
void Control::setAvailability(bool visible, bool enabled) {
    const bool was = m_visible && m_enabled;
    const bool now = visible && enabled;
    // Taken away and given back by one handler, it was there when that handler began.
    if (was && !now) m_lostAt = handlerSerial();
    else if (!was && now && m_lostAt != handlerSerial()) m_availableSince = handlerSerial();
    m_visible = visible;
    m_enabled = enabled;
}

void Control::Visible(bool v) {
    setAvailability(v, m_enabled);
    if (m_widget) m_widget->setVisible(v);
}

void Control::Enabled(bool v) {
    setAvailability(m_visible, v);
    if (m_widget) m_widget->setEnabled(v);
}

void Control::ToolTipText(const QString& v) {
    m_tooltip = v;
    if (m_widget) m_widget->setToolTip(v);
}

void Control::Refresh() {
    if (m_widget && m_widget->isVisible()) {
        // The moved-away area belongs to the container: paint it too, then the control.
        if (QWidget* p = m_widget->parentWidget()) p->repaint();
        else m_widget->repaint();
    }
}

// Focus is refused with errInvalidCall when the control has no widget, is hidden or disabled, or
// stands in a window that is not showing.
void Control::SetFocus() {
    if (!m_widget || !m_visible || !m_enabled) Raise(errInvalidCall);
    if (QWidget* top = m_widget->window()) {
        if (!top->isVisible()) Raise(errInvalidCall);
    }
    m_widget->setFocus(Qt::OtherFocusReason);
}

// Turns a Qt mouse event into handler arguments: kind 0 is a press, 1 a move, anything else a
// release. The position arrives in widget pixels and is passed on in the container's units.
void Control::fireMouse(int kind, Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m, QPointF p) {
    const double u = unitsPerPixelOwn();
    int button = 0;
    // A move reports all buttons held, a press or release only the one that changed. Moving with
    // left and right held gives 1 + 2 = 3.
    const Qt::MouseButtons which = kind == 1 ? bs : Qt::MouseButtons(b);
    if (which & Qt::LeftButton) button |= 1;
    if (which & Qt::RightButton) button |= 2;
    if (which & Qt::MiddleButton) button |= 4;
    int shift = 0;
    if (m & Qt::ShiftModifier) shift |= 1;
    if (m & Qt::ControlModifier) shift |= 2;
    if (m & Qt::AltModifier) shift |= 4;
    const float X = static_cast<float>(p.x() * u);
    const float Y = static_cast<float>(p.y() * u);
    auto& h = kind == 0 ? MouseDown : kind == 1 ? MouseMove : MouseUp;
    if (h) dispatch([&] { h(button, shift, X, Y); });
}

// Click is tested first to avoid an empty dispatch, and again at the moment of the call in case
// the handler has gone by then.
void Control::fireClick() {
    if (Click) dispatch([this] {
        if (Click) Click();
    });
}

// ---------------------------------------------------------------------------------------
// PictureBox.

void PictureBox::Create(Container& parent, double left, double top, double width, double height, ScaleMode scale) {
    // The children of an earlier layout are cleared before the box gets its new widget and scale.
    clearChildren();
    m_scale = scale;
    m_picture = forms::Picture();
    m_back = SystemColor::ButtonFace();
    m_autoSize = false;
    auto* w = new ClientWidget(this);
    w->back = m_back;
    attach(parent, w, left, top, width, height);
}

// Climbs through the containers until a Form returns itself; nullptr if a box on the way is not
// attached.
Form* PictureBox::form() { return m_parent ? m_parent->form() : nullptr; }

void PictureBox::dropWidget() {
    // Children go first, while this box still has its widget and parent.
    clearChildren();
    Control::dropWidget();
}

void PictureBox::Picture(const forms::Picture& p) {
    m_picture = p;
    // The size is stored in the parent's units so that place() gets the pixels back: a picture 40
    // pixels wide at 15 units per pixel sets a width of 600. A null picture leaves the size alone.
    if (m_autoSize && !p.isNull()) {
        const double u = m_parent ? m_parent->unitsPerPixel() : 1.0;
        m_width = p.width() * u;
        m_height = p.height() * u;
        place();
    }
    if (auto* w = static_cast<ClientWidget*>(m_widget.data())) {
        w->picture = p;
        w->update();
    }
}

void PictureBox::BackColor(const QColor& c) {
    m_back = c;
    if (auto* w = static_cast<ClientWidget*>(m_widget.data())) {
        w->back = c;
        w->update();
    }
}

// Rounds to whole pixels in the parent's scale before converting to the box's own. A width of 1000
// at 15 units per pixel is 67 pixels, which reads as 67 in a pixel scale and 1005 in a scale of
// 15.
double PictureBox::ScaleWidth() const {
    const double parentU = m_parent ? m_parent->unitsPerPixel() : 1.0;
    return px(m_width, parentU) * unitsPerPixel();
}

double PictureBox::ScaleHeight() const {
    const double parentU = m_parent ? m_parent->unitsPerPixel() : 1.0;
    return px(m_height, parentU) * unitsPerPixel();
}

// ---------------------------------------------------------------------------------------
// Image.

void Image::Create(Container& parent, double left, double top, double width, double height) {
    m_picture = forms::Picture();
    auto* w = new PaintWidget(this);
    // Reads m_picture at each paint, so changing the picture needs only an update. It is drawn
    // unscaled from the top left corner, and the first paint may be what decodes it.
    w->painter = [this](QPainter& p, const QRect&) {
        if (const QPixmap* pm = m_picture.pixmap()) p.drawPixmap(0, 0, *pm);
    };
    attach(parent, w, left, top, width, height);
}

void Image::Picture(const forms::Picture& p) {
    m_picture = p;
    if (m_widget) m_widget->update();
}

// ---------------------------------------------------------------------------------------
// Label.

void Label::Create(Container& parent, double left, double top, double width, double height) {
    m_caption.clear();
    m_fore = SystemColor::ButtonText();
    m_back = SystemColor::ButtonFace();
    m_transparent = false;
    m_border = false;
    m_align = Align::Left;
    m_font = Font();
    auto* w = new PaintWidget(this);
    w->painter = [this](QPainter& p, const QRect& r) { paint(p, r); };
    attach(parent, w, left, top, width, height);
    w->setFont(toQFont(m_font));
}

// Draws from the control's fields rather than the widget's state, which is why each setter below
// asks for an update. A transparent label skips the fill and lets what lies behind show through.
void Label::paint(QPainter& p, const QRect& r) {
    if (!m_transparent) p.fillRect(r, m_back);
    QRect text = r;
    if (m_border) {
        p.setPen(QColor(0, 0, 0));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // drawn one smaller. The text then keeps inside: a 100 by 20 label leaves it 98 by 18.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        text = r.adjusted(1, 1, -1, -1);
    }
    p.setPen(m_enabled ? m_fore : QColor(128, 128, 128));
    p.setFont(toQFont(m_font));
    int flags = Qt::TextWordWrap | Qt::AlignTop;
    flags |= m_align == Align::Left ? Qt::AlignLeft : m_align == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
    p.setClipRect(text);
    p.drawText(text, flags, m_caption);
}

void Label::Caption(const QString& s) { m_caption = s; if (m_widget) m_widget->update(); }
void Label::ForeColor(const QColor& c) { m_fore = c; if (m_widget) m_widget->update(); }
void Label::BackColor(const QColor& c) { m_back = c; if (m_widget) m_widget->update(); }
void Label::Transparent(bool v) { m_transparent = v; if (m_widget) m_widget->update(); }
void Label::Alignment(Align a) { m_align = a; if (m_widget) m_widget->update(); }
void Label::FixedBorder(bool v) { m_border = v; if (m_widget) m_widget->update(); }
void Label::SetFont(const Font& f) {
    m_font = f;
    if (m_widget) { m_widget->setFont(toQFont(f)); m_widget->update(); }
}

// ---------------------------------------------------------------------------------------
// CommandButton.

void CommandButton::Create(Container& parent, double left, double top, double width, double height, bool graphical) {
    m_caption.clear();
    m_back = SystemColor::ButtonFace();
    m_graphical = graphical;
    auto* w = new ButtonWidget(this, false);
    w->face = m_back;
    w->setFont(toQFont(Font()));
    // The widget is the connection's context, so the connection ends with it.
    QObject::connect(w, &QAbstractButton::clicked, w, [this] { fireClick(); });
    attach(parent, w, left, top, width, height);
}

void CommandButton::Caption(const QString& s) {
    m_caption = s;
    if (auto* w = static_cast<ButtonWidget*>(m_widget.data())) { w->setText(s); w->update(); }
}

void CommandButton::BackColor(const QColor& c) {
    m_back = c;
    if (auto* w = static_cast<ButtonWidget*>(m_widget.data())) {
        // Only a graphical button shows the colour; on the others it is merely remembered.
        if (m_graphical) w->face = c;
        w->update();
    }
}

void CommandButton::SetFont(const Font& f) {
    if (m_widget) m_widget->setFont(toQFont(f));
}

// ---------------------------------------------------------------------------------------
// OptionButton.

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

// Selects this button and clears the stored value of the other option buttons in the same
// container, without a Click for them. Qt's auto-exclusion unchecks their widgets. The state is
// settled before fireClick, so the handler reads the new selection.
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
    if (fire) fireClick();
}

void OptionButton::Value(bool v) {
    if (v) {
        // Selecting by code fires Click as a user's choice would, even if the button was already
        // selected, but not while the window is being laid out.
        const bool layout = m_parent && m_parent->form() && m_parent->form()->layingOut();
        choose(!layout);
    } else {
        m_value = false;
        if (auto* w = static_cast<QAbstractButton*>(m_widget.data())) {
            QSignalBlocker b(w);
            // Qt will not uncheck the selected button of an auto-exclusive group, so exclusion is
            // lifted for the moment. This can leave the group with nothing selected, and no Click
            // is fired.
            w->setAutoExclusive(false);
            w->setChecked(false);
            w->setAutoExclusive(true);
        }
    }
}

void OptionButton::BackColor(const QColor& c) {
    m_back = c;
    if (auto* w = static_cast<ButtonWidget*>(m_widget.data())) { w->face = c; w->update(); }
}

// ---------------------------------------------------------------------------------------
// CheckBox.

void CheckBox::Create(Container& parent, double left, double top, double width, double height) {
    m_value = 0;
    auto* w = new CheckWidget(this);
    QObject::connect(w, &QAbstractButton::clicked, w, [this, w] {
        // Copied before the Click so that the handler reads the new state.
        m_value = w->isChecked() ? 1 : 0;
        fireClick();
    });
    attach(parent, w, left, top, width, height);
}

void CheckBox::Value(short v) {
    // Only 0 and 1 are accepted; anything else goes to Raise before the state is touched.
    if (v != 0 && v != 1) Raise(errInvalidCall);
    const bool changed = v != m_value;
    m_value = v;
    if (auto* w = static_cast<QAbstractButton*>(m_widget.data())) {
        QSignalBlocker b(w);
        w->setChecked(v == 1);
    }
    const bool layout = m_parent && m_parent->form() && m_parent->form()->layingOut();
    // Code that sets the value fires Click only on a real change, so setting 1 on a checked box is
    // silent. The handler is called directly, not through dispatch.
    if (changed && !layout && Click) Click();
}

void CheckBox::Caption(const QString& s) {
    if (auto* w = static_cast<QAbstractButton*>(m_widget.data())) w->setText(s);
}

// ---------------------------------------------------------------------------------------
// TextBox.

void TextBox::Create(Container& parent, double left, double top, double width, double height, bool multiLine, bool border) {
    m_multi = multiLine;
    m_maxLength = 0;
    QWidget* w;
    if (multiLine) {
        auto* e = new QPlainTextEdit();
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
        e->document()->setDocumentMargin(1);
        e->setTabChangesFocus(true);  // Tab moves on through the tab order, as in every box
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] {
            if (Change) dispatch(Change);
        });
        w = e;
    } else {
        auto* e = new LineWidget(border);
        // textEdited reports typing only, not setText. The multi-line editor's textChanged reports
        // both, which is why Text() has to block signals.
        QObject::connect(e, &QLineEdit::textEdited, e, [this] {
            if (Change) dispatch(Change);
        });
        w = e;
    }
    w->setFont(toQFont(Font()));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 255));
    pal.setColor(QPalette::Text, QColor(0, 0, 0));
    // Must follow the general Text colour, which sets all states, the disabled one included.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    w->setPalette(pal);
    attach(parent, w, left, top, width, height);
}

QString TextBox::Text() const {
    if (auto* e = qobject_cast<QLineEdit*>(m_widget.data())) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(m_widget.data())) {
        QString t = e->toPlainText();
        // Callers see CR LF line ends while the editor holds plain LF, so a two-line "a", "b" has
        // four characters here. Text(s) converts the other way.
        t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        return t;
    }
    return QString();
}

void TextBox::Text(const QString& s) {
    // The limit cuts single-line text only: with a limit of 3, "abcde" becomes "abc".
    QString t = m_maxLength > 0 && !m_multi ? s.left(m_maxLength) : s;
    if (auto* e = qobject_cast<QLineEdit*>(m_widget.data())) {
        // Setting a single-line box to the text it already holds fires no Change. A multi-line box
        // has no such test and fires each time.
        if (e->text() == t) return;
        QSignalBlocker b(e);
        e->setText(t);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(m_widget.data())) {
        QSignalBlocker b(e);
        QString plain = t;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        e->setPlainText(plain);
    } else {
        return;
    }
    const bool layout = m_parent && m_parent->form() && m_parent->form()->layingOut();
    if (!layout && Change) Change();
}

// Zero or less means no limit, for which the line editor gets 32767, Qt's own default. A
// multi-line box just stores the number.
void TextBox::MaxLength(int n) {
    m_maxLength = n;
    if (auto* e = qobject_cast<QLineEdit*>(m_widget.data())) e->setMaxLength(n > 0 ? n : 32767);
}

void TextBox::BackColor(const QColor& c) {
    if (!m_widget) return;
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Base, c);
    m_widget->setPalette(pal);
}

void TextBox::SetFont(const Font& f) {
    if (m_widget) m_widget->setFont(toQFont(f));
}

// ---------------------------------------------------------------------------------------
// Shape and Line: drawn only, never take the mouse.

void Shape::Create(Container& parent, double left, double top, double width, double height) {
    m_back = QColor(Qt::white);
    m_border = SystemColor::WindowText();
    auto* w = new PaintWidget(this);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->painter = [this](QPainter& p, const QRect& r) {
        // Draws the largest circle that fits, centred: in 30 by 20 the diameter is 20 and the left
        // edge is at 5. The half-pixel inset keeps the outline inside the widget.
        const int d = std::min(r.width(), r.height());
        QRectF c(r.x() + (r.width() - d) / 2.0, r.y() + (r.height() - d) / 2.0, d, d);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(m_back);
        p.setPen(QPen(m_border, 1));
        p.drawEllipse(c.adjusted(0.5, 0.5, -0.5, -0.5));
    };
    attach(parent, w, left, top, width, height);
}

void Shape::BackColor(const QColor& c) { m_back = c; if (m_widget) m_widget->update(); }
void Shape::BorderColor(const QColor& c) { m_border = c; if (m_widget) m_widget->update(); }

void Line::Create(Container& parent, double x1, double y1, double x2, double y2) {
    m_x1 = x1; m_y1 = y1; m_x2 = x2; m_y2 = y2;
    m_color = SystemColor::WindowText();
    auto* w = new PaintWidget(this);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    const double u = parent.unitsPerPixel();
    w->painter = [this, u](QPainter& p, const QRect&) {
        // Each end is rounded to a pixel first and then made relative to the widget's corner, as
        // pixelRect() rounds it. The line therefore moves with the widget.
        const QPoint origin(px(std::min(m_x1, m_x2), u), px(std::min(m_y1, m_y2), u));
        p.setPen(QPen(m_color, 1));
        p.drawLine(QPoint(px(m_x1, u), px(m_y1, u)) - origin, QPoint(px(m_x2, u), px(m_y2, u)) - origin);
    };
    const double l = std::min(x1, x2), t = std::min(y1, y2);
    // One extra pixel each way, since a level or upright line would otherwise have no height or
    // width. At 15 units per pixel, a level line from 0 to 150 gets 11 by 1 pixels.
    attach(parent, w, l, t, std::abs(x2 - x1) + u, std::abs(y2 - y1) + u);
}

void Line::BorderColor(const QColor& c) { m_color = c; if (m_widget) m_widget->update(); }

}  // namespace forms
