// SDL, loaded at run time: the sound player's table of the functions it calls. Internal to
// the forms runtime.
#pragma once

// Only for the types, constants and macros: SDL itself is loaded at run time (see sdl()).
#include <SDL.h>

namespace forms {

// Every SDL function the player calls, reached through a table filled by dlsym.
// clang-format off
#define FORMS_SDL_FUNCTIONS(X)                                                                  \
    X(SetHint) X(SetHintWithPriority) X(LogSetOutputFunction) X(InitSubSystem) X(QuitSubSystem) \
    X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(LockAudioDevice)               \
    X(UnlockAudioDevice) X(ClearQueuedAudio) X(QueueAudio) X(GetQueuedAudioSize)                \
    X(RWFromConstMem) X(LoadWAV_RW) X(FreeWAV) X(BuildAudioCVT) X(ConvertAudio)                 \
    X(GetAudioDeviceStatus)
// clang-format on

struct SdlApi {
#define FORMS_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    FORMS_SDL_FUNCTIONS(FORMS_SDL_MEMBER)
#undef FORMS_SDL_MEMBER
};

// The library, loaded at the first call and never unloaded; nullptr when it or one of its
// functions is missing, which is then the answer for the rest of the run.
const SdlApi* sdl();

// Keeps the ALSA library SDL may load from writing to stderr.
void silenceAlsa();

}  // namespace forms
