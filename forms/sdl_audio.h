#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QTimer;

namespace forms {

// Background playback of the game's short wave files through SDL's audio subsystem.
// One sound at a time: each play cuts off the one before, as the game expects of its
// sound call. Silence is the answer to every failure; nothing here throws or prints.
// Called from the main thread only.
//
// SDL costs nothing until it is needed: the library is loaded at the first play of a
// readable file (linking it would load some thirty libraries at every start, sound on or
// off), and the device is closed again a while after the last sound has ended, because an
// open device keeps SDL's audio thread feeding silence for as long as it stays open.
//
// A sound server can take any time to answer, or none at all (one stopped by SIGSTOP), and
// SDL waits for it in every call that starts or stops its audio or opens or closes a
// device. Those calls are made on a thread of the player's own, never under the lock that
// the main thread takes, so no play ever waits for the server. The main thread only decodes,
// converts and queues, which touches nothing but SDL's own queue.
class SdlAudio {
public:
    static SdlAudio& instance();

    // Plays the WAV file at `path` in the background and returns at once; a new call first
    // cuts off whatever is still playing. A play that finds no device open yet hands its
    // sound to the device's opening, which plays what is left of it once the device is up.
    // Returns false and plays nothing when the file is missing, empty, a directory,
    // truncated, not a WAV that SDL can load, when the SDL library cannot be loaded, or
    // when the last attempt to open a device failed less than kRetryMs ago. A device that
    // could not be opened, or that was lost with its sound server, is tried again at a
    // later play, at most once every kRetryMs.
    bool play(const std::string& path);
    void stop();  // cut off the current sound
    // What still waits in the device queue, in bytes and in milliseconds of sound (for tests).
    std::size_t queuedBytes();
    int queuedMs();
    bool deviceOpen();
    // For tests: the attempts to open a device so far, and whether the latest is under way.
    int attempts();
    bool opening();

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Larger files are refused unread: the game's sounds are a few kilobytes, and a stray
    // huge file must not stall the window thread.
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
    // How long the device stays open after the queue has run dry. Longer than the pause
    // between the steps of a walk, so that a walk keeps one device from its first step to
    // its last.
    static constexpr int kLingerMs = 1000;
    // The least time between two attempts to open a device after a failed one: a missing
    // sound server costs one attempt a second, not one on every step of a walk.
    static constexpr int kRetryMs = 1000;

private:
    using Clock = std::chrono::steady_clock;
    // SDL's own types stay out of this header so that its users need no SDL include path.
    struct Format {
        int freq = 0;
        std::uint16_t format = 0;
        std::uint8_t channels = 0;
    };
    struct Device {
        std::uint32_t id = 0;
        Format format;  // fixed at open; every sound is converted to it
    };
    struct Sound {
        std::vector<std::uint8_t> samples;
        Format format;
        Clock::time_point at;  // when it was played
    };

    SdlAudio() = default;
    ~SdlAudio() = default;

    // The main thread's side: the file, read and decoded with no lock held; then, under lock_,
    // the queue.
    static std::optional<Sound> load(const std::string& path);
    bool queue(const Sound& sound, Clock::duration late);
    void cutOff();
    void retire(bool lost);
    int queuedMsHeld();
    // (Re)starts the wait after which an idle device is closed.
    void armClose(int ms);
    void closeIfQuiet();
    bool startWorker();

    // The server's side, on worker_ alone, with lock_ released around each call that may
    // wait for the server.
    void work();
    Device openDevice();
    void stopAudio();

    std::mutex lock_;
    std::condition_variable wake_;
    // Shared by both sides, under lock_.
    Device device_;              // the open device; id 0 while there is none
    std::uint32_t toClose_ = 0;  // a device taken out of use, for worker_ to close
    bool quitWithIt_ = false;    // and the audio subsystem with it: its server was lost
    bool openWanted_ = false;    // for worker_ to start
    bool opening_ = false;       // asked for and not yet done
    int attempts_ = 0;
    std::optional<Sound> pending_;  // played when the device being opened is up
    Clock::time_point retryAt_{};   // no new attempt before this
    Clock::time_point quietAt_{};   // when the latest sound queued ends
    // worker_'s own.
    bool audioUp_ = false;  // the audio subsystem is initialised
    std::thread worker_;    // started at the first attempt; runs to the end of the process
    // The main thread's own.
    QTimer* closer_ = nullptr;
};

}  // namespace forms
