#include "forms/sdl_audio.h"

#include "forms/sdl_library.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

// A conversion may grow a file several times over (8-bit mono at a low rate to the
// device's 16-bit stereo); past this the sound is refused rather than allocated.
constexpr std::size_t kMaxConvertedBytes = 256u * 1024u * 1024u;

// Reads a whole regular file of 1 byte to kMaxFileBytes. The size and type are checked on
// the opened descriptor, so a directory, a pipe or a device is refused without a read, and
// O_NONBLOCK keeps the open itself from waiting on a pipe with no writer.
bool readSmallFile(const std::string& path, std::vector<Uint8>& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    bool ok = false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<unsigned long long>(st.st_size) <= SdlAudio::kMaxFileBytes) {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // a file cut short under us: the decoder judges what is left
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
        ok = got > 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

SdlAudio& SdlAudio::instance() {
    // Never destroyed: closing the device or quitting SDL at exit only delays the exit,
    // and the operating system reclaims the device anyway.
    static SdlAudio* const audio = new SdlAudio();
    return *audio;
}

bool SdlAudio::ensureDevice() {
    const SdlApi& api = *sdl();
    if (device_ != 0) {
        // The device is never paused, so a stopped one was lost: its sound server went away
        // (SDL's removal event needs an event loop that this program does not run). Start
        // afresh, with a new search for a driver, so that a restarted server is found.
        if (api.GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return true;
        retireAudio();
    }
    // Opening can be slow when there is no sound server (connection timeouts): after a
    // failure the next attempt waits, so a walk's steps do not each pay for one. Reopening a
    // device that closeIfQuiet closed is another matter: it opened before, so it is quick.
    const auto now = std::chrono::steady_clock::now();
    if (now < retryAt_ || retiring()) return false;
    if (!startAudio()) {
        retryAt_ = now + std::chrono::milliseconds(kRetryMs);
        return false;
    }
    return true;
}

bool SdlAudio::startAudio() {
    const SdlApi& api = *sdl();
    if (!audioUp_) {
        silenceAlsa();
        if (api.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Kept up from here on, also while no device is open: it costs no thread of its own
        // that does any work, and a reopen then skips the search for a driver.
        audioUp_ = true;
    }

    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // A short buffer: a cleared queue still lets the block already handed to the device
    // play out, so this bounds how late a cut-off is heard (about 23 ms).
    want.samples = 1024;
    want.callback = nullptr;  // queue mode
    SDL_AudioSpec have{};
    // No allowed changes: SDL adapts to the hardware itself, and every file is converted to
    // exactly this format.
    const SDL_AudioDeviceID dev = api.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        // The driver may have been chosen while the server was away (ALSA in place of
        // PulseAudio), or hold a dead connection: the next attempt searches again.
        retireAudio();
        return false;
    }
    device_ = dev;
    freq_ = have.freq;
    format_ = have.format;
    channels_ = have.channels;
    // The device runs from here on, until closeIfQuiet closes it; an empty queue plays
    // silence.
    api.PauseAudioDevice(dev, 0);
    return true;
}

void SdlAudio::closeDevice() {
    if (device_ == 0) return;
    sdl()->CloseAudioDevice(device_);
    device_ = 0;
}

void SdlAudio::retireAudio() {
    if (!audioUp_) return;
    const SdlApi* const api = sdl();
    const SDL_AudioDeviceID dev = device_;
    device_ = 0;
    audioUp_ = false;
    // No other call into SDL's audio is made until the thread is done (see retiring).
    retired_ = false;
    if (retirer_.joinable()) retirer_.join();  // an earlier one, finished and seen by retiring
    retirer_ = std::thread([this, api, dev] {
        if (dev != 0) api->CloseAudioDevice(dev);
        api->QuitSubSystem(SDL_INIT_AUDIO);
        retired_ = true;
    });
}

bool SdlAudio::retiring() {
    if (!retired_) return true;
    if (retirer_.joinable()) retirer_.join();  // finished: the join is immediate
    return false;
}

bool SdlAudio::play(const std::string& path) {
    const bool ok = playFile(path);
    // Whether or not this sound plays, the open device is now quiet after this one: the
    // wait before closing it starts afresh.
    if (device_ != 0) armClose();
    return ok;
}

bool SdlAudio::playFile(const std::string& path) {
    // Every call cuts off the sound still playing, whether or not the new one plays.
    stop();

    std::vector<Uint8> file;
    if (!readSmallFile(path, file)) return false;
    const SdlApi* const api = sdl();
    if (api == nullptr) return false;

    // Decoded before the device is opened, so that a file SDL cannot read opens none.
    SDL_RWops* rw = api->RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (rw == nullptr) return false;
    SDL_AudioSpec spec{};
    Uint8* wav = nullptr;
    Uint32 wavLen = 0;
    if (api->LoadWAV_RW(rw, 1, &spec, &wav, &wavLen) == nullptr) return false;
    file.clear();
    file.shrink_to_fit();
    if (wavLen == 0 || !ensureDevice()) {
        api->FreeWAV(wav);
        return false;
    }

    const Uint8* data = wav;
    std::size_t len = wavLen;
    std::vector<Uint8> converted;
    SDL_AudioCVT cvt{};
    const int need = api->BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq,
                                        static_cast<SDL_AudioFormat>(format_), channels_, freq_);
    bool ok = need >= 0;
    if (ok && need > 0) {
        const std::size_t room = static_cast<std::size_t>(wavLen) * static_cast<std::size_t>(cvt.len_mult);
        ok = cvt.len_mult > 0 && room <= kMaxConvertedBytes;
        if (ok) {
            converted.resize(room);
            std::memcpy(converted.data(), wav, wavLen);
            cvt.buf = converted.data();
            cvt.len = static_cast<int>(wavLen);
            ok = api->ConvertAudio(&cvt) == 0 && cvt.len_cvt > 0;
            data = converted.data();
            len = ok ? static_cast<std::size_t>(cvt.len_cvt) : 0;
        }
    }
    if (ok) {
        // Under the device lock, so the audio thread never sees the queue between the clear
        // and the new sound.
        api->LockAudioDevice(device_);
        api->ClearQueuedAudio(device_);
        ok = api->QueueAudio(device_, data, static_cast<Uint32>(len)) == 0;
        api->UnlockAudioDevice(device_);
    }
    api->FreeWAV(wav);
    return ok;
}

int SdlAudio::queuedMs() {
    const std::size_t frameBytes = static_cast<std::size_t>(channels_) * (SDL_AUDIO_BITSIZE(format_) / 8u);
    if (frameBytes == 0 || freq_ <= 0) return 0;
    const std::size_t frames = queuedBytes() / frameBytes;
    // The game's sounds last seconds at most; a cap keeps the sum within an int.
    return static_cast<int>(std::min<std::size_t>(frames * 1000u / static_cast<std::size_t>(freq_), 3'600'000u));
}

void SdlAudio::armClose() {
    // Timers need the thread of the application's event loop. Without one (a program that
    // uses the player but no Qt loop) the device simply stays open.
    QCoreApplication* const app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) return;
    if (closer_ == nullptr) {
        // One timer, restarted by every play: the steps of a walk keep pushing the close back,
        // and nothing runs at all while the device is closed.
        closer_ = new QTimer(app);
        closer_->setSingleShot(true);
        closer_->setTimerType(Qt::CoarseTimer);
        QObject::connect(closer_, &QTimer::timeout, closer_, [this] { closeIfQuiet(); });
        // Goes with the application; a later one gets a timer of its own.
        QObject::connect(closer_, &QObject::destroyed, [this] { closer_ = nullptr; });
    }
    closer_->start(queuedMs() + kLingerMs);
}

void SdlAudio::closeIfQuiet() {
    if (device_ == 0) return;
    // Still playing (the device started late or fell behind): wait for the rest of it.
    if (queuedBytes() != 0) {
        armClose();
        return;
    }
    closeDevice();
}

void SdlAudio::stop() {
    if (device_ == 0) return;
    const SdlApi& api = *sdl();
    api.LockAudioDevice(device_);
    api.ClearQueuedAudio(device_);
    api.UnlockAudioDevice(device_);
}

std::size_t SdlAudio::queuedBytes() { return device_ != 0 ? sdl()->GetQueuedAudioSize(device_) : 0; }

bool SdlAudio::deviceOpen() const { return device_ != 0; }

}  // namespace forms
