#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

class QTimer;

namespace forms {

// Background playback of the game's short wave files through SDL's audio subsystem.
// One sound at a time: each play cuts off the one before, as the game expects of its
// sound call. Silence is the answer to every failure; nothing here throws or prints.
// Main thread only.
//
// SDL costs nothing until it is needed: the library is loaded at the first play of a
// readable file (linking it would load some thirty libraries at every start, sound on or
// off), and the device is closed again a while after the last sound has ended, because an
// open device keeps SDL's audio thread feeding silence for as long as it stays open.
class SdlAudio {
public:
    static SdlAudio& instance();

    // Plays the WAV file at `path` in the background and returns at once; a new call first
    // cuts off whatever is still playing. Returns false and plays nothing when the file is
    // missing, empty, a directory, truncated, not a WAV that SDL can load, when the SDL
    // library cannot be loaded, or when no audio device can be opened. A device that could
    // not be opened, or that was lost with its sound server, is tried again at a later play,
    // at most once every kRetryMs.
    bool play(const std::string& path);
    void stop();                // cut off the current sound
    std::size_t queuedBytes();  // bytes still waiting in the device queue (for tests)
    bool deviceOpen() const;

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
    // sound server costs one quick attempt a second, not one on every step of a walk.
    static constexpr int kRetryMs = 1000;

private:
    SdlAudio() = default;
    ~SdlAudio() = default;
    bool playFile(const std::string& path);
    bool ensureDevice();
    bool startAudio();
    void closeDevice();
    // Closes the device, if any, and quits the audio subsystem on a thread of its own: both
    // can take tens of milliseconds (joining SDL's threads), more than a click may cost.
    void retireAudio();
    bool retiring();
    // (Re)starts the wait after which an idle device is closed: the queue's playing time
    // plus kLingerMs.
    void armClose();
    void closeIfQuiet();
    int queuedMs();

    // The device's format, fixed at open; every file is converted to it. SDL's own types
    // stay out of this header so that its users need no SDL include path.
    std::uint32_t device_ = 0;
    int freq_ = 0;
    std::uint16_t format_ = 0;
    std::uint8_t channels_ = 0;
    bool audioUp_ = false;                             // the audio subsystem is initialised
    std::chrono::steady_clock::time_point retryAt_{};  // no new attempt before this
    std::thread retirer_;
    std::atomic<bool> retired_{true};  // retirer_ has done its work
    QTimer* closer_ = nullptr;
};

}  // namespace forms
