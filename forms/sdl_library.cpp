#include "forms/sdl_library.h"

#include <dlfcn.h>

namespace forms {

const SdlApi* sdl() {
    static const SdlApi* const api = []() -> const SdlApi* {
        void* lib = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) return nullptr;
        static SdlApi table;
        bool complete = true;
#define FORMS_SDL_LOOKUP(name)                                                       \
    table.name = reinterpret_cast<decltype(table.name)>(::dlsym(lib, "SDL_" #name)); \
    complete = complete && table.name != nullptr;
        FORMS_SDL_FUNCTIONS(FORMS_SDL_LOOKUP)
#undef FORMS_SDL_LOOKUP
        if (!complete) return nullptr;  // a library too old or not SDL: kept loaded, unused

        // Without this SDL takes over SIGINT and SIGTERM, and the program would no longer end
        // on Ctrl+C or a plain kill.
        table.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Sound is a nicety here: its drivers' notices and warnings are not for the player's
        // terminal. The program uses SDL for nothing else.
        table.LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
        table.SetHintWithPriority(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Purvane", SDL_HINT_DEFAULT);
        // A data chunk shorter than its header says is refused instead of played in part. The
        // RIFF size, often wrong in files written by simple tools, is not held against a file.
        table.SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
        return &table;
    }();
    return api;
}

namespace {

// On a machine with no sound card, SDL's ALSA driver (tried after PipeWire and PulseAudio)
// makes alsa-lib write a screenful of "cannot find card" lines to stderr. SDL loads the
// library at run time, so it is loaded here first, kept loaded, and given a handler that
// drops its messages; SDL then gets the same instance.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void silenceAlsa() {
    void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(lib, "snd_lib_error_set_handler"))) set(quietAlsa);
}

}  // namespace forms
