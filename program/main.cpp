/*
 * Prepares the desktop, then Qt, and installs the windows' calls before Main can show anything.
 */
#include "forms/desktop.h"
#include "forms/runtime.h"
#include "program/program.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (!forms::PrepareDesktop()) return 1;
    const auto app = forms::StartQt(argc, argv);
    Q_INIT_RESOURCE(assets);
    Module1::connectWindows();
    return forms::Run(Module1::Main);
}
