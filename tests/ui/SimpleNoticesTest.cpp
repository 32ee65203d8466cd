/*
 * Renders a badge notice on the book screen of a running player and checks its title, its text and
 * its sound.
 */
#include <gtest/gtest.h>

#include "PlayerHarness.h"
#include "platform/Log.h"
#include "ui/MessageDialog.h"
#include "ui/PlayerTemplates.h"
#include "ui/SimpleNotices.h"

using namespace bivio;
using namespace bivio::test;

namespace {

struct Notices : ::testing::Test {
    // Declared before the player, so it is constructed first and destroyed last, and is in place
    // for the player's whole life.
    LogCapture log;
    Player p;
    void SetUp() override {
        p.Frames(1);
        p.ShowNow("Book");
    }
};

}  // namespace

TEST_F(Notices, TheBadgeNoticeShowsTheBadgeWithItsSound) {
    p.Book().CreateBadgeEarned()->Render("coraggio", "Coraggioso", 5, "Hai mostrato coraggio.");
    Button* go = p.FindButton("Continua");
    ASSERT_NE(go, nullptr);
    auto* dialog = go->GetComponentInParent<MessageDialog>();
    EXPECT_EQ(dialog->TitleTxt->text, "Nuovo distintivo");
    EXPECT_EQ(dialog->BodyTxt->text, "<b>Coraggioso</b>\n\nHai mostrato coraggio.");
    EXPECT_TRUE(p.Played("ui oneshot badge"));
}
