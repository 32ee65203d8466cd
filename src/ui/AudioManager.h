// The sound service: background music and four short effects on two players. The first
// service is the one of the run; a later one destroys its own element.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "services/Audio.h"

namespace bivio {

class AudioManager : public Behaviour {
  public:
    static AudioManager* Instance;

    // Where the book's music is read from when the service starts.
    static constexpr const char* MUSIC_PATH = "Book/Audio/music";
    // How long the music takes to fade out when it stops.
    static constexpr float MUSIC_FADE_SECONDS = 10;

    std::unique_ptr<SoundPlayer> audioSourceUI;
    std::unique_ptr<SoundPlayer> audioSourceMusic;
    // The effects (set in the template).
    ClipRef Click, Checkpoint, Footer, Badge;
    // The book's music; absent when the book has none.
    ClipRef music;

    void Awake() override;
    void OnDestroy() override;

    void PlayClick() { PlayEffect(Click); }
    void PlayCheckpoint() { PlayEffect(Checkpoint); }
    void PlayFooter() { PlayEffect(Footer); }
    // Over whatever the effects player plays, leaving its clip as it is.
    void PlayBadge();
    void PlayMusic();
    void StopMusic();
    // Lowers the player's volume linearly to 0 over `duration` seconds of frame time, one
    // step after each drawn frame, then stops it and gives it back its starting volume.
    RoutineHandle FadeOut(SoundPlayer& player, float duration);

  private:
    void PlayEffect(const ClipRef& clip);
    Routine FadeOutRoutine(SoundPlayer& player, float duration);
};

// On a button: every click plays the click sound.
class AudioBtn : public Behaviour {
  public:
    void Awake() override;
};

}  // namespace bivio
