/*
 * Plays games without a window and checks what the footer and the header show as paragraphs,
 * statistics and characters change. The fixture owns one player; its helpers read the footer's
 * position, opacity, texts, avatar and sounds back from the live views. A click turns the
 * paragraph, the views react, and simulated frames or seconds carry the slides and bounces to
 * their end. When a value is read matters: the view's own shown flag changes at once, while the
 * game's flag falls only when the slide out is over.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerHarness.h"
#include "base/Log.h"
#include "session/BookController.h"
#include "ui/book/AvatarView.h"
#include "ui/book/FooterView.h"
#include "ui/book/HeaderView.h"
#include "ui/book/StatContainerController.h"
#include "ui/book/StatView.h"

using namespace bivio;
using namespace bivio::test;

namespace {

struct Footer : ::testing::Test {
    // Declared before the player, so it is already capturing while the player is built and still
    // there when it is destroyed.
    LogCapture log;
    // Held by pointer so that a test can end this player and start another. After run.reset() the
    // reference p dangles and must not be used.
    std::unique_ptr<Player> run = std::make_unique<Player>();
    Player& p = *run;

    FooterView& View() { return *p.InBook<FooterView>(); }
    // The top anchor serves as the slide's position: 0.1 when the footer is in, 0 when it is away.
    float Top() { return View().GetElement().rect.anchorMax.y; }
    float FooterAlpha() { return View().GetComponent<CanvasGroup>()->Alpha(); }
    std::vector<std::string> StatTexts() {
        std::vector<std::string> out;
        for (StatView* v : p.InBook<StatContainerController>()->Views())
            out.push_back(v->StatName->text + "=" + v->StatValue->text);
        return out;
    }
    // An empty string means no picture at all, unlike "empty-avatar", the picture shown when there
    // is no character.
    std::string Avatar() {
        auto* a = p.InBook<AvatarView>();
        return a->image->picture ? a->image->picture->name : "";
    }
    int Plays(const std::string& action) {
        return int(std::count(p.audio->actions.begin(), p.audio->actions.end(), action));
    }
};

}  // namespace

TEST_F(Footer, ANewGameWhoseFirstParagraphShowsItSlidesInWithTheCharacter) {
    p.NewGame();
    EXPECT_TRUE(p.Game().IsFooterShown());
    EXPECT_TRUE(View().isShown);
    // Read without further waiting: the slide in is complete when NewGame returns.
    EXPECT_FLOAT_EQ(Top(), 0.1f);
    EXPECT_FLOAT_EQ(FooterAlpha(), 1);
    EXPECT_EQ(StatTexts(), (std::vector<std::string>{"coraggio=2", "salute=5", "chiavi=0"}));
    EXPECT_EQ(Avatar(), "lettrice-avatar");
    // The name the biography gives (the id of a character without one: below).
    EXPECT_EQ(p.InBook<AvatarView>()->caption->text, "Ada");
    EXPECT_EQ(Plays("ui play footer"), 1);
}

TEST_F(Footer, AHideParagraphSlidesItOutAndClearsTheFlagOnlyAfterTheSlide) {
    p.NewGame();
    ASSERT_TRUE(p.Click("Aspetta"));  // #4 hides the footer
    EXPECT_FALSE(View().isShown);
    EXPECT_TRUE(p.Game().IsFooterShown());
    // Still set after 1.2 seconds and cleared by 1.5, so the slide's end must fall between the
    // two.
    p.Seconds(1.2f);
    EXPECT_TRUE(p.Game().IsFooterShown());
    p.Seconds(0.3f);
    EXPECT_FALSE(p.Game().IsFooterShown());
    EXPECT_FLOAT_EQ(FooterAlpha(), 0);
    EXPECT_FLOAT_EQ(Top(), 0);
    // One sound for the slide in and one for the slide out.
    EXPECT_EQ(Plays("ui play footer"), 2);
    // Shown again by the next SHOW paragraph; a HIDE meets a hidden footer and changes nothing.
    ASSERT_TRUE(p.Click("Riprova"));
    EXPECT_TRUE(View().isShown);
    EXPECT_TRUE(p.Game().IsFooterShown());
}

TEST_F(Footer, ContinuingAGameSavedWithTheFooterShownSlidesItInAtOnce) {
    p.NewGame();
    ASSERT_TRUE(p.Click("Corri al faro"));
    ASSERT_TRUE(p.Game().SaveCurrent());
    // Taken while the first player is alive; the second one starts from these preferences and
    // finds the saved game there.
    auto saves = p.prefs;
    run.reset();
    Player again("reader-book", saves);
    again.ToCover();
    FooterView& footer = *again.InBook<FooterView>();
    EXPECT_FALSE(footer.isShown);
    ASSERT_TRUE(again.Click("Inizia a leggere"));
    again.Seconds(1);
    ASSERT_TRUE(again.Click("Continua la lettura"));
    EXPECT_EQ(again.Game().GetState(), GameState::STARTED);
    EXPECT_EQ(again.Game().GetGameStatus()->CurrentLabel, "2");
    EXPECT_TRUE(footer.isShown);
    auto* strip = again.InBook<StatContainerController>();
    ASSERT_EQ(strip->Views().size(), 3u);
    // The character starts with 2 and paragraph 2 adds 1, so 3 shows that the saved value came
    // back, not the initial one.
    EXPECT_EQ(strip->Views()[0]->StatValue->text, "3");
}

TEST_F(Footer, AStartWithTheFooterRecordedHiddenPutsAwayTheOneLeftShown) {
    p.NewGame();
    ASSERT_TRUE(View().isShown);
    GameStatus status;
    status.CurrentLabel = "3";  // no character commands
    ASSERT_TRUE(p.Game().StartFromStatus(std::move(status)));
    EXPECT_FALSE(View().isShown);
    // Rendered when the slide is over: no character, so an empty strip and avatar.
    EXPECT_EQ(StatTexts().size(), 3u);
    p.Seconds(1.5f);
    EXPECT_TRUE(StatTexts().empty());
    EXPECT_EQ(Avatar(), "empty-avatar");
}

TEST_F(Footer, StatViewsAreMadeOncePerCharacterAndBounceWhenAStatisticChanges) {
    p.NewGame();
    auto* strip = p.InBook<StatContainerController>();
    // Keeps the pointers, so the comparison after the click proves that the same views were
    // reused, not equal ones rebuilt.
    std::vector<StatView*> before = strip->Views();
    StatView& courage = *before[0];
    Element& body = *courage.body;
    // Noted before the click, because the bounce moves the body and must bring it back here.
    Vec2 rest = body.rect.anchoredPosition;
    ASSERT_TRUE(p.Click("Corri al faro"));  // #2: coraggio +1
    EXPECT_EQ(strip->Views(), before);
    EXPECT_EQ(courage.StatValue->text, "3");
    float peakScale = 1, peakRise = 0;
    Color flash = Color::White();
    // The peaks fall in the middle of the animation, so every frame is sampled and the extremes
    // kept. Twenty frames also see the bounce out, as the rest values below require.
    for (int i = 0; i < 20; ++i) {
        p.Frames(1);
        peakScale = std::max(peakScale, body.rect.localScale.x);
        peakRise = std::max(peakRise, body.rect.anchoredPosition.y - rest.y);
        // White has full blue and the flash little, so the lowest blue marks the colour nearest
        // the flash.
        if (courage.StatName->color.b < flash.b) flash = courage.StatName->color;
    }
    // The tolerance allows for a peak that falls between two frames.
    EXPECT_NEAR(peakScale, 1.5f, 0.08f);
    EXPECT_GT(peakRise, 10);
    // Towards the flash colour (gold, with little blue) and back to white.
    EXPECT_LT(flash.b, 0.8f);
    EXPECT_EQ(courage.StatName->color, Color::White());
    EXPECT_FLOAT_EQ(body.rect.localScale.x, 1);
    EXPECT_NEAR(body.rect.anchoredPosition.y, rest.y, 0.01f);
    // Only the changed statistic bounced.
    EXPECT_FLOAT_EQ(before[1]->body->rect.localScale.x, 1);
    // Another character brings other statistics: the strip is made anew.
    p.Game().SetCharacter("guida");
    // Rendered by hand, since changing the character here turns no page.
    p.Game().RenderBookElements(*p.Game().GetBookController()->CurrentPage());
    EXPECT_EQ(StatTexts(), (std::vector<std::string>{"esperienza=7"}));
    EXPECT_EQ(Avatar(), "placeholder-avatar");
    EXPECT_EQ(p.InBook<AvatarView>()->caption->text, "guida");
    p.Frames(1);
    // Counted after a frame, when the three former views must have left the tree and only the new
    // one remains.
    EXPECT_EQ(p.InBook<StatContainerController>()->GetElement().ChildCount(), 1u);
}

TEST_F(Footer, TheIconOfAStatisticOrThePlaceholder) {
    p.NewGame();
    auto views = p.InBook<StatContainerController>()->Views();
    EXPECT_EQ(views[0]->Image->picture->name, "coraggio");
    EXPECT_EQ(views[1]->Image->picture->name, "placeholder");
    EXPECT_EQ(views[0]->Image->GetElement().Size(), Vec2(32, 32));
}

TEST_F(Footer, AStripOfManyStatisticsLoadsEachIconOnce) {
    // A character of many statistics without icons: one placeholder for the whole strip, not
    // one decoded copy per statistic and render.
    p.NewGame();
    auto* strip = p.InBook<StatContainerController>();
    StatList many;
    // i % 50 gives fifty names, four times each, so repeated and different names alike must end up
    // with the one placeholder.
    for (int i = 0; i < 200; ++i)
        many.push_back(std::make_shared<CharacterStat>("dote" + std::to_string(i % 50), i, false));
    // The capital checks that the icon is found whatever the case of the name.
    many.push_back(std::make_shared<CharacterStat>("Coraggio", 1, false));
    strip->Render(many);
    // The second render must replace or reuse the first one's views: 201 are expected, not 402.
    strip->Render(many);
    auto views = strip->Views();
    ASSERT_EQ(views.size(), 201u);
    ASSERT_TRUE(views[0]->Image->picture);
    EXPECT_EQ(views[0]->Image->picture->name, "placeholder");
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(views[i]->Image->picture, views[0]->Image->picture) << i;
    EXPECT_EQ(views[200]->Image->picture->name, "coraggio");
}

TEST_F(Footer, TheDebugOverlayOffersItsButtonsOnlyWithTheSwitch) {
    p.NewGame();
    RecordingGui& gui = p.engine->HeadlessGui();
    p.Frames(1);
    EXPECT_TRUE(std::find(gui.buttons.begin(), gui.buttons.end(), "Life+1") == gui.buttons.end());
    EXPECT_EQ(gui.buttonFontSize, 50);
    // The overlay reads the switch while running, so the buttons appear with the next frame.
    p.debugger.FOOTER_ANIM = true;
    p.Frames(1);
    EXPECT_EQ(gui.buttons, (std::vector<std::string>{"Show", "Hide", "Life+1"}));
    // The press takes effect in the frame that follows. It raises coraggio from 2 to 3.
    gui.Press("Life+1");
    p.Frames(1);
    EXPECT_EQ(p.Game().GetCharacter()->Get("coraggio"), 3);
}

TEST(Header, TitleAndTheSafeAreaMarkerWithItsSound) {
    LogCapture log;
    Player p;
    p.NewGame();
    HeaderView& header = *p.InBook<HeaderView>();
    EXPECT_EQ(header.TitleText->text, "Il faro nella nebbia");
    // Outside a checkpoint the marker is disabled, so its text alone does not tell whether it is
    // showing.
    EXPECT_FALSE(header.InfoText->IsEnabled());
    ASSERT_TRUE(p.Click("Corri al faro"));  // #2 is a checkpoint
    EXPECT_TRUE(header.InfoText->IsEnabled());
    EXPECT_EQ(header.InfoText->text, "<color=#f4d993>Area Sicura</color>");
    EXPECT_TRUE(p.Played("ui play checkpoint"));
    ASSERT_TRUE(p.Click("Scappa"));
    EXPECT_FALSE(header.InfoText->IsEnabled());
    // The settings button opens the settings panel.
    Button* menu = p.FindButton("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsInteractable());
}
