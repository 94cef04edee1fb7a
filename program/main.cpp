#include "forms/runtime.h"
#include "program/program.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(assets);
    Module1::connectWindows();
    return forms::Run(Module1::Main);
}
