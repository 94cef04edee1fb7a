// The sound player on SDL's "disk" audio driver: a real device thread that consumes the
// queue in real time and writes what it plays to a file, with no sound hardware needed.

#include "forms/sdl_audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using forms::SdlAudio;
using Clock = std::chrono::steady_clock;

void put16(std::string& b, unsigned v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// A PCM wave file holding a 440 Hz tone, or silence at amplitude 0.
std::string makeWav(int rate, int channels, int bits, double seconds, double amplitude = 0.5) {
    const std::uint32_t frames = static_cast<std::uint32_t>(rate * seconds);
    const unsigned blockAlign = static_cast<unsigned>(channels * bits / 8);
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = amplitude * std::sin(2 * M_PI * 440.0 * i / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8)
                data += static_cast<char>(static_cast<std::uint8_t>(128 + s * 127));
            else
                put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)));
        }
    }
    std::string b = "RIFF";
    put32(b, static_cast<std::uint32_t>(36 + data.size()));
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, static_cast<unsigned>(channels));
    put32(b, static_cast<std::uint32_t>(rate));
    put32(b, static_cast<std::uint32_t>(rate) * blockAlign);
    put16(b, blockAlign);
    put16(b, static_cast<unsigned>(bits));
    b += "data";
    put32(b, static_cast<std::uint32_t>(data.size()));
    return b + data;
}

// Whether the SDL library is mapped into this process.
bool sdlLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL2") != std::string::npos) return true;
    return false;
}

// The thread ids of SDL's device threads: one per open device, gone when it is closed.
std::vector<std::string> audioThreads() {
    std::vector<std::string> ids;
    DIR* d = ::opendir("/proc/self/task");
    if (d == nullptr) return ids;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) == 0) ids.emplace_back(e->d_name);
    }
    ::closedir(d);
    return ids;
}

// Runs the event loop (the player's timers) until `done` or `limit`; the time it took.
Clock::duration runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto start = Clock::now();
    while (!done() && Clock::now() - start < limit) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Clock::now() - start;
}

void runEventsFor(std::chrono::milliseconds time) {
    runEventsUntil([] { return false; }, time);
}

// Polls `done` until it holds or `limit` has passed: the bound of a wait for the player's
// own thread, which a loaded machine may keep waiting a while.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string writeBytes(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    return p;
}

std::size_t loudBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> out{std::istreambuf_iterator<char>(in), {}};
    std::size_t loud = 0;
    for (char c : out) loud += c != 0;
    return loud;
}

// One directory per process for the fixtures and the device's output file, made on first
// use (so a death-test child that needs none makes none) and removed at exit.
struct TempDir {
    std::string path;
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};
TempDir gTemp;

class SdlAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!gTemp.path.empty()) return;
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/sdl_audio_XXXXXX";
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        gTemp.path = templ;
        // Must precede the player's first use: the device is opened once per process.
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", diskFile().c_str(), 1);
    }
    void TearDown() override { SdlAudio::instance().stop(); }

    static const std::string& dir() { return gTemp.path; }
    static std::string diskFile() { return dir() + "/device.raw"; }
    static std::string file(const std::string& name, const std::string& bytes) {
        return writeBytes(dir() + "/" + name, bytes);
    }

    // Waits for the device thread to take the whole queue.
    static bool drains() {
        return waitFor([] { return SdlAudio::instance().queuedBytes() == 0; });
    }
    // Plays `path` and waits until the device that its play may have had opened is up: from
    // then on a play queues its sound before it returns.
    static bool playOnDevice(const std::string& path) {
        return SdlAudio::instance().play(path) && waitFor([] { return SdlAudio::instance().deviceOpen(); });
    }
};

TEST_F(SdlAudioTest, AValidFilePlaysInTheBackgroundAndReachesTheDevice) {
    SdlAudio& audio = SdlAudio::instance();
    const std::string p = file("tone.wav", makeWav(22050, 1, 16, 0.3));

    testing::internal::CaptureStderr();
    const bool ok = playOnDevice(p);
    // The sound is still queued when the play is over: it plays in the background.
    const std::size_t queued = audio.queuedBytes();
    const std::string err = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(ok);
    EXPECT_EQ(err, "");
    EXPECT_GT(queued, 0u);
    ASSERT_TRUE(drains()) << "the device never consumed the sound";
    EXPECT_TRUE(waitFor([&] { return loudBytes(diskFile()) > queued / 4; }))
        << "the tone never reached the device's output";
}

TEST_F(SdlAudioTest, SdlTakesNoSignals) {
    ASSERT_TRUE(playOnDevice(file("sig.wav", makeWav(22050, 1, 16, 0.05))));
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction sa {};
        ASSERT_EQ(::sigaction(sig, nullptr, &sa), 0);
        EXPECT_EQ(sa.sa_handler, SIG_DFL) << "signal " << sig;
    }
}

// Plays `path` on the open device: what it queued, in ms of the device's sound, and a bound
// on how much of that the device may have played before the queue was read.
struct Queued {
    int ms;
    int maxPlayedMs;
};
Queued playQueued(const std::string& path) {
    SdlAudio& audio = SdlAudio::instance();
    const auto t0 = Clock::now();
    if (!audio.play(path)) return {-1, 0};
    const int ms = audio.queuedMs();
    // The time it took, and the block already handed to the device (1024 frames).
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    return {ms, static_cast<int>(took) + 30};
}

// Whatever the file's format, it is converted to the device's: a second of sound queues a
// second of the device's sound.
TEST_F(SdlAudioTest, EveryFormatIsConvertedToTheDevicesFormat) {
    struct Format {
        int rate, channels, bits;
    };
    const Format formats[] = {{22050, 1, 16}, {11025, 2, 8}, {44100, 2, 16}, {48000, 1, 16}, {8000, 1, 8}};
    ASSERT_TRUE(playOnDevice(file("open.wav", makeWav(22050, 1, 16, 0.05))));
    for (const Format& f : formats) {
        const std::string name =
            "fmt" + std::to_string(f.rate) + "_" + std::to_string(f.channels) + "_" + std::to_string(f.bits) + ".wav";
        const Queued q = playQueued(file(name, makeWav(f.rate, f.channels, f.bits, 1.0)));
        EXPECT_LE(q.ms, 1010) << name;
        EXPECT_GE(q.ms, 990 - q.maxPlayedMs) << name;
    }
}

TEST_F(SdlAudioTest, ANewSoundCutsOffTheOneStillPlaying) {
    SdlAudio& audio = SdlAudio::instance();
    const std::string longer = file("long.wav", makeWav(22050, 1, 16, 2.0));
    const std::string shorter = file("short.wav", makeWav(22050, 1, 16, 0.25));

    ASSERT_TRUE(playOnDevice(longer));
    // Only the second sound is left, nothing of the first.
    const Queued q = playQueued(shorter);
    EXPECT_LE(q.ms, 260);
    EXPECT_GE(q.ms, 240 - q.maxPlayedMs);

    ASSERT_TRUE(audio.play(longer));
    audio.stop();
    EXPECT_EQ(audio.queuedBytes(), 0u);
}

struct BadFile {
    const char* name;
    // Makes the file under `dir` and returns its path.
    std::string (*make)(const std::string& dir);
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

const BadFile kBadFiles[] = {
    {"missing", [](const std::string& d) { return d + "/no_such.wav"; }},
    {"empty", [](const std::string& d) { return writeBytes(d + "/empty.wav", ""); }},
    {"directory",
     [](const std::string& d) {
         ::mkdir((d + "/adir.wav").c_str(), 0700);
         return d + "/adir.wav";
     }},
    {"garbage", [](const std::string& d) { return writeBytes(d + "/garbage.wav", std::string(3000, '\x5a')); }},
    {"text", [](const std::string& d) { return writeBytes(d + "/text.wav", "not a sound\n"); }},
    {"riff_not_wave",
     [](const std::string& d) {
         std::string b = makeWav(22050, 1, 16, 0.1);
         b.replace(8, 4, "AVI ");
         return writeBytes(d + "/avi.wav", b);
     }},
    {"cut_in_header",
     [](const std::string& d) { return writeBytes(d + "/hdr.wav", makeWav(22050, 1, 16, 0.1).substr(0, 30)); }},
    {"data_cut_short",
     [](const std::string& d) {
         const std::string b = makeWav(22050, 1, 16, 0.5);
         return writeBytes(d + "/cut.wav", b.substr(0, 44 + (b.size() - 44) / 2));
     }},
    {"no_data_chunk",
     [](const std::string& d) { return writeBytes(d + "/nodata.wav", makeWav(22050, 1, 16, 0.1).substr(0, 36)); }},
    {"fifo_without_writer",
     [](const std::string& d) {
         ::mkfifo((d + "/pipe.wav").c_str(), 0600);
         return d + "/pipe.wav";
     }},
    {"sparse_1_gib",
     [](const std::string& d) {
         // A valid header in front of a huge hole: refused by size, never read.
         const std::string p = writeBytes(d + "/huge.wav", makeWav(22050, 1, 16, 0.1));
         if (::truncate(p.c_str(), 1ll << 30) != 0) return std::string();
         return p;
     }},
};

class SdlAudioBadFile : public SdlAudioTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SdlAudioBadFile, PlaysNothingSaysNothingAndStillCutsOff) {
    SdlAudio& audio = SdlAudio::instance();
    const std::string path = GetParam().make(dir());
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(playOnDevice(file("before.wav", makeWav(22050, 1, 16, 1.0))));
    ASSERT_GT(audio.queuedBytes(), 0u);

    // The pipe would hold the play up for good if it were opened for a read, and the sparse
    // file would play its tone if it were read: neither needs a clock to show.
    testing::internal::CaptureStderr();
    bool ok = true;
    EXPECT_NO_THROW(ok = audio.play(path));
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(ok);
    EXPECT_EQ(audio.queuedBytes(), 0u) << "the sound before must be cut off";
    EXPECT_EQ(err, "");
}

INSTANTIATE_TEST_SUITE_P(Files, SdlAudioBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case needs a process whose player has not opened a device yet. The death-test
// child must print nothing at all, nor its player's thread.
TEST(SdlAudioNoDevice, PlaysNothingAndSaysNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [](std::vector<std::pair<const char*, const char*>> env) {
        char templ[] = "/tmp/sdl_audio_nodev_XXXXXX";
        if (::mkdtemp(templ) == nullptr) std::_Exit(3);
        const std::string wav = std::string(templ) + "/s1.wav";
        writeBytes(wav, makeWav(22050, 1, 16, 0.1));
        for (const auto& [name, value] : env) ::setenv(name, value, 1);
        SdlAudio& audio = SdlAudio::instance();
        audio.play(wav);
        const bool ended = waitFor([&] { return !audio.opening(); });
        ::unlink(wav.c_str());
        ::rmdir(templ);
        std::_Exit(!ended ? 2 : audio.deviceOpen() || audio.queuedBytes() != 0 ? 1 : 0);
    };
    // No such driver: the audio subsystem does not start.
    EXPECT_EXIT(run({{"SDL_AUDIODRIVER", "no_such_driver"}}), ::testing::ExitedWithCode(0), "^$");
    // The driver starts but its device cannot be opened.
    EXPECT_EXIT(run({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/nonexistent_dir/out.raw"}}),
                ::testing::ExitedWithCode(0), "^$");
    // As on a machine without a sound card, where alsa-lib would complain on stderr.
    EXPECT_EXIT(run({{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:99"}}), ::testing::ExitedWithCode(0), "^$");
}

using namespace std::chrono_literals;

// The device is closed a while after the sound has ended, which ends SDL's thread with it,
// and the next sound opens it again and is heard.
TEST_F(SdlAudioTest, TheDeviceClosesAfterTheSoundHasEndedAndTheNextPlayOpensItAgain) {
    SdlAudio& audio = SdlAudio::instance();
    const std::string tone = file("close.wav", makeWav(22050, 1, 16, 0.3));

    const auto played = Clock::now();
    ASSERT_TRUE(playOnDevice(tone));
    runEventsUntil([] { return !audioThreads().empty(); }, 20s);
    EXPECT_EQ(audioThreads().size(), 1u);
    runEventsUntil([&] { return !audio.deviceOpen(); }, 20s);
    const auto closedAfter = Clock::now() - played;
    ASSERT_FALSE(audio.deviceOpen()) << "the device stayed open after its sound";
    // A least time, which a loaded machine only lengthens; the timer may fire 5 % early.
    EXPECT_GE(closedAfter, (300ms + std::chrono::milliseconds(SdlAudio::kLingerMs)) * 95 / 100)
        << "closed before the sound and its linger were over";
    EXPECT_TRUE(waitFor([] { return audioThreads().empty(); })) << "SDL's audio thread outlived the device";

    // Reopened: the disk driver starts its output file afresh, so it holds this sound alone.
    testing::internal::CaptureStderr();
    const bool ok = playOnDevice(tone);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(ok);
    const std::size_t queued = audio.queuedBytes();
    ASSERT_GT(queued, 0u);
    runEventsUntil([&] { return !audio.deviceOpen(); }, 20s);
    ASSERT_FALSE(audio.deviceOpen());
    // Nearly every byte of a tone is non-zero: the close waited for the whole sound.
    EXPECT_GT(loudBytes(diskFile()), queued * 9 / 10) << "the sound was cut short or never played";
}

// A walk plays a step sound every 200 ms: one device, one thread, from first step to last.
TEST_F(SdlAudioTest, TheStepsOfAWalkKeepOneDeviceOpen) {
    SdlAudio& audio = SdlAudio::instance();
    const std::string step = file("step.wav", makeWav(22050, 1, 16, 0.05));
    ASSERT_TRUE(playOnDevice(step));
    // A new thread names itself once it runs.
    runEventsUntil([] { return !audioThreads().empty(); }, 20s);
    std::vector<std::string> thread = audioThreads();
    ASSERT_EQ(thread.size(), 1u);
    auto last = Clock::now();
    for (int i = 1; i < 10; ++i) {
        runEventsFor(200ms);
        // A machine that stalled this process for most of the linger may rightly have closed
        // the device: that step shows nothing, and the walk goes on from a new device.
        if (Clock::now() - last > std::chrono::milliseconds(SdlAudio::kLingerMs) * 8 / 10) {
            ASSERT_TRUE(playOnDevice(step));
            runEventsUntil([] { return audioThreads().size() == 1; }, 20s);
            thread = audioThreads();
            last = Clock::now();
            continue;
        }
        ASSERT_TRUE(audio.deviceOpen()) << "closed before step " << i;
        ASSERT_TRUE(audio.play(step)) << "step " << i;
        last = Clock::now();
        EXPECT_EQ(audioThreads(), thread) << "the device was reopened at step " << i;
    }
    runEventsUntil([&] { return !audio.deviceOpen(); }, 20s);
    EXPECT_FALSE(audio.deviceOpen()) << "the device stayed open after the walk";
}

// A device that could not be opened is not tried again within the interval, but is at a
// play after it: here the disk driver's output directory appears between the two. No
// clock decides the outcome: the play within the interval counts only when it came less
// than an interval after the first play, before which the failure cannot have come, and the
// play after it waits at least an interval from the moment the failure was seen.
TEST(SdlAudioRetry, ADeviceThatCouldNotOpenIsTriedAgainAfterTheInterval) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        char templ[] = "/tmp/sdl_audio_retry_XXXXXX";
        if (::mkdtemp(templ) == nullptr) std::_Exit(10);
        const std::string dir = templ, later = dir + "/later", out = later + "/out.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        const std::string wav = dir + "/s1.wav";
        writeBytes(wav, makeWav(22050, 1, 16, 0.05));
        SdlAudio& audio = SdlAudio::instance();
        const auto interval = std::chrono::milliseconds(SdlAudio::kRetryMs);
        int code = 0;
        const auto first = Clock::now();
        audio.play(wav);
        if (!waitFor([&] { return !audio.opening(); })) code = 5;
        const auto failed = Clock::now();
        if (code == 0 && (audio.deviceOpen() || audio.attempts() != 1)) code = 1;
        ::mkdir(later.c_str(), 0700);
        const bool retried = audio.play(wav) || audio.attempts() != 1;
        if (code == 0 && Clock::now() - first >= interval) code = 9;  // stalled past the interval
        if (code == 0 && retried) code = 2;
        std::this_thread::sleep_until(failed + interval);
        if (code == 0 && (!audio.play(wav) || audio.attempts() != 2)) code = 3;
        if (code == 0 && !waitFor([&] { return audio.deviceOpen(); })) code = 4;
        std::filesystem::remove_all(dir);
        std::_Exit(code);
    };
    // The child's status: 9 means that the check within the interval could not be made.
    int childCode = -1;
    const auto exited = [&](int status) {
        childCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return childCode == 0 || childCode == 9;
    };
    EXPECT_EXIT(run(), exited, "^$")
        << "1: opened without its directory, 2: tried again within the interval, "
           "3: not tried again after it, 4: the second attempt opened nothing, 5: the first never ended";
    if (childCode == 9) GTEST_SKIP() << "the machine held this process up for the whole interval";
}

// A click every 100 ms for two and a half seconds, where no device can be opened: the
// attempts come at most once an interval, counted against the time that the clicks took,
// and nothing is heard.
TEST(SdlAudioRetry, AMissingServerIsTriedAtMostOnceAnInterval) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> env;
    };
    const Case cases[] = {
        // Fails as the driver starts.
        {"PulseAudio, no server", {{"SDL_AUDIODRIVER", "pulseaudio"}, {"PULSE_SERVER", "unix:/nonexistent/native"}}},
        // Starts (with a thread that takes up to 100 ms to quit) and fails at the open.
        {"ALSA, no card", {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:99"}}},
    };
    for (const Case& c : cases) {
        const auto run = [&] {
            char templ[] = "/tmp/sdl_audio_noserver_XXXXXX";
            if (::mkdtemp(templ) == nullptr) std::_Exit(10);
            const std::string wav = std::string(templ) + "/s1.wav";
            writeBytes(wav, makeWav(22050, 1, 16, 0.05));
            for (const auto& [name, value] : c.env) ::setenv(name, value, 1);
            SdlAudio& audio = SdlAudio::instance();
            const auto start = Clock::now();
            bool opened = false;
            for (int i = 0; i < 25; ++i) {
                audio.play(wav);
                opened = opened || audio.deviceOpen();
                std::this_thread::sleep_for(100ms);
            }
            const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            opened = opened || !waitFor([&] { return !audio.opening(); }) || audio.deviceOpen();
            std::filesystem::remove_all(templ);
            std::fprintf(stderr, "%d %.0f %d\n", audio.attempts(), took, opened ? 1 : 0);
            std::_Exit(0);
        };
        std::string err;
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), ::testing::Truly([&](const std::string& e) {
                        err = e;
                        return true;
                    }))
            << c.name;
        int attempts = -1, opened = -1;
        double took = -1;
        std::istringstream(err) >> attempts >> took >> opened;
        EXPECT_GE(attempts, 1) << c.name << ": " << err;
        EXPECT_LE(attempts, 1 + static_cast<int>(took / SdlAudio::kRetryMs)) << c.name << ": " << err;
        EXPECT_EQ(opened, 0) << c.name << ": a device opened, or the last attempt never ended: " << err;
    }
}

// A sound server that does not answer (stopped by SIGSTOP, say) holds up the opening of a
// device for as long as it sleeps. Here the disk driver's output is a pipe with no reader,
// which holds the open of the device just as long. No play waits for it, and a play once
// the reader is there is heard. A play that did wait would come back only when the guard
// opens the pipe after 20 s.
TEST(SdlAudioRetry, AServerThatDoesNotAnswerCostsAPlayNoWaitAndIsHeardOnceItAnswers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        char templ[] = "/tmp/sdl_audio_hung_XXXXXX";
        if (::mkdtemp(templ) == nullptr) std::_Exit(10);
        const std::string dir = templ, out = dir + "/out.raw";
        if (::mkfifo(out.c_str(), 0600) != 0) std::_Exit(11);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        // Silence while the server sleeps, so that whatever is heard afterwards is the tone.
        const std::string quiet = writeBytes(dir + "/quiet.wav", makeWav(22050, 1, 16, 0.05, 0.0));
        const std::string tone = writeBytes(dir + "/tone.wav", makeWav(22050, 1, 16, 0.3));

        std::mutex m;
        std::condition_variable cv;
        bool done = false, guarded = false;
        std::thread guard([&] {
            std::unique_lock<std::mutex> lock(m);
            if (cv.wait_for(lock, 20s, [&] { return done; })) return;
            guarded = true;
            ::open(out.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        });
        const auto finish = [&](int code) {
            {
                std::lock_guard<std::mutex> lock(m);
                done = true;
                if (code == 0 && guarded) code = 2;
            }
            cv.notify_one();
            guard.join();
            std::filesystem::remove_all(dir);
            std::_Exit(code);
        };

        SdlAudio& audio = SdlAudio::instance();
        if (!audio.play(quiet) || audio.attempts() != 1) finish(1);
        // A walk's worth of steps, every one of them while the device is still being opened.
        for (int i = 0; i < 20; ++i) {
            audio.play(quiet);
            if (!audio.opening() || audio.deviceOpen()) finish(3);
        }
        {
            std::lock_guard<std::mutex> lock(m);
            if (guarded) finish(2);
        }
        if (audio.attempts() != 1) finish(4);

        // The server answers.
        const int reader = ::open(out.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader < 0) finish(12);
        if (!waitFor([&] { return audio.deviceOpen(); })) finish(5);
        if (!audio.play(tone) || audio.queuedBytes() == 0) finish(6);
        std::size_t loud = 0;
        const bool heard = waitFor([&] {
            char buf[4096];
            const ssize_t n = ::read(reader, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) loud += buf[i] != 0;
            return loud > 1000;
        });
        ::close(reader);
        finish(heard ? 0 : 7);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "^$")
        << "1: the first play failed, 2: a play waited for the server, 3: the open ended without "
           "its server, 4: another attempt started, 5: no device once the server answered, 6: the "
           "play then failed, 7: nothing heard";
}

// A device whose output fails mid-sound is lost, as when the sound server goes away; a
// later play opens a new one, and its sound is heard.
TEST(SdlAudioRetry, ALostDeviceIsOpenedAgainAtALaterPlay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        char templ[] = "/tmp/sdl_audio_lost_XXXXXX";
        if (::mkdtemp(templ) == nullptr) std::_Exit(10);
        const std::string dir = templ, out = dir + "/out.raw";
        // Every write fails: the disk driver reports the device lost at its first block.
        if (::symlink("/dev/full", out.c_str()) != 0) std::_Exit(11);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        const std::string wav = dir + "/s1.wav";
        writeBytes(wav, makeWav(22050, 1, 16, 0.3));
        SdlAudio& audio = SdlAudio::instance();
        int code = 0;
        if (!audio.play(wav) || !waitFor([&] { return audio.deviceOpen(); })) code = 1;
        // The device holds /dev/full open: the next one writes to a plain file.
        ::unlink(out.c_str());
        // A play every 100 ms, as a game would make, until one is heard from a new device.
        const bool back = code == 0 && waitFor([&] {
                              audio.play(wav);
                              std::this_thread::sleep_for(100ms);
                              return loudBytes(out) > 0;
                          });
        if (code == 0 && !back) code = 2;
        std::filesystem::remove_all(dir);
        std::_Exit(code);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "^$")
        << "1: the first device did not open, 2: no sound from a new device after the loss";
}

// A process of its own, so that nothing has played in it yet.
TEST(SdlAudioLoading, NoSdlLibraryIsLoadedBeforeTheFirstPlayOfAReadableFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        char templ[] = "/tmp/sdl_audio_load_XXXXXX";
        if (::mkdtemp(templ) == nullptr) std::_Exit(10);
        const std::string dir = templ;
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (dir + "/out.raw").c_str(), 1);
        const std::string wav = dir + "/s1.wav";
        writeBytes(wav, makeWav(22050, 1, 16, 0.05));
        int code = 0;
        SdlAudio& audio = SdlAudio::instance();
        if (sdlLoaded())
            code = 1;
        else if (audio.play(dir + "/missing.wav") || audio.play(dir) || sdlLoaded())
            code = 2;
        else if (!audio.play(wav))
            code = 3;
        else if (!sdlLoaded())
            code = 4;
        ::unlink(wav.c_str());
        ::unlink((dir + "/out.raw").c_str());
        ::rmdir(templ);
        std::_Exit(code);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "^$")
        << "1: loaded at start, 2: loaded for a file that cannot play, 3: did not play, "
           "4: played without the library";
}

}  // namespace

// The player closes its idle device from a timer: it needs the application's event loop,
// as in the program.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
