// The dice-test screen: its texts, the throw, the result a second after the dice stop, the
// outcome handed back once on continue; then in a book, and in a real window.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "PlayerHarness.h"
#include "base/Log.h"
#include "base/Random.h"
#include "dice/MinigameDiceController.h"
#include "dice/physics/DiceSpawner.h"
#include "front/text/TextScreen.h"
#include "testing/Spawn.h"
#include "ui/PlayerTemplates.h"

using namespace bivio;
using namespace bivio::test;

namespace {

const std::string PASSED = " <br> <color=#20a860><b>SUPERATA</b></color>";
const std::string FAILED = " <br> <color=#A82123><b>FALLITA</b></color>";

// Builds the expected sum line without its verdict. The sum is passed in rather than worked out
// here, and the wide type lets a row ask for 2147483648. A negative value keeps its sign, as in -2
// + 6 = 4.
std::string Result(const std::string& sprite, long long value, long long dice, long long sum) {
    return "<size=150%><sprite name=" + sprite + "></size> " + std::to_string(value) +
           " + <size=150%><sprite name=dadi></size> " + std::to_string(dice) + " = " +
           std::to_string(sum);
}

// The screen made from its template on the player's engine.
struct DiceScreen {
    Player player{"dice-book"};
    MinigameDiceController* dice = nullptr;
    // One entry for each call of OnEnd, so a repeated hand-back shows as a second entry, which a
    // single flag would hide.
    std::vector<bool> outcomes;

    DiceScreen() {
        Element* root = player.engine->Instantiate(PlayerTemplates::MINIGAME_DICE);
        dice = root->GetComponent<MinigameDiceController>();
        // The callback holds this, so a DiceScreen must stay where it was built and not be copied
        // or moved.
        dice->OnEnd().Add([this](bool passed) { outcomes.push_back(passed); });
    }
    bool ResultShown() const { return dice->CanvasTop->ActiveInHierarchy(); }
};

}  // namespace

TEST(DiceTest, TheTitleNamesThePropertyAndTheNumberToBeat) {
    DiceScreen s;
    // The property's name keeps its capital in the title but is lower-cased for the sprite. The
    // modifier, 2, reaches the config and leaves the title alone.
    s.dice->Init("Destrezza", 4, 10, 1, 6, 2);
    EXPECT_EQ(s.dice->MessageTxt->text,
              "<b><size=90>Prova di Destrezza</size> <size=250%><sprite name=destrezza></size></b>"
              "<br><i>Ottieni un punteggio maggiore di</i><br><b><size=144>10</size></b>");
    // One die takes the singular; the book's test below throws two and expects "Lancia i dadi".
    EXPECT_EQ(s.dice->ThrowTxt->text, "Lancia il dado");
    EXPECT_EQ(s.dice->Spawner()->NumberOfDice, 1);
    EXPECT_FALSE(s.ResultShown());
    const MinigameDiceConfig& c = *s.dice->Data();
    EXPECT_EQ(std::tuple(c.Name, c.Value, c.Reference, c.NumDice, c.SideDice, c.ModDice),
              std::tuple(std::string("Destrezza"), 4, 10, 1, 6, 2));
}

TEST(DiceTest, TheSumMustBeGreaterThanTheReference) {
    struct Row {
        std::int32_t value, reference, dice;
        bool passed;
        long long sum;
    };
    // The rows sit on both sides of the limit: 3 + 7 = 10 only equals the reference and fails, 3 +
    // 8 = 11 passes. In the fifth, INT32_MAX + 1 must pass as 2147483648; in 32 bits it would turn
    // negative and fail.
    const Row rows[] = {{3, 10, 7, false, 10},
                        {3, 10, 8, true, 11},
                        {-2, 3, 6, true, 4},
                        {-2, 3, 5, false, 3},
                        // No wrapping round at the limits.
                        {INT32_MAX, INT32_MAX, 1, true, 2147483648LL},
                        {INT32_MIN, INT32_MIN, 0, false, INT32_MIN}};
    for (const Row& row : rows) {
        DiceScreen s;
        s.dice->Init("Coraggio", row.value, row.reference, 2, 6, 0);
        // OnTotal belongs to the class, not to one spawner, so a total can be announced without
        // throwing. Success and the text are read at once: they are set when the total arrives,
        // before the result is shown.
        DiceSpawner::OnTotal.Invoke(row.dice);
        EXPECT_EQ(s.dice->Success(), row.passed) << row.value << " + " << row.dice;
        EXPECT_EQ(s.dice->ResultTxt->text, Result("coraggio", row.value, row.dice, row.sum) +
                                               (row.passed ? PASSED : FAILED));
    }
}

TEST(DiceTest, TheResultShowsASecondAfterTheTotalAndContinueHandsItBackOnce) {
    DiceScreen s;
    s.dice->Init("Coraggio", 3, 10, 2, 6, 0);
    s.player.Frames(1);
    // With 3 to add, 7 would fail at 10 and the later 8 passes at 11, so the text and the outcome
    // both tell which throw counted.
    DiceSpawner::OnTotal.Invoke(7);
    // A second throw before continue replaces the first.
    DiceSpawner::OnTotal.Invoke(8);
    EXPECT_TRUE(s.player.engine->IsBusy());
    // 0.9 and then 1.1 seconds after the totals bracket the one-second wait, during which the
    // engine counts as busy.
    s.player.Seconds(0.9f);
    EXPECT_FALSE(s.ResultShown());
    s.player.Seconds(0.2f);
    EXPECT_TRUE(s.ResultShown());
    EXPECT_FALSE(s.player.engine->IsBusy());
    // The verdict is already known here, but OnEnd must wait for the button.
    EXPECT_TRUE(s.outcomes.empty());
    EXPECT_EQ(s.dice->ResultTxt->text, Result("coraggio", 3, 8, 11) + PASSED);

    Button* next = s.player.FindButton("Continua");
    ASSERT_TRUE(next);
    next->Click();
    // No frame runs between the clicks, so the second one reaches a button that has already been
    // used and must add no outcome.
    next->Click();
    EXPECT_EQ(s.outcomes, std::vector<bool>{true});
    s.player.Frames(1);
    EXPECT_FALSE(s.player.FindButton("Continua"));
    // Gone, it hears no later throw.
    EXPECT_EQ(DiceSpawner::OnTotal.Count(), 0u);
}

TEST(DiceTest, ATotalBeforeInitChangesNothing) {
    DiceScreen s;
    s.player.Frames(1);
    LogCapture log;
    DiceSpawner::OnTotal.Invoke(9);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MinigameDice was not initialized, call Init"));
    EXPECT_EQ(s.dice->ResultTxt->text, "");
    // Longer than the one-second wait, so a result wrongly scheduled by the ignored total would be
    // visible by now.
    s.player.Seconds(1.5f);
    EXPECT_FALSE(s.ResultShown());
}

TEST(DiceTest, TheReaderThrowsTheDiceOfTheBookAndGoesOnByTheOutcome) {
    // Both ways out, by two seeds: 2 + 7 = 9 is not enough, 2 + 8 is.
    int passes = 0, fails = 0;
    // Stops as soon as both outcomes have been seen. If six seeds give only one of them, the two
    // expectations after the loop fail.
    for (std::uint64_t seed = 1; seed <= 6 && (passes == 0 || fails == 0); ++seed) {
        Player p("dice-book");
        p.NewGame();
        ASSERT_TRUE(p.Click("Attraversa il ponte"));
        p.Frames(2);
        // The dice screen is a root of its own, the newest one once the two frames have run.
        auto* dice = p.engine->Roots().back()->GetComponentInChildren<MinigameDiceController>();
        ASSERT_TRUE(dice);
        EXPECT_EQ(dice->ThrowTxt->text, "Lancia i dadi");
        // Seeded right before the throw, so random numbers drawn while the book was opening cannot
        // shift the dice.
        Random::InitState(seed);
        ASSERT_TRUE(p.Click("Lancia i dadi"));
        auto* spawner = dynamic_cast<DiceSpawner*>(dice->Spawner());
        ASSERT_TRUE(spawner);
        // The cap turns dice that never settle into a failed assertion instead of an endless loop.
        for (int i = 0; i < 600 && spawner->Rolling(); ++i) p.Frames(1);
        ASSERT_FALSE(spawner->Rolling());
        ASSERT_EQ(spawner->Dice().size(), 2u);
        int total = spawner->Results()[0] + spawner->Results()[1];
        EXPECT_EQ(dice->FacesTxt->text, "Dadi: " + std::to_string(spawner->Results()[0]) + " + " +
                                            std::to_string(spawner->Results()[1]));
        p.Seconds(1.1f);
        // Worked out from the faces the spawner reports, not from the controller's own verdict, so
        // the two are checked against each other.
        bool passed = 2 + total > 9;
        std::string screen = ComposeTextScreen(*p.engine, false).Render();
        EXPECT_NE(screen.find(passed ? "SUPERATA" : "FALLITA"), std::string::npos) << screen;
        // Text mode writes a sprite as its name in brackets and drops the size tags.
        EXPECT_NE(screen.find("[coraggio] 2 + [dadi] " + std::to_string(total) + " = " +
                              std::to_string(2 + total)),
                  std::string::npos)
            << screen;
        // The page does not change before continue.
        EXPECT_EQ(p.Game().GetGameStatus()->CurrentLabel, "1");
        ASSERT_TRUE(p.Click("Continua"));
        p.Seconds(1);
        EXPECT_EQ(p.Game().GetGameStatus()->CurrentLabel, passed ? "2" : "3");
        (passed ? passes : fails)++;
    }
    EXPECT_GT(passes, 0);
    EXPECT_GT(fails, 0);
}

// The real window under a virtual display: the cage with the dice at rest and the result.
TEST(DiceTest, TheWindowDrawsTheDiceAndTheResult) {
    // The process id keeps test runs going on at the same time from writing the same picture.
    auto out = std::filesystem::temp_directory_path() /
               ("bivio-dice-" + std::to_string(getpid()) + ".png");
    std::vector<std::string> args = {"xvfb-run",
                                     "-a",
                                     "-s",
                                     "-screen 0 1024x1024x24",
                                     BIVIO_DICE_WINDOW,
                                     "--screenshot",
                                     out.string(),
                                     "--frames",
                                     "300",
                                     "--seed",
                                     "3"};
    // The exit status must be 0. The leak sanitizer gets its suppressions through the environment,
    // since a leak it reports would change that status.
    ASSERT_EQ(test::SpawnAndWait(args, {"LSAN_OPTIONS=suppressions=" BIVIO_LSAN_SUPPRESSIONS}), 0);

    int w = 0, h = 0, n = 0;
    // The final 3 asks for RGB whatever the file holds, so the steps of three bytes below are
    // right even if n differs.
    unsigned char* px = stbi_load(out.string().c_str(), &w, &h, &n, 3);
    // Removed before the assertion, so a picture that fails to load leaves no file behind.
    std::filesystem::remove(out);
    ASSERT_TRUE(px);
    // Inside the cage (the middle band of the screen): felt, and the dice's ivory faces.
    int felt = 0, ivory = 0;
    // The limits are shares of the picture's size: at 1024 by 1024 they take rows 286 to 664 and
    // columns 102 to 920.
    for (int y = h * 28 / 100; y < h * 65 / 100; ++y)
        for (int x = w / 10; x < w * 9 / 10; ++x) {
            const unsigned char* p = px + (std::size_t(y) * w + x) * 3;
            if (p[0] < 60 && p[1] > 80 && p[1] < 110 && p[2] > 60 && p[2] < 85) ++felt;
            if (p[0] > 225 && p[1] > 220 && p[2] > 205) ++ivory;
        }
    // The verdict in green below the cage.
    int green = 0;
    for (int y = h * 75 / 100; y < h * 88 / 100; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (std::size_t(y) * w + x) * 3;
            if (p[0] < 80 && p[1] > 140 && p[2] < 130) ++green;
        }
    stbi_image_free(px);
    // The band covers about 30% of the picture (0.37 of the height by 0.8 of the width), so
    // roughly a third of it must be felt.
    EXPECT_GT(felt, w * h / 10);
    EXPECT_GT(ivory, 3 * 1500);
    EXPECT_GT(green, 200);
}
