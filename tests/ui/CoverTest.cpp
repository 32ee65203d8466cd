/*
 * Plays the cover screen through a Player and checks what the reader sees and hears on it:
 * pictures and texts, music, particles, the start button and the notice about the preference
 * store. Every test builds its own Player, lets time pass with Frames, Seconds or a helper such as
 * ToCover, and then reads the Cover component, the log of audio actions or a screen's alpha. The
 * last two tests hand the Player a real SQLite store whose file was blocked or damaged beforehand,
 * so that the notice has something to report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayerHarness.h"
#include "base/Log.h"
#include "services/AppInfo.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/TempDir.h"
#include "ui/AudioManager.h"
#include "ui/cover/Cover.h"
#include "ui/cover/CoverParticles.h"
#include "ui/dialogs/MessageDialog.h"

using namespace bivio;
using namespace bivio::test;

namespace {

Cover& TheCover(Player& p) {
    return *p.Screen("Cover")->GetComponent<Cover>();
}

// Counts exact matches over the whole log of audio actions, which no test here clears, so music
// started a second time reads 2.
int Count(Player& p, const std::string& action) {
    return int(std::count(p.audio->actions.begin(), p.audio->actions.end(), action));
}

// The texts of the messages to the reader still open.
std::vector<std::string> Messages(Player& p) {
    std::vector<std::string> texts;
    for (Element* root : p.engine->Roots())
        root->ForEachInHierarchy([&](Element& e) {
            // An answered dialog can still be in the tree while it waits to be destroyed, so those
            // on their way out are not counted as open.
            if (auto* d = e.GetComponent<MessageDialog>(); d && !e.IsDestroyRequested())
                texts.push_back(d->BodyTxt->text);
        });
    return texts;
}

bool NoticeShown(Player& p) {
    Label* notice = TheCover(p).StoreNotice.Get();
    return notice && notice->GetElement().ActiveInHierarchy();
}

}  // namespace

TEST(Cover, ShowsTheBooksPicturesAuthorAndTheAppsVersion) {
    LogCapture log;
    Player p;
    p.Frames(1);
    Cover& cover = TheCover(p);
    EXPECT_EQ(cover.cover->picture->name, "cover");
    EXPECT_EQ(cover.title->picture->name, "cover-title");
    EXPECT_EQ(cover.title->GetElement().Size(), Vec2(300, 80));
    EXPECT_EQ(cover.Author->text, "di Ada Rocca");
    EXPECT_EQ(cover.Version->text, "v" + AppInfo::Version());
    // The title picture says the title; its text is kept for the screen's text only.
    EXPECT_EQ(cover.TitleText->text, "Il faro nella nebbia");
    EXPECT_EQ(cover.TitleText->color.a, 0);
    EXPECT_FALSE(NoticeShown(p));  // the store has nothing to say
}

TEST(Cover, ABookWithoutPicturesOrAuthorKeepsTheTemplatesAndAnEmptyAuthor) {
    LogCapture log;
    Player p("reader-broken");
    p.Frames(1);
    Cover& cover = TheCover(p);
    EXPECT_EQ(cover.cover->picture, nullptr);
    EXPECT_EQ(cover.title->picture, nullptr);
    EXPECT_EQ(cover.Author->text, "");
    EXPECT_EQ(cover.TitleText->text, "Il libro rotto");
    // With no picture to say the title, its text has to be visible: the alpha is above 0 here,
    // where the illustrated book has exactly 0.
    EXPECT_GT(cover.TitleText->color.a, 0);
    EXPECT_FALSE(cover.particlesTemplate);
    // Music and particles start when the cover is shown, so their absence proves something only
    // after this call.
    p.ToCover();
    EXPECT_FALSE(cover.particlesInstance);
    EXPECT_FALSE(p.Played("music play music"));
}

TEST(Cover, MusicAndParticlesWhileShownAndATenSecondFadeWhenHidden) {
    LogCapture log;
    Player p;
    p.Seconds(1.2f);  // the splash is up, the cover is being shown
    Cover& cover = TheCover(p);
    EXPECT_EQ(Count(p, "music play music"), 1);
    ASSERT_TRUE(cover.particlesInstance);
    EXPECT_EQ(cover.particlesInstance->ChildCount(), 28u);
    p.Seconds(2);
    ASSERT_TRUE(p.Click("Inizia a leggere"));
    p.Seconds(1);
    ASSERT_TRUE(p.Click("Nuova partita"));
    SoundPlayer& music = *AudioManager::Instance->audioSourceMusic;
    // Halfway through the ten seconds of the fade the volume is near 0.5 and nothing has been
    // stopped yet. The tolerance of 0.05 is worth half a second of the fade.
    p.Seconds(5);
    EXPECT_FALSE(cover.particlesInstance);
    EXPECT_NEAR(music.Volume(), 0.5f, 0.05f);
    EXPECT_EQ(Count(p, "music stop"), 0);
    // Now 10.2 seconds after the click, the fade has ended: one stop is logged and the volume is
    // back at 1, ready for the next time the music plays.
    p.Seconds(5.2f);
    EXPECT_EQ(Count(p, "music stop"), 1);
    EXPECT_FLOAT_EQ(music.Volume(), 1);
}

TEST(Cover, BackOnTheCoverAfterAnEndingTheMusicPlaysOn) {
    LogCapture log;
    Player p;
    p.NewGame();
    p.Seconds(11);  // the music has faded out
    p.Game().OnEndOfTheStoryHandler(nullptr);
    p.Seconds(2.5f);
    EXPECT_EQ(p.Alpha("Cover"), 1);
    EXPECT_EQ(Count(p, "music play music"), 2);
    // Longer than a whole fade, so one still running from before would have stopped the new music
    // by now. The single stop counted is that of the first fade.
    p.Seconds(12);
    EXPECT_EQ(Count(p, "music stop"), 1);
    EXPECT_TRUE(AudioManager::Instance->audioSourceMusic->IsPlaying());
}

TEST(Cover, TheStartButtonGivesWayToThePopup) {
    LogCapture log;
    Player p;
    p.ToCover();
    // Taken while the button is on screen, because the checks below read it when it is hidden and
    // a search by caption would not find it.
    Button* start = p.FindButton("Inizia a leggere");
    ASSERT_TRUE(p.Click("Inizia a leggere"));
    p.Seconds(1);
    EXPECT_FALSE(start->GetElement().ActiveSelf());
    EXPECT_EQ(p.Alpha("Popup"), 1);
    ASSERT_TRUE(p.Click("Indietro"));
    p.Seconds(1);
    EXPECT_TRUE(start->GetElement().ActiveSelf());
    EXPECT_EQ(p.Alpha("Popup"), 0);
}

TEST(Cover, ParticlesRiseAndNeverCatchThePointer) {
    LogCapture log;
    Player p;
    p.ToCover();
    Element* effect = TheCover(p).particlesInstance.Get();
    ASSERT_NE(effect, nullptr);
    Element* mote = effect->Child(0);
    float y = mote->rect.anchoredPosition.y;
    p.Frames(3);
    EXPECT_NE(mote->rect.anchoredPosition.y, y);
    // A particle that was a raycast target could take the click meant for a button it drifts over.
    for (Element* m : effect->Children()) EXPECT_FALSE(m->GetComponent<Image>()->raycastTarget);
}

// A store that cannot be written is said on the cover, and again at the first save that
// fails; the saves after it fail quietly, and once the store can write the notice is gone.
TEST(Cover, SaysWhenProgressCannotBeSavedAndSoDoesTheFirstFailedSave) {
    LogCapture log;
    bivio::test::TempDir dir;
    auto file = dir / "prefs.sqlite";
    std::filesystem::create_directory(file);  // a folder where the file should be
    const std::string notice = "I progressi non possono essere salvati: il file delle preferenze " +
                               file.string() + " non è scrivibile.";
    Player p("reader-book", std::make_shared<SqlitePreferenceStore>(file));
    p.ToCover();
    ASSERT_TRUE(NoticeShown(p));
    EXPECT_EQ(TheCover(p).StoreNotice->text, notice);
    EXPECT_TRUE(Messages(p).empty());

    ASSERT_TRUE(p.Click("Inizia a leggere"));
    p.Seconds(1);
    ASSERT_TRUE(p.Click("Nuova partita"));
    p.Seconds(2.5f);
    // Both saves return false, but only the first opens a message, with the same text as the
    // cover's notice; hence the single entry expected below.
    EXPECT_FALSE(p.Game().SaveCheckpoint());
    EXPECT_FALSE(p.Game().SaveCurrent());
    EXPECT_EQ(Messages(p), std::vector<std::string>{notice});

    // The folder is empty, so remove can delete it, and the path is free for the store to create
    // its file at the next save.
    std::filesystem::remove(file);
    EXPECT_TRUE(p.Game().SaveCurrent());  // tried again, and written
    p.Game().OnEndOfTheStoryHandler(nullptr);
    p.Seconds(2.5f);
    EXPECT_EQ(p.Alpha("Cover"), 1);
    EXPECT_FALSE(NoticeShown(p));
}

TEST(Cover, SaysWhereADamagedStoreWasKept) {
    LogCapture log;
    bivio::test::TempDir dir;
    auto file = dir / "prefs.sqlite";
    // These bytes lack the header of a SQLite database, so the file counts as damaged and not as
    // new. The temporary stream closes at the end of the statement, so the bytes are on disk
    // before the store opens the file.
    std::ofstream(file) << std::string(3000, 'x');
    auto store = std::make_shared<SqlitePreferenceStore>(file);
    // The move happens while the store is constructed. Asserted here because the expected text
    // below dereferences the path.
    ASSERT_TRUE(store->MovedAside());
    Player p("reader-book", store);
    p.ToCover();
    ASSERT_TRUE(NoticeShown(p));
    EXPECT_EQ(TheCover(p).StoreNotice->text,
              "Il file delle preferenze era danneggiato: è stato conservato come " +
                  store->MovedAside()->string() + " e ne è stato creato uno nuovo.");
}
