/*
 * Plays the effects and the music through two players owned by a single shared service. The first
 * instance to wake claims the shared pointer and makes the players, and buttons reach it through
 * that pointer. Stopping the music starts a routine that lowers the volume frame by frame.
 */
#include "ui/AudioManager.h"

#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "services/EngineServices.h"
#include "services/Resources.h"

namespace bivio {

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Awake() {
    // A duplicate leaves before it makes players or loads the music.
    if (Instance && Instance != this) {
        GetElement().Destroy();
        return;
    }
    Instance = this;
    auto& out = GetAudio(GetEngine());
    if (!audioSourceUI) audioSourceUI = out.CreatePlayer("ui");
    if (!audioSourceMusic) {
        audioSourceMusic = out.CreatePlayer("music");
        audioSourceMusic->loop = true;
    }
    music = GetResources(GetEngine()).TryLoadClip(MUSIC_PATH);
}

void AudioManager::OnDestroy() {
    // A duplicate that is destroyed must not clear the pointer to the service in use.
    if (Instance == this) Instance = nullptr;
}

void AudioManager::PlayEffect(const ClipRef& clip) {
    if (!audioSourceUI) return;
    audioSourceUI->SetClip(clip);
    audioSourceUI->Play();
}

void AudioManager::PlayBadge() {
    if (audioSourceUI) audioSourceUI->PlayOneShot(Badge);
}

void AudioManager::PlayMusic() {
    if (!music || !audioSourceMusic) return;
    audioSourceMusic->SetClip(music);
    audioSourceMusic->Play();
}

void AudioManager::StopMusic() {
    if (audioSourceMusic) FadeOut(*audioSourceMusic, MUSIC_FADE_SECONDS);
}

RoutineHandle AudioManager::FadeOut(SoundPlayer& player, float duration) {
    return StartRoutine(FadeOutRoutine(player, duration));
}

Routine AudioManager::FadeOutRoutine(SoundPlayer& player, float duration) {
    // Fixed at the beginning so that the steps stay linear: from 0.8 over 10 seconds, a frame of
    // 0.5 seconds takes off 0.04, and silence comes after 20 such frames.
    float start = player.Volume();
    while (true) {
        // A fade of no length stops at once rather than dividing by zero.
        if (player.Volume() <= 0 || !(duration > 0)) {
            player.Stop();
            player.SetVolume(start);
            co_return;
        }
        player.SetVolume(player.Volume() - start * GetEngine().DeltaTime() / duration);
        co_await EndOfFrame{};
    }
}

void AudioBtn::Awake() {
    if (auto* button = GetComponent<Button>())
        button->OnClick.Add([] {
            // Looked up at each click, so the button may wake before the service does.
            if (AudioManager::Instance) AudioManager::Instance->PlayClick();
        });
}

}  // namespace bivio
