/*
 * Takes one player of a recording audio output through play, one-shot and stop, checking its state
 * and the shared list of actions.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "services/Audio.h"

using namespace bivio;

TEST(Audio, RecordingPlayersKeepStateAndWriteEveryAction) {
    RecordingAudio out;
    auto ui = out.CreatePlayer("ui");
    auto click = std::make_shared<SoundClip>(SoundClip{"click", {}});
    auto badge = std::make_shared<SoundClip>(SoundClip{"badge", {}});
    ui->SetClip(click);
    ui->Play();
    ui->PlayOneShot(badge);
    EXPECT_EQ(ui->Clip(), click);
    EXPECT_TRUE(ui->IsPlaying());
    ui->Stop();
    EXPECT_FALSE(ui->IsPlaying());
    // Volume is clamped to 0..1, and neither call adds an entry to the actions checked below.
    ui->SetVolume(1.5f);
    EXPECT_EQ(ui->Volume(), 1);
    ui->SetVolume(-1);
    EXPECT_EQ(ui->Volume(), 0);
    EXPECT_EQ(out.actions,
              (std::vector<std::string>{"ui play click", "ui oneshot badge", "ui stop"}));
}
