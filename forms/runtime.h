// The ground the game stands on: the values and the system seam beneath it, End, and the
// event loop's side of errors and input.
#pragma once

#include "forms/system.h"
#include "forms/values.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

class QEventLoop;

namespace forms {

// Thrown by End to unwind out of the handler that called it; the runtime catches it at the
// event loop and nothing else ever should.
struct EndProgram {};

// The real system, on the window system and the sound player; the program's start installs it.
std::unique_ptr<System> makeRealSystem();

[[noreturn]] void End();

// ---------------------------------------------------------------------------------------
// The event loop's side of errors and End.

// Runs an event handler. A run-time error that reaches it shows the message box and ends
// the program with a non-zero status; End unwinds to here. After the end no handler runs.
void dispatch(const std::function<void()>& handler);
// Called after a nested event loop returns: if the program ended meanwhile, goes on
// unwinding the handler that opened the loop.
void resumeAfterNestedLoop();

// Input made while a handler blocks is read only after it. The runtime numbers the handlers
// as they start; the running handler's number stamps a control that becomes available or
// moves.
std::uint64_t handlerSerial();
// The running handler is about to block (a sleep): input made meanwhile is late input, for
// the focus the user sees now.
void noteBlocking();

// Registers an event loop that must stop when the program ends.
void pushLoop(QEventLoop* loop);
void popLoop(QEventLoop* loop);

// The program's start: runs Main inside the handler guard, then the event loop.
int Run(const std::function<void()>& Main);

const char* ProgramName();

}  // namespace forms
