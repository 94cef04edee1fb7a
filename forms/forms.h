// The forms runtime as the game's windows see it: windows and controls in the shape the
// windows are written in.
#pragma once

#include "forms/check_box.h"
#include "forms/command_button.h"
#include "forms/control.h"
#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/graphics.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/line.h"
#include "forms/menu.h"
#include "forms/option_button.h"
#include "forms/picture_box.h"
#include "forms/runtime.h"
#include "forms/shape.h"
#include "forms/text_box.h"
