#include "support.h"

#include "program/program.h"
#include "state/module1.h"
#include "windows/startfrm.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace testing_support {

void ProgramTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    forms::freshRuntime();
    Module1::resetState();
    sys.cwd = m_dir.path().toStdString();
    forms::setSystem(&sys);
    Module1::connectWindows();
}

void ProgramTest::TearDown() {
    forms::freshRuntime();
    Module1::resetState();
    forms::setSystem(nullptr);
    settle();
}

void ProgramTest::writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(m_dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void ProgramTest::useRealPositions() {
    QFile src(QStringLiteral(PURVANE_RUN_DIR "/pzn.dat"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("pzn.dat"), src.readAll());
}

void ProgramTest::startProgram() {
    forms::dispatch(Module1::Main);
    settle();
}

void ProgramTest::showMainWindow() {
    useRealPositions();
    startProgram();
    click(Startfrm->Starta);
    settle();
    sys.clearRecords();
}

namespace {
QObject& timerContext() {
    static QObject ctx;
    return ctx;
}

void giveUp() {
    if (QMenu* m = forms::openPopup()) m->close();
    forms::dispatch([] { forms::End(); });
}

// An action stands for input that arrives at a turn of the event loop. What it calls
// directly runs under the handler guard; the handlers that its clicks and closes set off run
// each under a guard of its own, as those of real input do, so that an End or an error in
// one of them never unwinds through Qt's delivery of the event.
void runAction(const std::function<void()>& f) {
    forms::dispatch([&f] {
        struct Turn {
            Turn() { forms::pushLoop(nullptr); }
            ~Turn() { forms::popLoop(nullptr); }
        } turn;
        f();
    });
}
}  // namespace

void later(std::function<void()> f) {
    QTimer::singleShot(0, &timerContext(), [f] { runAction(f); });
}

void when(std::function<bool()> ready, std::function<void()> action, int tries) {
    QTimer::singleShot(tries == 500 ? 0 : 2, &timerContext(), [=] {
        if (ready()) {
            runAction(action);
            if (::testing::Test::HasFailure()) giveUp();
        } else if (tries > 0) {
            when(ready, action, tries - 1);
        } else {
            ADD_FAILURE() << "the awaited window never opened";
            giveUp();
        }
    });
}

namespace {
QWindow* windowOf(QWidget* w, QPoint& at) {
    if (at == QPoint(-1, -1)) at = w->rect().center();
    QWidget* top = w->window();
    at = w->mapTo(top, at);
    return top->windowHandle();
}

forms::TestSystem* fake() { return dynamic_cast<forms::TestSystem*>(&forms::sys()); }

// Test input is stamped on one clock, that of the system double, which its sleeps advance:
// the input of a test is made now unless it says when.
struct Now {
    Now() { sync(); }
    ~Now() { sync(); }
    static void sync() {
        if (forms::TestSystem* f = fake()) {
            const long long t = std::max<long long>(QTest::lastMouseTimestamp, f->inputTime);
            QTest::lastMouseTimestamp = static_cast<int>(t);
            f->inputTime = static_cast<std::uint32_t>(t);
        }
    }
};
}  // namespace

void click(QWidget* w, QPoint at, Qt::MouseButton b) {
    QWindow* win = windowOf(w, at);
    Now now;
    QTest::mouseClick(win, b, Qt::NoModifier, at);
}

void clickMadeNow(QWidget* widget, QPoint at) {
    ASSERT_NE(fake(), nullptr);
    ASSERT_NE(widget, nullptr);
    // Where the control is now in its window: it may have moved by the time the click is read.
    if (at == QPoint(-1, -1)) at = widget->rect().center();
    QPointer<QWidget> top = widget->window();
    at = widget->mapTo(top, at);
    const std::uint32_t made = fake()->inputTime;
    later([top, at, made] {
        ASSERT_TRUE(top);
        QWindow* win = top->windowHandle();
        ASSERT_TRUE(win);
        const int latest = std::max<long long>(QTest::lastMouseTimestamp, fake()->inputTime);
        QTest::lastMouseTimestamp = static_cast<int>(made) - 1;  // the press is stamped one ms on
        QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, at);
        QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, latest);
    });
}

namespace {
void sendKey(QWindow* win, Qt::Key k, std::uint32_t at) {
    const QString text = k == Qt::Key_Space    ? QStringLiteral(" ")
                         : k == Qt::Key_Return ? QStringLiteral("\r")
                                               : QString();
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, k, Qt::NoModifier, text);
        e.setTimestamp(at);
        QCoreApplication::sendEvent(win, &e);
    }
}
}  // namespace

void keyMadeNow(QWidget* inWindow, Qt::Key k) {
    ASSERT_NE(fake(), nullptr);
    QPointer<QWindow> win = inWindow->window()->windowHandle();
    const std::uint32_t made = fake()->inputTime;
    later([win, k, made] {
        ASSERT_TRUE(win);
        sendKey(win, k, made);
    });
}

void typeKey(QWidget* inWindow, Qt::Key k) {
    ASSERT_NE(fake(), nullptr);
    sendKey(inWindow->window()->windowHandle(), k, ++fake()->inputTime);
}

void clickMadeNow(forms::Control& c) { clickMadeNow(c.widget()); }

void click(forms::Control& c) {
    ASSERT_NE(c.widget(), nullptr);
    click(c.widget());
}

void press(QWidget* w, QPoint at, Qt::MouseButton b) {
    QWindow* win = windowOf(w, at);
    Now now;
    QTest::mousePress(win, b, Qt::NoModifier, at);
}

void release(QWidget* w, QPoint at, Qt::MouseButton b) {
    QWindow* win = windowOf(w, at);
    Now now;
    QTest::mouseRelease(win, b, Qt::NoModifier, at);
}

void moveTo(QWidget* w, QPoint at) {
    QWindow* win = windowOf(w, at);
    Now now;
    QTest::mouseMove(win, at);
}

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace testing_support
