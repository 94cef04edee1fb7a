// Test fixtures: a fresh program per test with the system double installed, and clicks and
// pointer moves sent through Qt's own dispatch.
#pragma once

#include "forms/forms.h"
#include "forms/test_system.h"
#include "forms/testing.h"

#include <QPoint>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testing_support {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A run directory of this test's own, empty until the test writes into it.
    QString dir() const { return m_dir.path(); }
    void writeFile(const QString& name, const QByteArray& bytes);
    // Copies the real run directory's pzn.dat (the board's places) into this test's directory.
    void useRealPositions();
    // Starts the program as its main() does: Main opens the new-game window.
    void startProgram();
    // The program started on the real board and "Starta" clicked: the main window is up for
    // player 1's first roll, with nothing recorded yet.
    void showMainWindow();
    forms::TestSystem sys;

private:
    QTemporaryDir m_dir;
};

// Clicks, presses and moves at a point of a widget, through its window as the platform would.
void click(QWidget* w, QPoint at = QPoint(-1, -1), Qt::MouseButton b = Qt::LeftButton);
void click(forms::Control& c);
void press(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton);
void release(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton);
void moveTo(QWidget* w, QPoint at);
// A click on the control made now, as during a sleep's hook, and read once the event loop
// turns: as input made while a handler blocks is read after it.
void clickMadeNow(QWidget* w, QPoint at = QPoint(-1, -1));
void clickMadeNow(forms::Control& c);
// A key (Return or Space) typed now at the window of `inWindow`, read once the event loop
// turns; and one typed and read now.
void keyMadeNow(QWidget* inWindow, Qt::Key k);
void typeKey(QWidget* inWindow, Qt::Key k);
// Lets queued events (activation, repaints) through.
void settle();

// Runs `f` once the event loop turns: from inside a modal wait opened meanwhile, or after
// the handler that is running now has returned, as input that arrives during it would be.
void later(std::function<void()> f);

// Runs `action` from inside whatever modal wait or pop-up is open once `ready` holds. When
// it never does, or the action fails, the program is ended so that no wait is left open.
void when(std::function<bool()> ready, std::function<void()> action, int tries = 500);

}  // namespace testing_support
