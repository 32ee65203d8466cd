#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/Log.h"
#include "front/window/MixerAudio.h"
#include "services/Resources.h"

using namespace bivio;

namespace {
// The app's own resources, with the four effect clips.
std::filesystem::path AppResources() {
    return std::filesystem::path(BIVIO_FIXTURES_DIR) / ".." / ".." / "resources";
}
}  // namespace

// The real output on SDL's dummy device: opened on the first play, plays the shipped clips.
TEST(Audio, MixerPlaysThroughTheDeviceOpenedOnFirstUse) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Resources r(AppResources());
    MixerAudio out;
    auto ui = out.CreatePlayer("ui");
    EXPECT_FALSE(out.IsOpen());
    ui->SetClip(r.TryLoadClip("_Common/Audio/checkpoint"));
    ui->Play();
    ASSERT_TRUE(out.IsOpen());
    EXPECT_TRUE(ui->IsPlaying());
    ui->PlayOneShot(r.TryLoadClip("_Common/Audio/badge"));
    ui->SetVolume(0.5f);
    ui->Stop();
    EXPECT_FALSE(ui->IsPlaying());

    LogCapture capture;
    auto missing = std::make_shared<SoundClip>(SoundClip{"gone", "/nonexistent/gone.wav"});
    ui->SetClip(missing);
    ui->Play();  // a clip that does not load plays nothing
    EXPECT_FALSE(ui->IsPlaying());
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// Without a sound device the players keep working silently; one warning says why.
TEST(AudioDeathTest, WithoutADeviceThePlayersStaySilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            Resources r(AppResources());
            MixerAudio out;
            auto ui = out.CreatePlayer("ui");
            ui->SetClip(r.TryLoadClip("_Common/Audio/click"));
            LogCapture capture;
            ui->Play();
            ui->Play();
            ui->SetVolume(0.3f);
            bool ok = !out.IsOpen() && !ui->IsPlaying() && ui->Volume() == 0.3f &&
                      capture.Lines().size() == 1 &&
                      capture.Lines()[0].text.starts_with("No sound: ");
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
