#include "support.h"

#include "state/module1.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWindow>

namespace testing_support {

void ProgramTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    forms::resetForTests();
    Module1::resetState();
    sys.cwd = m_dir.path().toStdString();
    forms::setSystem(&sys);
}

void ProgramTest::TearDown() {
    forms::resetForTests();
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

namespace {
QWindow* windowOf(QWidget* w, QPoint& at) {
    if (at == QPoint(-1, -1)) at = w->rect().center();
    QWidget* top = w->window();
    at = w->mapTo(top, at);
    return top->windowHandle();
}
}  // namespace

void click(QWidget* w, QPoint at, Qt::MouseButton b) {
    QWindow* win = windowOf(w, at);
    QTest::mouseClick(win, b, Qt::NoModifier, at);
}

void click(forms::Control& c) {
    ASSERT_NE(c.widget(), nullptr);
    click(c.widget());
}

void press(QWidget* w, QPoint at, Qt::MouseButton b) {
    QWindow* win = windowOf(w, at);
    QTest::mousePress(win, b, Qt::NoModifier, at);
}

void release(QWidget* w, QPoint at, Qt::MouseButton b) {
    QWindow* win = windowOf(w, at);
    QTest::mouseRelease(win, b, Qt::NoModifier, at);
}

void moveTo(QWidget* w, QPoint at) {
    QWindow* win = windowOf(w, at);
    QTest::mouseMove(win, at);
}

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace testing_support
