/*
 * Resets or reads the one runtime state that rt() returns.
 */
#include "forms/testing.h"

#include "forms/internal.h"

namespace forms {

void freshRuntime() { rt() = RuntimeState(); }

QMenu* openPopup() { return rt().popup; }

}  // namespace forms
