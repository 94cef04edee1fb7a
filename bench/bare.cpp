// The reference for start-up time and memory: the least a Qt Widgets program does to show a
// window of the new-game window's size with one line of text in it.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Purvane"));
    window.setFixedSize(188, 305);
    QLabel label(QStringLiteral("Purvane"), &window);
    label.move(20, 20);
    window.show();
    return app.exec();
}
