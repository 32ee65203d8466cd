// Sound through SDL2_mixer (kept with the window's libraries, away from the headless layers). The
// audio device is opened on the first play, not before, so a run that never plays a sound never
// touches the sound system; when no device can be opened the players keep their state silently and
// one warning is logged.
#pragma once

#include <memory>

#include "services/Audio.h"

namespace bivio {

class MixerAudio : public AudioOutput {
  public:
    MixerAudio();
    ~MixerAudio() override;
    std::unique_ptr<SoundPlayer> CreatePlayer(std::string name) override;

    // Opens the device if it is not open yet; false when there is no sound.
    bool Open();
    bool IsOpen() const;

    struct Device;

  private:
    std::shared_ptr<Device> device;
};

}  // namespace bivio
