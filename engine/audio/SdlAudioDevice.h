#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// The default sound output through SDL2: 48 kHz stereo float frames, mixed by an AudioMixer in
// SDL's audio thread in blocks of about 10 ms.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kBlockFrames = 512;

    // Opens the output; null when there is none (no sound card, no sound server), with the reason
    // in `error`.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Play(const SoundClip& clip, const VoiceParams& params) override { mixer_->Play(clip, params); }
    void SetMuted(bool muted) override { mixer_->SetMuted(muted); }
    bool muted() const override { return mixer_->muted(); }

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::unique_ptr<AudioMixer> mixer_;  ///< made once the output's rate is known
    std::uint32_t device_ = 0;
};

}  // namespace engine
