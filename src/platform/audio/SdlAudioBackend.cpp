/*
 * Opens a paused SDL device, ties its callback to a heap-allocated backend and then starts it.
 * From there the main thread passes voices in through Submit, while SDL's thread pulls samples
 * through Callback; both touch mixer_, and the device lock keeps them apart.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

namespace fm {
namespace {

// SDL returns null when no driver is active, and a std::string must not be built from null.
std::string DriverOrEmpty() {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  // The backend's address is known only after construction: open paused, point the callback at
  // it, then start.
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(0, want.freq, DriverOrEmpty()));
  // Set before opening because SDL copies the spec then; moving the unique_ptr later does not move
  // the backend itself.
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // Allowing no changes makes SDL convert for the hardware, so the callback gets mono floats at
  // the requested rate.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    // Copied before the reset, as shutting down the subsystem could replace SDL's message.
    error = SDL_GetError();
    backend.reset();  // quits the audio subsystem
    return nullptr;
  }
  backend->device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

std::unique_ptr<AudioBackend> SdlAudioBackend::OpenOrSilent() {
  std::string error;
  if (auto device = Open(error)) return device;
  Log::Warning("Audio: no sound device (", error, "); running silent");
  return std::make_unique<SilentAudioBackend>();
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device, int rate, std::string driver)
    : device_(device), rate_(rate), driver_(std::move(driver)), mixer_(rate) {
  held_.reserve(VoiceMixer::kMaxVoices);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing first ends the callback before mixer_ and held_ are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Submit(std::span<const AudioVoice> voices,
                             std::span<const std::shared_ptr<const AudioClip>> clips) {
  SDL_LockAudioDevice(device_);
  mixer_.Replace(voices);
  // Clips released here are no longer read: the audio thread now holds only the new voices.
  const std::size_t n = std::min(clips.size(), VoiceMixer::kMaxVoices);
  held_.assign(clips.begin(), clips.begin() + static_cast<std::ptrdiff_t>(n));
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  backend->mixer_.Mix({reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)});
}

}  // namespace fm
