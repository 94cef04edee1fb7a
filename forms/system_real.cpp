// The real system: sound through SDL, a true blocking sleep, the X bell, the process exit.
#include "forms/runtime.h"
#include "forms/sdl_audio.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QWidget>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

namespace forms {

namespace {

class RealSystem : public System {
public:
    bool PlaySound(const std::string& path, unsigned flags) override {
        return SdlAudio::instance().play(path);
    }

    void Sleep(unsigned ms) override {
        // A moved or changed picture must be on screen before the pause: paint what is
        // pending now, since no event is handled until the sleeping handler returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    void Beep() override { QApplication::beep(); }

    void Randomize(double seed) override {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &seed, sizeof bits);
        m_gen.seed(bits ^ 0x9e3779b97f4a7c15ULL);
    }

    double Rnd() override { return static_cast<double>(m_gen() >> 11) * 0x1.0p-53; }

    float Timer() override {
        QTime t = QTime::currentTime();
        return static_cast<float>(t.msecsSinceStartOfDay() / 1000.0);
    }

    std::string CurDir() override {
        std::string buf(4096, '\0');
        while (!::getcwd(buf.data(), buf.size())) {
            if (errno != ERANGE) return std::string();
            buf.resize(buf.size() * 2);
        }
        return std::string(buf.c_str());
    }

    void ShowFatal(const QString& title, const QString& text) override {
        std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(),
                     QString(text).replace('\n', ' ').simplified().toLocal8Bit().constData());
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::critical(nullptr, title, text);
    }

    void End(int status) override {
        std::fflush(nullptr);
        ::_exit(status);
    }

private:
    std::mt19937_64 m_gen{0};
};

}  // namespace

std::unique_ptr<System> makeRealSystem() { return std::make_unique<RealSystem>(); }

}  // namespace forms
