// For tests alone (the forms_testing library): a fresh runtime, and the pop-up open now.
#pragma once

class QMenu;

namespace forms {

// Drops every window and all that the runtime kept: as the program is at its start. The
// installed system stays.
void freshRuntime();
// The pop-up menu currently open, if any.
QMenu* openPopup();

}  // namespace forms
