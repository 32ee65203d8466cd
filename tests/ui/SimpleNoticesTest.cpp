#include <gtest/gtest.h>

#include "PlayerHarness.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "ui/MessageDialog.h"
#include "ui/PlayerTemplates.h"
#include "ui/SimpleNotices.h"

using namespace bivio;
using namespace bivio::test;

namespace {

struct Notices : ::testing::Test {
    LogCapture log;
    Player p;
    void SetUp() override {
        p.Frames(1);
        p.ShowNow("Book");
    }
};

}  // namespace

TEST_F(Notices, TheDiceNoticeThrowsThenHandsBackWhetherTheSumBeatsTheReference) {
    for (std::int32_t reference : {5, 7, 8, 9}) {
        Random::InitState(42);
        // Value 2, one die: the sum is 2 plus the die.
        auto& dice = dynamic_cast<DiceNotice&>(p.Book().CreateMinigameDice());
        dice.Init("Destrezza", 2, reference, 1, 6, 0);
        EXPECT_EQ(dice.TitleTxt->text, "Prova di Destrezza");
        std::vector<bool> ends;
        dice.OnEnd().Add([&](bool passed) { ends.push_back(passed); });
        p.Frames(1);
        ASSERT_TRUE(p.Click("Lancia il dado"));
        Random::InitState(42);
        std::int64_t die = Random::Range(1, 7);
        EXPECT_NE(dice.BodyTxt->text.find("Destrezza 2 + dadi " + std::to_string(die)),
                  std::string::npos)
            << dice.BodyTxt->text;
        EXPECT_TRUE(ends.empty());
        ASSERT_TRUE(p.Click("Continua"));
        p.Click("Continua");
        EXPECT_EQ(ends, std::vector<bool>{2 + die > reference}) << reference;
        p.Frames(1);
    }
}

TEST(ScoreNotice, TheRankIsTheFirstWhoseThresholdIsReached) {
    CoupleList ranks = std::vector<Couple>{{10, "A"}, {20, "B"}, {30, "C"}};
    EXPECT_EQ(ScoreNotice::RankFor(20, ranks), "B");
    EXPECT_EQ(ScoreNotice::RankFor(21, ranks), "C");
    EXPECT_EQ(ScoreNotice::RankFor(99, ranks), "C");
    EXPECT_EQ(ScoreNotice::RankFor(-5, ranks), "A");
    EXPECT_EQ(ScoreNotice::RankFor(5, std::nullopt), std::nullopt);
}

TEST_F(Notices, TheScoreNoticeSumsThePointsAndClosesOnce) {
    auto& score = dynamic_cast<ScoreNotice&>(p.Book().CreateScore());
    score.Render(5, std::vector<Couple>{{10, "A"}, {20, "B"}, {30, "C"}},
                 std::vector<Couple>{{3, "x"}, {4, "y"}}, std::vector<Couple>{{6, "S"}, {2, "T"}});
    auto* dialog = score.GetComponent<MessageDialog>();
    EXPECT_EQ(dialog->BodyTxt->text,
              "Finale 5\nDistintivi 7\nS 6\nT 2\n<b>Totale 20</b>\n\nIl tuo Rank\n"
              "<color=#a82123><b>B</b></color>");
    int closes = 0;
    score.OnClose().Add([&] { ++closes; });
    p.Frames(1);
    ASSERT_TRUE(p.Click("Chiudi"));
    p.Click("Chiudi");
    EXPECT_EQ(closes, 1);
}

TEST_F(Notices, TheBadgeNoticeShowsTheBadgeWithItsSound) {
    p.Book().CreateBadgeEarned().Render("coraggio", "Coraggioso", 5, "Hai mostrato coraggio.");
    Button* go = p.FindButton("Continua");
    ASSERT_NE(go, nullptr);
    auto* dialog = go->GetComponentInParent<MessageDialog>();
    EXPECT_EQ(dialog->TitleTxt->text, "Nuovo distintivo");
    EXPECT_EQ(dialog->BodyTxt->text, "<b>Coraggioso</b>\n\nHai mostrato coraggio.");
    EXPECT_TRUE(p.Played("ui oneshot badge"));
}
