#include "forms/wm.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace forms::wm {

namespace {
// The Motif hints' function, decoration and field bits.
enum : unsigned { kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncClose = 32 };
enum : unsigned { kDecorBorder = 2, kDecorTitle = 8 };
enum : unsigned { kHintsFunctions = 1, kHintsDecorations = 2 };

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    static std::map<std::string, xcb_atom_t> known;
    auto it = known.find(name);
    if (it != known.end()) return it->second;
    xcb_atom_t a = XCB_ATOM_NONE;
    if (auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr)) {
        a = r->atom;
        std::free(r);
    }
    return known[name] = a;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The 32-bit items of a window's property, empty if it has none.
std::vector<uint32_t> property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
    std::vector<uint32_t> items;
    if (auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1024), nullptr)) {
        if (r->format == 32) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
            items.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    return items;
}

// A running window manager that says it answers a frame-extents request.
bool answersExtentsRequest(xcb_connection_t* c) {
    const xcb_window_t root = rootOf(c);
    if (property(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty()) return false;
    const xcb_atom_t wanted = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    for (uint32_t a : property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM))
        if (a == wanted) return true;
    return false;
}

// The toolkit reads the pointer through the input extension, whose button press names the
// window at byte 24 of the event (XI_ButtonPress, event type 4). A window's map, move and
// frame-extents change are the events that can show it placed otherwise than asked.
class Watcher : public QAbstractNativeEventFilter {
public:
    std::function<void(QWidget*)> onPress, onFrame;
    uint8_t inputOpcode = 0;
    xcb_atom_t extentsAtom = XCB_ATOM_NONE;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const uint8_t*>(message);
        const uint8_t kind = e[0] & 0x7f;
        xcb_window_t w = 0;
        if (kind == XCB_MAP_NOTIFY || kind == XCB_CONFIGURE_NOTIFY) {
            // Both name the window itself at byte 8, after the event window at byte 4.
            std::memcpy(&w, e + 8, 4);
            report(onFrame, w);
        } else if (kind == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->atom == extentsAtom) report(onFrame, p->window);
        } else if (kind == XCB_BUTTON_PRESS) {
            report(onPress, reinterpret_cast<const xcb_button_press_event_t*>(e)->event);
        } else if (kind == XCB_GE_GENERIC && inputOpcode && e[1] == inputOpcode) {
            uint16_t evtype;
            std::memcpy(&evtype, e + 8, 2);
            if (evtype != 4) return false;
            std::memcpy(&w, e + 24, 4);
            report(onPress, w);
        }
        return false;
    }

private:
    static void report(const std::function<void(QWidget*)>& to, xcb_window_t w) {
        if (!to) return;
        if (QWidget* top = QWidget::find(w); top && top->isWindow()) to(top);
    }
};

Watcher* watcher() {
    static Watcher* filter = nullptr;
    xcb_connection_t* c = connection();
    if (!filter && c) {
        filter = new Watcher();
        filter->extentsAtom = atom(c, "_NET_FRAME_EXTENTS");
        const char* name = "XInputExtension";
        if (auto* r = xcb_query_extension_reply(c, xcb_query_extension(c, std::strlen(name), name), nullptr)) {
            if (r->present) filter->inputOpcode = r->major_opcode;
            std::free(r);
        }
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
    return filter;
}

std::optional<QMargins> extentsOf(xcb_connection_t* c, xcb_window_t w) {
    const std::vector<uint32_t> v = property(c, w, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (v.size() != 4) return std::nullopt;
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// The frame a window manager may offer: what the user may do (Motif functions) and what it
// draws (Motif decorations), as separate bit sets.
struct MotifHints {
    unsigned functions;
    unsigned decorations;
};

MotifHints hintsFor(FrameStyle style) {
    switch (style) {
    case FrameStyle::FixedDialog:
        // No box at all, yet the window's own minimise button must be able to iconify it, and
        // a close from the desktop (Alt+F4, a task bar) reaches it, as on the platform.
        return {kFuncMove | kFuncMinimize | kFuncClose, kDecorBorder | kDecorTitle};
    case FrameStyle::FixedToolWindow: return {kFuncMove | kFuncClose, kDecorBorder | kDecorTitle};
    case FrameStyle::FixedNoTitle: return {kFuncMove | kFuncClose, 0};
    case FrameStyle::SizableNoTitle:
        // Its border is its own and resizes it by itself: a manager that may resize a window
        // offers to maximise it too.
        return {kFuncMove | kFuncClose, 0};
    }
    return {kFuncMove, kDecorBorder | kDecorTitle};
}
}  // namespace

void applyHints(QWidget* top, FrameStyle style) {
    xcb_connection_t* c = connection();
    if (!c) return;
    const MotifHints h = hintsFor(style);
    const uint32_t value[5] = {kHintsFunctions | kHintsDecorations, h.functions, h.decorations, 0, 0};
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(top->winId()), motif, motif, 32, 5, value);
    xcb_flush(c);
}

bool managed() {
    xcb_connection_t* c = connection();
    return c && !property(c, rootOf(c), atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
}

std::optional<QMargins> extents(QWidget* top) {
    xcb_connection_t* c = connection();
    if (!c || !top->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    return extentsOf(c, static_cast<xcb_window_t>(top->winId()));
}

QMargins frameExtents(QWidget* top, FrameStyle style) {
    // Undecorated, the window has no frame, though a manager may answer for its default one.
    xcb_connection_t* c = connection();
    if (!c || !hintsFor(style).decorations) return {};
    const auto w = static_cast<xcb_window_t>(top->winId());
    if (auto known = extentsOf(c, w)) return *known;
    if (!answersExtentsRequest(c)) return {};
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = w;
    ask.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    // Only a first guess: a later answer, or the extents set once the window is framed,
    // move it again (watchFrames).
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) {
        if (auto v = extentsOf(c, w)) return *v;
        QThread::msleep(2);
    }
    return {};
}

std::optional<QPoint> clientOnScreen(QWidget* top) {
    xcb_connection_t* c = connection();
    if (!c || !top->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    std::optional<QPoint> at;
    const auto w = static_cast<xcb_window_t>(top->winId());
    if (auto* r = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, rootOf(c), 0, 0), nullptr)) {
        at = QPoint(r->dst_x, r->dst_y);
        std::free(r);
    }
    return at;
}

bool framed(QWidget* top) {
    xcb_connection_t* c = connection();
    if (!c || !top->testAttribute(Qt::WA_WState_Created)) return false;
    bool viewable = false;
    const auto w = static_cast<xcb_window_t>(top->winId());
    if (auto* r = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr)) {
        viewable = r->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(r);
    }
    return viewable;
}

void moveClient(QWidget* top, QPoint at) {
    xcb_connection_t* c = connection();
    if (!c) return;
    // The toolkit asks for static gravity: a move names the client area's own place.
    const uint32_t xy[2] = {uint32_t(at.x()), uint32_t(at.y())};
    xcb_configure_window(c, static_cast<xcb_window_t>(top->winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
    xcb_flush(c);
}

void watchFrames(std::function<void(QWidget*)> onChange) {
    if (Watcher* w = watcher()) w->onFrame = std::move(onChange);
}

void watchPresses(std::function<void(QWidget*)> onPress) {
    if (Watcher* w = watcher()) w->onPress = std::move(onPress);
}

}  // namespace forms::wm
