// What the window manager is told and asked about a top-level window. Only an X11 display
// has a window manager to ask; elsewhere every call here does nothing. Internal to the forms
// runtime.
#pragma once

#include "forms/form.h"

#include <QMargins>
#include <QPoint>

#include <functional>
#include <optional>

class QWidget;

namespace forms::wm {

// Writes the frame style's hints on the native window (created here if need be); called
// before every map, as the toolkit writes its own reading of the window flags at creation.
void applyHints(QWidget* top, FrameStyle style);

// Whether a window manager runs on the display.
bool managed();

// The frame the window manager will put around the window, asked before it is mapped so that
// the whole window can be placed; none with no window manager or one that does not answer.
QMargins frameExtents(QWidget* top, FrameStyle style);

// The frame the window manager has set on the window (_NET_FRAME_EXTENTS), if it has.
std::optional<QMargins> extents(QWidget* top);

// Where the window's client area stands on the screen, as the display reports it now.
std::optional<QPoint> clientOnScreen(QWidget* top);

// Whether the window is mapped on the screen, inside its frame where the manager draws one.
bool framed(QWidget* top);

// Asks for the client area at `at` on the screen.
void moveClient(QWidget* top, QPoint at);

// Calls `onChange` with the top-level window that was mapped, moved or given frame extents.
void watchFrames(std::function<void(QWidget* top)> onChange);

// Calls `onPress` with the top-level window under every button press the display reports,
// before the toolkit drops presses on windows that a modal window blocks.
void watchPresses(std::function<void(QWidget* top)> onPress);

}  // namespace forms::wm
