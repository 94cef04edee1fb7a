// Every test program runs the real windows on Qt's offscreen platform.
#include "forms/runtime.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(assets);
    // Test discovery runs the programs without ctest's environment.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a runtime directory of the user's own; without one the tests make one and
    // remove it again when they end.
    std::string runtime;
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        char made[] = "/tmp/purvane-runtime.XXXXXX";
        if (mkdtemp(made)) runtime = made;
        setenv("XDG_RUNTIME_DIR", runtime.empty() ? "/tmp" : runtime.c_str(), 1);
    }
    int status;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        // What a test goes back to when it drops its double, as the program's start installs it.
        forms::setRealSystem(forms::makeRealSystem());
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    if (!runtime.empty()) QDir(QString::fromLocal8Bit(runtime.c_str())).removeRecursively();
    return status;
}
