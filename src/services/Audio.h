// Sound playback. A `SoundPlayer` plays one clip at a time with a volume and can play a clip
// over whatever it plays; an `AudioOutput` makes players. `RecordingAudio` is the headless
// output: its players keep their state and write every action to one list that tests read.
// The real output is `MixerAudio`.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bivio {

struct SoundClip {
    std::string name;
    std::filesystem::path file;
};

using ClipRef = std::shared_ptr<const SoundClip>;

class SoundPlayer {
  public:
    explicit SoundPlayer(std::string name) : name(std::move(name)) {}
    virtual ~SoundPlayer() = default;

    const std::string& Name() const { return name; }
    const ClipRef& Clip() const { return clip; }
    void SetClip(ClipRef c) { clip = std::move(c); }

    // Plays the current clip from its start; whatever the player played stops.
    virtual void Play() = 0;
    // Plays `c` over whatever the player plays, leaving the current clip as it is.
    virtual void PlayOneShot(const ClipRef& c) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    float Volume() const { return volume; }
    // Kept within 0..1.
    virtual void SetVolume(float v) { volume = std::clamp(v, 0.0f, 1.0f); }
    bool loop = false;

  protected:
    std::string name;
    ClipRef clip;
    float volume = 1;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual std::unique_ptr<SoundPlayer> CreatePlayer(std::string name) = 0;
};

class RecordingAudio : public AudioOutput {
  public:
    // One line per action: "<player> play <clip>", "<player> oneshot <clip>",
    // "<player> stop".
    std::vector<std::string> actions;
    std::unique_ptr<SoundPlayer> CreatePlayer(std::string name) override;
};

}  // namespace bivio
