#include "forms/runtime.h"
#include "state/module1.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(assets);
    return forms::Run(Module1::Main);
}
