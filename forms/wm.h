// What the window manager is told and asked about a top-level window. Only an X11 display
// has a window manager to ask; elsewhere every call here does nothing. Internal to the forms
// runtime.
#pragma once

#include "forms/form.h"

#include <QMargins>

#include <functional>

class QWidget;

namespace forms::wm {

// Writes the frame style's hints on the native window (created here if need be); called
// before every map, as the toolkit writes its own reading of the window flags at creation.
void applyHints(QWidget* top, FrameStyle style);

// The frame the window manager will put around the window, asked before it is mapped so that
// the whole window can be placed; none with no window manager or one that does not answer.
QMargins frameExtents(QWidget* top, FrameStyle style);

// Calls `onPress` with the top-level window under every button press the display reports,
// before the toolkit drops presses on windows that a modal window blocks.
void watchPresses(std::function<void(QWidget* top)> onPress);

}  // namespace forms::wm
