/*
 * Checks the sound service by what it asks of a recording output, and the reading of a book's
 * store addresses. The fixture puts the resources and the output into a headless engine before it
 * instantiates the audio template, then takes the manager from AudioManager::Instance. Tests call
 * the manager, move engine time on, and compare one list of actions in call order, each entry led
 * by its player, "ui" or "music". The last test needs no engine and reads a small record through
 * Resources alone.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "testing/TempDir.h"
#include "ui/AppInfoSO.h"
#include "ui/AudioManager.h"
#include "ui/ScreenTemplates.h"

using namespace bivio;
namespace fs = std::filesystem;

namespace {

// The sound service on a headless engine with a recording output; `book` is the author's
// folder standing for "Book/".
struct Sound {
    // Declared before the engine and so destroyed after it: the folder outlasts what was loaded
    // from it.
    test::TempDir book;
    Engine engine;
    std::shared_ptr<RecordingAudio> out = std::make_shared<RecordingAudio>();
    AudioManager* audio = nullptr;
    explicit Sound(bool withMusic = false) {
        if (withMusic) {
            // Has to be in place before the service is instantiated below. The footer sound merely
            // serves as some playable music.
            fs::create_directories(book / "Audio");
            fs::copy_file(fs::path(BIVIO_RESOURCES_DIR) / "_Common/Audio/footer.wav",
                          book / "Audio/music.wav");
        }
        auto res = std::make_shared<Resources>(BIVIO_RESOURCES_DIR);
        res->SetBookFolder(book.path);
        SetResources(engine, res);
        SetAudio(engine, out);
        ScreenTemplates::RegisterAll(engine.Templates());
        engine.Instantiate(ScreenTemplates::AUDIO);
        audio = AudioManager::Instance;
    }
};

}  // namespace

TEST(AudioManager, EffectsRestartAndTheBadgePlaysOverThem) {
    Sound s;
    ASSERT_NE(s.audio, nullptr);
    s.audio->PlayClick();
    s.audio->PlayClick();
    s.audio->PlayBadge();
    s.audio->PlayCheckpoint();
    s.audio->PlayFooter();
    EXPECT_EQ(s.out->actions,
              (std::vector<std::string>{"ui play click", "ui play click", "ui oneshot badge",
                                        "ui play checkpoint", "ui play footer"}));
    // A one-shot leaves the player's clip alone, so it is still the footer from the last ordinary
    // play.
    s.audio->PlayBadge();
    EXPECT_EQ(s.audio->audioSourceUI->Clip()->name, "footer");
}

TEST(AudioManager, WithoutMusicNothingPlaysAndNothingIsLogged) {
    // Opened before the fixture, so a complaint while the service starts up would be caught too.
    LogCapture capture;
    Sound s;
    EXPECT_EQ(s.audio->music, nullptr);
    s.audio->PlayMusic();
    EXPECT_TRUE(s.out->actions.empty());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(AudioManager, MusicFromTheBookLoopsAndFadesOutOverTenSeconds) {
    Sound s(true);
    ASSERT_NE(s.audio->music, nullptr);
    s.audio->PlayMusic();
    SoundPlayer& music = *s.audio->audioSourceMusic;
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.IsPlaying());
    music.SetVolume(0.8f);
    s.audio->StopMusic();
    s.engine.RunFor(5, 0.1f);
    // Half of the ten seconds leaves half of 0.8. One step of 0.1 s takes 0.008, so the tolerance
    // allows for one step more or less.
    EXPECT_NEAR(music.Volume(), 0.4f, 0.01f);
    // Music started while the fade runs keeps getting quieter and is stopped with it.
    s.audio->PlayMusic();
    // Brings the total to 10.2 s, just past the end of the fade. The player then stops and gets
    // back the 0.8 it had before.
    s.engine.RunFor(5.2f, 0.1f);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
    EXPECT_EQ(s.out->actions,
              (std::vector<std::string>{"music play music", "music play music", "music stop"}));
}

TEST(AudioManager, FadeOutStepsAfterEachDrawnFrame) {
    Sound s;
    SoundPlayer& p = *s.audio->audioSourceUI;
    // Gives the fade a last frame time of 0.25 s to use in its first step.
    s.engine.Frame(0.25f);
    // The first step runs at once with the last frame's time.
    RoutineHandle h = s.audio->FadeOut(p, 1);
    EXPECT_FLOAT_EQ(p.Volume(), 0.75f);
    s.engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(p.Volume(), 0.5f);
    // The volume goes from 0.5 to 0.25 and then to 0. The stop and the return to full volume come
    // one step later.
    s.engine.Frame(0.25f);
    s.engine.Frame(0.25f);
    EXPECT_FALSE(h->Done());  // at 0 now: stops at its next step
    s.engine.Frame(0.25f);
    EXPECT_TRUE(h->Done());
    EXPECT_EQ(p.Volume(), 1);
}

TEST(AudioManager, FadingASilentPlayerOrOverNoTimeStopsAtOnce) {
    Sound s;
    SoundPlayer& p = *s.audio->audioSourceUI;
    p.SetVolume(0);
    // Both cases finish inside the call, keep the volume they started with, and still send a stop
    // to the output.
    EXPECT_TRUE(s.audio->FadeOut(p, 10)->Done());
    EXPECT_EQ(p.Volume(), 0);
    p.SetVolume(0.6f);
    EXPECT_TRUE(s.audio->FadeOut(p, 0)->Done());
    EXPECT_FLOAT_EQ(p.Volume(), 0.6f);
    EXPECT_EQ(s.out->actions, (std::vector<std::string>{"ui stop", "ui stop"}));
}

TEST(AudioManager, AudioBtnClicksAndTheFirstServiceWins) {
    Sound s;
    Element* second = s.engine.Instantiate(ScreenTemplates::AUDIO);
    EXPECT_EQ(AudioManager::Instance, s.audio);
    EXPECT_TRUE(second->IsDestroyRequested());

    // The test never calls the service here: AudioBtn beside a Button is enough to make its click
    // sound.
    Element* e = s.engine.CreateRoot("button");
    auto* button = e->AddComponent<Button>();
    {
        Engine::ConstructionScope scope(s.engine);
        e->AddComponent<AudioBtn>();
    }
    button->Click();
    EXPECT_EQ(s.out->actions, std::vector<std::string>{"ui play click"});
}

TEST(AppInfoSO, ReadFromTheBooksRecord) {
    test::TempDir book;
    Resources res(BIVIO_RESOURCES_DIR);
    res.SetBookFolder(book.path);
    EXPECT_FALSE(AppInfoSO::Load(res));
    // The temporary stream closes at the end of this statement, so the record is fully written
    // before Load reads it.
    std::ofstream(book / "AppInfo.json") << R"({"AppleId": "https://a.example/1", "GoogleId": 7})";
    LogCapture capture;
    auto info = AppInfoSO::Load(res);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->AppleId, "https://a.example/1");
    // A number where text is expected costs only that field: it stays empty with a warning, while
    // AppleId is still read.
    EXPECT_EQ(info->GoogleId, "");
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              std::vector<std::string>{"Book/AppInfo field GoogleId is not text"});
    EXPECT_EQ(info->StoreAddressFor(RuntimePlatform::IPhone), "https://a.example/1");
    EXPECT_EQ(info->StoreAddressFor(RuntimePlatform::Android), "");
    // A platform with neither store gets an empty address, not one of the other two.
    EXPECT_EQ(info->StoreAddressFor(RuntimePlatform::Linux), "");
}
