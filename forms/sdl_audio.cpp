#include "forms/sdl_audio.h"

#include "forms/sdl_library.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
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
    // Never destroyed: closing the device or quitting SDL at exit only delays the exit, and
    // the operating system reclaims the device anyway. Its thread, too, may be waiting on a
    // sound server that never answers: nothing joins it.
    static SdlAudio* const audio = new SdlAudio();
    return *audio;
}

std::optional<SdlAudio::Sound> SdlAudio::load(const std::string& path) {
    std::vector<Uint8> file;
    if (!readSmallFile(path, file)) return std::nullopt;
    const SdlApi* const api = sdl();
    if (api == nullptr) return std::nullopt;
    SDL_RWops* rw = api->RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (rw == nullptr) return std::nullopt;
    SDL_AudioSpec spec{};
    Uint8* wav = nullptr;
    Uint32 len = 0;
    if (api->LoadWAV_RW(rw, 1, &spec, &wav, &len) == nullptr) return std::nullopt;
    Sound sound{std::vector<std::uint8_t>(wav, wav + len), {spec.freq, spec.format, spec.channels}, {}};
    api->FreeWAV(wav);
    if (sound.samples.empty()) return std::nullopt;
    return sound;
}

bool SdlAudio::play(const std::string& path) {
    const Clock::time_point now = Clock::now();
    // Decoded before anything else, so that a file SDL cannot read opens no device.
    std::optional<Sound> sound = load(path);
    if (sound) sound->at = now;
    bool ok = false;
    int closeIn = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Every call cuts off the sound before, whether or not the new one plays: also one
        // still waiting for its device.
        pending_.reset();
        // The device is never paused, so a stopped one was lost: its sound server went away
        // (SDL's removal event needs an event loop that this program does not run). It is
        // shut down with the audio subsystem, so that the next opening searches afresh for a
        // driver and finds a restarted server.
        if (device_.id != 0 && sdl()->GetAudioDeviceStatus(device_.id) == SDL_AUDIO_STOPPED) retire(true);
        if (device_.id != 0) {
            if (sound)
                ok = queue(*sound, {});
            else
                cutOff();
        } else if (sound && (opening_ || Clock::now() >= retryAt_) && startWorker()) {
            if (!opening_) {
                opening_ = openWanted_ = true;
                ++attempts_;
                wake_.notify_one();
            }
            pending_ = std::move(sound);
            ok = true;
        }
        // The device is now quiet after this sound: the wait before closing starts afresh.
        if (device_.id != 0 || opening_) closeIn = queuedMsHeld() + kLingerMs;
    }
    if (closeIn > 0) armClose(closeIn);
    return ok;
}

bool SdlAudio::queue(const Sound& sound, Clock::duration late) {
    const SdlApi& api = *sdl();
    const Format& to = device_.format;
    const std::uint8_t* data = sound.samples.data();
    std::size_t len = sound.samples.size();
    std::vector<Uint8> converted;
    SDL_AudioCVT cvt{};
    const int need = api.BuildAudioCVT(&cvt, sound.format.format, sound.format.channels, sound.format.freq,
                                       static_cast<SDL_AudioFormat>(to.format), to.channels, to.freq);
    bool ok = need >= 0;
    if (ok && need > 0) {
        const std::size_t room = len * static_cast<std::size_t>(cvt.len_mult);
        ok = cvt.len_mult > 0 && room <= kMaxConvertedBytes;
        if (ok) {
            converted.resize(room);
            std::memcpy(converted.data(), data, len);
            cvt.buf = converted.data();
            cvt.len = static_cast<int>(len);
            ok = api.ConvertAudio(&cvt) == 0 && cvt.len_cvt > 0;
            data = converted.data();
            len = ok ? static_cast<std::size_t>(cvt.len_cvt) : 0;
        }
    }
    // A sound that waited for its device starts where it would be by now, and one whose
    // time is over is not heard at all.
    const std::size_t frameBytes = static_cast<std::size_t>(to.channels) * (SDL_AUDIO_BITSIZE(to.format) / 8u);
    const auto lateMs = std::chrono::duration_cast<std::chrono::milliseconds>(late).count();
    const std::size_t skip =
        lateMs > 0 ? static_cast<std::size_t>(lateMs) * static_cast<std::size_t>(to.freq) / 1000u * frameBytes : 0;
    ok = ok && skip < len;
    // Under the device lock, so the audio thread never sees the queue between the clear and
    // the new sound.
    api.LockAudioDevice(device_.id);
    api.ClearQueuedAudio(device_.id);
    if (ok) ok = api.QueueAudio(device_.id, data + skip, static_cast<Uint32>(len - skip)) == 0;
    api.UnlockAudioDevice(device_.id);
    if (ok) quietAt_ = Clock::now() + std::chrono::milliseconds(queuedMsHeld());
    return ok;
}

bool SdlAudio::startWorker() {
    if (worker_.joinable()) return true;
    try {
        worker_ = std::thread([this] { work(); });
        return true;
    } catch (const std::system_error&) {
        return false;  // no thread to be had: silence, like every other failure
    }
}

void SdlAudio::cutOff() {
    const SdlApi& api = *sdl();
    api.LockAudioDevice(device_.id);
    api.ClearQueuedAudio(device_.id);
    api.UnlockAudioDevice(device_.id);
}

void SdlAudio::retire(bool lost) {
    toClose_ = device_.id;
    quitWithIt_ = lost;
    device_ = {};
    wake_.notify_one();
}

int SdlAudio::queuedMsHeld() {
    if (device_.id == 0) return 0;
    const Format& f = device_.format;
    const std::size_t frameBytes = static_cast<std::size_t>(f.channels) * (SDL_AUDIO_BITSIZE(f.format) / 8u);
    if (frameBytes == 0 || f.freq <= 0) return 0;
    const std::size_t frames = sdl()->GetQueuedAudioSize(device_.id) / frameBytes;
    // The game's sounds last seconds at most; a cap keeps the sum within an int.
    return static_cast<int>(std::min<std::size_t>(frames * 1000u / static_cast<std::size_t>(f.freq), 3'600'000u));
}

void SdlAudio::armClose(int ms) {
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
    closer_->start(ms);
}

void SdlAudio::closeIfQuiet() {
    int wait = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        const auto left = quietAt_ + std::chrono::milliseconds(kLingerMs) - Clock::now();
        if (opening_)
            wait = kLingerMs;  // looked at again once the device is up
        else if (device_.id == 0)
            return;
        else if (const int queued = queuedMsHeld(); queued > 0)  // started late or fell behind
            wait = queued + kLingerMs;
        else if (left > Clock::duration::zero())  // a sound queued on opening ends later
            wait = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        else
            retire(false);
    }
    if (wait > 0) armClose(wait);
}

void SdlAudio::stop() {
    std::lock_guard<std::mutex> hold(lock_);
    pending_.reset();
    if (device_.id != 0) cutOff();
}

std::size_t SdlAudio::queuedBytes() {
    std::lock_guard<std::mutex> hold(lock_);
    return device_.id != 0 ? sdl()->GetQueuedAudioSize(device_.id) : 0;
}

int SdlAudio::queuedMs() {
    std::lock_guard<std::mutex> hold(lock_);
    return queuedMsHeld();
}

bool SdlAudio::deviceOpen() {
    std::lock_guard<std::mutex> hold(lock_);
    return device_.id != 0;
}

int SdlAudio::attempts() {
    std::lock_guard<std::mutex> hold(lock_);
    return attempts_;
}

bool SdlAudio::opening() {
    std::lock_guard<std::mutex> hold(lock_);
    return opening_;
}

// ---------------------------------------------------------------------------------------
// The server's side.

void SdlAudio::work() {
    const SdlApi& api = *sdl();
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return toClose_ != 0 || openWanted_; });
        // A close first: the device opened next may be the same one.
        if (toClose_ != 0) {
            const std::uint32_t dev = std::exchange(toClose_, 0);
            const bool quit = std::exchange(quitWithIt_, false);
            hold.unlock();
            api.CloseAudioDevice(dev);
            if (quit) stopAudio();
            hold.lock();
            continue;
        }
        openWanted_ = false;
        hold.unlock();
        const Device dev = openDevice();
        hold.lock();
        opening_ = false;
        if (dev.id == 0) {
            // Opening can be slow when there is no sound server (connection timeouts): the
            // next attempt waits, so that a walk's steps do not each start one.
            retryAt_ = Clock::now() + std::chrono::milliseconds(kRetryMs);
            pending_.reset();
            continue;
        }
        device_ = dev;
        if (pending_) queue(*pending_, Clock::now() - pending_->at);
        pending_.reset();
    }
}

SdlAudio::Device SdlAudio::openDevice() {
    const SdlApi& api = *sdl();
    if (!audioUp_) {
        silenceAlsa();
        if (api.InitSubSystem(SDL_INIT_AUDIO) != 0) return {};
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
    const SDL_AudioDeviceID id = api.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        // The driver may have been chosen while the server was away (ALSA in place of
        // PulseAudio), or hold a dead connection: the next attempt searches again.
        stopAudio();
        return {};
    }
    // The device runs from here on, until closeIfQuiet closes it; an empty queue plays
    // silence.
    api.PauseAudioDevice(id, 0);
    return {id, {have.freq, have.format, have.channels}};
}

void SdlAudio::stopAudio() {
    if (!audioUp_) return;
    sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    audioUp_ = false;
}

}  // namespace forms
