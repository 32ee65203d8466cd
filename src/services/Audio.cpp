/*
 * Headless players that make no sound and append each action to the list of the output that made
 * them, which therefore has to outlive them.
 */
#include "services/Audio.h"

namespace bivio {

namespace {
class RecordingPlayer : public SoundPlayer {
  public:
    RecordingPlayer(std::string n, RecordingAudio& out) : SoundPlayer(std::move(n)), out(out) {}
    void Play() override {
        out.actions.push_back(name + " play " + (clip ? clip->name : "(none)"));
        // Play without a clip is still logged, but does not count as playing. No clip runs out
        // here.
        playing = clip != nullptr;
    }
    void PlayOneShot(const ClipRef& c) override {
        if (c) out.actions.push_back(name + " oneshot " + c->name);
    }
    void Stop() override {
        out.actions.push_back(name + " stop");
        playing = false;
    }
    bool IsPlaying() const override { return playing; }

  private:
    RecordingAudio& out;
    bool playing = false;
};
}  // namespace

std::unique_ptr<SoundPlayer> RecordingAudio::CreatePlayer(std::string name) {
    return std::make_unique<RecordingPlayer>(std::move(name), *this);
}

}  // namespace bivio
