#include "forms/sdl_audio.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <dlfcn.h>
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

// On a machine with no sound card, SDL's ALSA driver (tried after PipeWire and PulseAudio)
// makes alsa-lib write a screenful of "cannot find card" lines to stderr. SDL loads the
// library at run time, so it is loaded here first, kept loaded, and given a handler that
// drops its messages; SDL then gets the same instance.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
  void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(lib, "snd_lib_error_set_handler"))) set(quietAlsa);
}

}  // namespace

SdlAudio& SdlAudio::instance() {
  // Never destroyed: closing the device or quitting SDL at exit only delays the exit,
  // and the operating system reclaims the device anyway.
  static SdlAudio* const audio = new SdlAudio();
  return *audio;
}

bool SdlAudio::ensureDevice() {
  if (device_ != 0) return true;
  // One attempt per run. Opening can be slow when there is no sound server (connection
  // timeouts), and a failed attempt repeated on every step of a move would stall the game.
  if (triedOpen_) return false;
  triedOpen_ = true;

  // Without this SDL takes over SIGINT and SIGTERM, and the program would no longer end
  // on Ctrl+C or a plain kill.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Sound is a nicety here: its drivers' notices and warnings are not for the player's
  // terminal. The program uses SDL for nothing else.
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  silenceAlsa();
  SDL_SetHintWithPriority(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Purvane", SDL_HINT_DEFAULT);
  // A data chunk shorter than its header says is refused instead of played in part. The
  // RIFF size, often wrong in files written by simple tools, is not held against a file.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;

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
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = dev;
  freq_ = have.freq;
  format_ = have.format;
  channels_ = have.channels;
  // The device runs from here on; an empty queue plays silence.
  SDL_PauseAudioDevice(dev, 0);
  return true;
}

bool SdlAudio::play(const std::string& path) {
  // Every call cuts off the sound still playing, whether or not the new one plays.
  stop();

  std::vector<Uint8> file;
  if (!readSmallFile(path, file)) return false;
  if (!ensureDevice()) return false;

  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (rw == nullptr) return false;
  SDL_AudioSpec spec{};
  Uint8* wav = nullptr;
  Uint32 wavLen = 0;
  if (SDL_LoadWAV_RW(rw, 1, &spec, &wav, &wavLen) == nullptr) return false;
  file.clear();
  file.shrink_to_fit();

  const Uint8* data = wav;
  std::size_t len = wavLen;
  std::vector<Uint8> converted;
  SDL_AudioCVT cvt{};
  const int need = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq,
                                     static_cast<SDL_AudioFormat>(format_), channels_, freq_);
  bool ok = need >= 0 && wavLen > 0;
  if (ok && need > 0) {
    const std::size_t room = static_cast<std::size_t>(wavLen) * static_cast<std::size_t>(cvt.len_mult);
    ok = cvt.len_mult > 0 && room <= kMaxConvertedBytes;
    if (ok) {
      converted.resize(room);
      std::memcpy(converted.data(), wav, wavLen);
      cvt.buf = converted.data();
      cvt.len = static_cast<int>(wavLen);
      ok = SDL_ConvertAudio(&cvt) == 0 && cvt.len_cvt > 0;
      data = converted.data();
      len = ok ? static_cast<std::size_t>(cvt.len_cvt) : 0;
    }
  }
  if (ok) {
    // Under the device lock, so the audio thread never sees the queue between the clear
    // and the new sound.
    SDL_LockAudioDevice(device_);
    SDL_ClearQueuedAudio(device_);
    ok = SDL_QueueAudio(device_, data, static_cast<Uint32>(len)) == 0;
    SDL_UnlockAudioDevice(device_);
  }
  SDL_FreeWAV(wav);
  return ok;
}

void SdlAudio::stop() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  SDL_ClearQueuedAudio(device_);
  SDL_UnlockAudioDevice(device_);
}

std::size_t SdlAudio::queuedBytes() {
  return device_ != 0 ? SDL_GetQueuedAudioSize(device_) : 0;
}

bool SdlAudio::deviceOpen() const { return device_ != 0; }

}  // namespace forms
