/*
 * Plays clips on SDL_mixer channels: each player has one fixed channel, and one-shot clips take a
 * free channel beyond those. Playing asks the shared Device for the clip's chunk, which opens the
 * audio device if needed and loads each file once. Players made before the device opens are only
 * counted, and get their channels when it does. Each player shares ownership of the Device, so
 * sound closes after the last holder is gone.
 */
#include "front/window/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "base/Log.h"

namespace bivio {

struct MixerAudio::Device {
    enum class State { Closed, Open, Failed } state = State::Closed;
    int players = 0;
    std::map<std::filesystem::path, Mix_Chunk*> chunks;

    bool Open() {
        if (state == State::Open) return true;
        // A failure is final: later plays return here without trying or warning again.
        if (state == State::Failed) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning("No sound: {}", SDL_GetError());
            state = State::Failed;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
        state = State::Open;
        // Needs the state set to Open first, or Reserve would return without making channels for
        // the players already counted.
        Reserve();
        return true;
    }
    // One channel per player, more for the clips played over them.
    void Reserve() {
        if (state != State::Open) return;
        // With 3 players there are 19 channels: 0 to 2 are reserved for them, and 3 to 18 are left
        // for one-shots, which ask for channel -1.
        Mix_AllocateChannels(players + 16);
        Mix_ReserveChannels(players);
    }
    Mix_Chunk* Chunk(const ClipRef& clip) {
        if (!clip || !Open()) return nullptr;
        auto it = chunks.find(clip->file);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(clip->file.c_str());
        if (!c) Log::Warning("Sound \"{}\" does not play: {}", clip->name, Mix_GetError());
        // A failed load is kept as null, so the file is not read, nor the warning logged, at each
        // play.
        chunks.emplace(clip->file, c);
        return c;
    }
    ~Device() {
        if (state != State::Open) return;
        // Playback stops before the chunks it reads from are freed.
        Mix_HaltChannel(-1);
        for (auto& [file, c] : chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {
int ToMixerVolume(float v) {
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

class MixerPlayer : public SoundPlayer {
  public:
    MixerPlayer(std::string n, std::shared_ptr<MixerAudio::Device> d, int channel)
        : SoundPlayer(std::move(n)), device(std::move(d)), channel(channel) {}
    ~MixerPlayer() override { Stop(); }

    void Play() override {
        Mix_Chunk* c = device->Chunk(clip);
        if (!c) return;
        // Set at each play, since a volume chosen while the device was closed has not reached the
        // mixer.
        Mix_Volume(channel, ToMixerVolume(volume));
        Mix_PlayChannel(channel, c, loop ? -1 : 0);
    }
    void PlayOneShot(const ClipRef& shot) override {
        Mix_Chunk* c = device->Chunk(shot);
        if (!c) return;
        int ch = Mix_PlayChannel(-1, c, 0);
        // With every spare channel busy the result is -1 and the clip is dropped. A channel keeps
        // the volume of its previous clip, so it is set anew.
        if (ch >= 0) Mix_Volume(ch, ToMixerVolume(volume));
    }
    void Stop() override {
        if (device->state == MixerAudio::Device::State::Open) Mix_HaltChannel(channel);
    }
    bool IsPlaying() const override {
        return device->state == MixerAudio::Device::State::Open && Mix_Playing(channel) != 0;
    }
    void SetVolume(float v) override {
        SoundPlayer::SetVolume(v);
        if (device->state == MixerAudio::Device::State::Open)
            Mix_Volume(channel, ToMixerVolume(volume));
    }

  private:
    std::shared_ptr<MixerAudio::Device> device;
    int channel;
};
}  // namespace

MixerAudio::MixerAudio() : device(std::make_shared<Device>()) {}
MixerAudio::~MixerAudio() = default;

bool MixerAudio::Open() {
    return device->Open();
}
bool MixerAudio::IsOpen() const {
    return device->state == Device::State::Open;
}

std::unique_ptr<SoundPlayer> MixerAudio::CreatePlayer(std::string name) {
    // Numbers are not reused when a player goes, so no two players share a channel.
    int channel = device->players++;
    device->Reserve();
    return std::make_unique<MixerPlayer>(std::move(name), device, channel);
}

}  // namespace bivio
