// What a reader meets on the book screen beyond the paragraph itself: the number keys on the
// choices, the seconds left written on a timed choice, the badge card coming after the
// statistics' bounce, the closing card of an ending, and disabled buttons that stay readable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerHarness.h"
#include "engine/controls/ControlLook.h"
#include "engine/controls/NumberKeys.h"
#include "session/BookController.h"
#include "ui/Theme.h"
#include "ui/book/BadgeEarnedController.h"
#include "ui/book/ClosingCard.h"
#include "ui/book/Cooldown.h"
#include "ui/book/StatView.h"
#include "ui/dialogs/DialogController.h"

using namespace bivio;
using namespace bivio::test;

namespace {

std::string Here(Player& p) {
    return p.Game().GetGameStatus()->CurrentLabel;
}

NumberKeys& Keys(Player& p) {
    return *p.View().ChoicesContainer->GetComponent<NumberKeys>();
}

// Relative luminance and contrast ratio of two opaque colours, as the accessibility
// guidelines define them.
double Luminance(Color c) {
    auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(Color a, Color b) {
    double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

}  // namespace

TEST(NumberKeys, PressTheNthUsableChoiceOfTheParagraphAndNothingUnderADialog) {
    Player p;
    p.NewGame();
    // "Corri al faro", "Apri la porta chiusa" (its requirement unmet), "Aspetta".
    EXPECT_FALSE(Keys(p).Press(3));
    p.engine->Post([&] { EXPECT_TRUE(Keys(p).Press(2)); });
    p.Frames(1);
    EXPECT_EQ(Here(p), "4");
    p.Frames(1);
    p.engine->Post([&] { EXPECT_TRUE(Keys(p).Press(1)); });  // "Riprova"
    p.Frames(1);
    p.Frames(1);
    ASSERT_TRUE(p.Click("Corri al faro"));
    ASSERT_TRUE(p.Click("Quanti gradini porta la scala?"));
    // The prompt's dialog is up: the page's choices wait under it.
    EXPECT_FALSE(Keys(p).Press(1));
    EXPECT_EQ(Here(p), "2");
}

TEST(TimedChoice, ItsButtonSaysTheSecondsLeftUntilTheTimeIsUp) {
    Player p;
    p.NewGame();
    // The three seconds of "Corri al faro" started with its button, before the book faded in.
    Cooldown* cooldown = p.FindButton("Corri al faro")->GetComponent<Cooldown>();
    ASSERT_NE(cooldown, nullptr);
    Label* seconds = cooldown->SecondsText.Get();
    ASSERT_NE(seconds, nullptr);
    // The choice's text stays the button's first label (what the text mode prints).
    EXPECT_EQ(cooldown->GetElement().GetComponentInChildren<Label>()->text, "Corri al faro");
    p.Game().RenderBookElements(*p.Game().GetBookController()->CurrentPage());
    p.Frames(1);
    cooldown = p.FindButton("Corri al faro")->GetComponent<Cooldown>();
    seconds = cooldown->SecondsText.Get();
    EXPECT_TRUE(seconds->IsEnabled());
    EXPECT_EQ(seconds->text, "3 s");
    p.Seconds(0.5f);
    EXPECT_EQ(seconds->text, "3 s");
    p.Seconds(1);
    EXPECT_EQ(seconds->text, "2 s");
    p.Seconds(1);
    EXPECT_EQ(seconds->text, "1 s");
    p.Seconds(0.6f);
    EXPECT_FALSE(seconds->IsEnabled());
    EXPECT_FALSE(p.FindButton("Corri al faro")->IsInteractable());
}

TEST(BadgePopup, ComesOnceTheStatisticOfTheSameParagraphHasBounced) {
    Player p{"sheet-book"};
    p.NewGame();
    ASSERT_TRUE(p.Click("Il lume"));  // a badge, and forza +1
    auto* popup = p.Screen("Book")->GetComponentInChildren<BadgeEarnedController>();
    ASSERT_NE(popup, nullptr);
    StatView* forza = nullptr;
    for (StatView* v : p.Screen("Book")->GetComponentsInChildren<StatView>())
        if (v->StatName && v->StatName->text == "forza") forza = v;
    ASSERT_NE(forza, nullptr);
    p.Seconds(0.15f);
    EXPECT_GT(forza->body->rect.localScale.x, 1.1f);  // bouncing, in full view
    EXPECT_EQ(popup->GetComponent<CanvasGroup>()->Alpha(), 0);
    p.Seconds(BadgeEarnedController::AFTER_BOUNCE_SECONDS);
    EXPECT_FLOAT_EQ(forza->body->rect.localScale.x, 1);
    p.Seconds(BadgeEarnedController::ENTER_SECONDS);
    EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->Alpha(), 1);
}

TEST(ClosingCard, AfterTheEndingsButtonItSaysFineAndTheEndingsReachedThenTheCover) {
    Player p;
    p.NewGame();
    ASSERT_TRUE(p.Click("Corri al faro"));
    ASSERT_TRUE(p.Click("Quanti gradini porta la scala?"));
    p.Screen("Book")->GetComponentInChildren<DialogController>()->view->Input->Type("99");
    ASSERT_TRUE(p.Click("Conferma"));
    p.Frames(1);
    ASSERT_TRUE(p.Click("Quale parola?"));
    p.Screen("Book")->GetComponentInChildren<DialogController>()->view->Input->Type("luce");
    ASSERT_TRUE(p.Click("Conferma"));
    p.Frames(1);
    // The ending paragraph stays until its button is pressed.
    p.Seconds(3);
    EXPECT_EQ(p.Alpha("Book"), 1);
    ASSERT_TRUE(p.Click("Il faro è acceso"));

    auto* card = p.Screen("Book")->GetComponentInChildren<ClosingCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->TitleTxt->text, "Fine");
    EXPECT_EQ(card->KindTxt->text, ClosingCard::POSITIVE);
    // The fixture has two endings.
    EXPECT_EQ(card->CountTxt->text, "Hai raggiunto 1 finale su 2 di questo libro.");
    p.Seconds(3);
    EXPECT_EQ(p.Alpha("Book"), 1);  // the card waits for the reader
    EXPECT_FALSE(p.Click("Il faro è acceso"));
    ASSERT_TRUE(p.Click(ClosingCard::BUTTON));
    p.Seconds(2.5f);
    EXPECT_EQ(p.Alpha("Cover"), 1);
    EXPECT_EQ(p.Alpha("Book"), 0);
}

TEST(ClosingCard, SaysHowManyEndingsTheReaderHasReached) {
    const struct {
        int reached, endings;
        const char* text;
    } cases[] = {
        {1, 10, "Hai raggiunto 1 finale su 10 di questo libro."},
        {2, 10, "Hai raggiunto 2 finali su 10 di questo libro."},
        {10, 10, "Hai raggiunto tutti i 10 finali di questo libro."},
        {1, 1, "Era l'unico finale di questo libro."},
        {3, 2, "Hai raggiunto tutti i 3 finali di questo libro."},  // the book lost one
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClosingCard::CountText(c.reached, c.endings), c.text) << c.reached;
}

TEST(DisabledButtons, KeepTheirTextAtFourAndAHalfToOneAndLookDisabled) {
    // Each kind of button as the window draws it over the page when it cannot be used.
    const struct {
        const char* kind;
        Color fill, text, disabledText;
    } looks[] = {
        {"choice", Theme::BUTTON, Theme::BUTTON_TEXT, Theme::BUTTON_TEXT_DISABLED},
        {"secondary", Theme::BUTTON_SECONDARY, Theme::BUTTON_SECONDARY_TEXT,
         Theme::BUTTON_SECONDARY_TEXT_DISABLED},
    };
    for (const auto& l : looks) {
        Color under = ControlLook::DisabledOver(l.fill, Theme::PAPER);
        EXPECT_GE(Contrast(l.disabledText, under), 4.5) << l.kind;
        EXPECT_GE(Contrast(l.text, l.fill), 4.5) << l.kind;
        // Plainly another look: its text is not the usable one's.
        EXPECT_GE(Contrast(l.disabledText, l.text), 1.5) << l.kind;
    }
    // A choice turns from deep blue to the paper's grey.
    EXPECT_GE(Contrast(ControlLook::DisabledOver(Theme::BUTTON, Theme::PAPER), Theme::BUTTON), 3);

    // And the choice buttons of the screen do take those colours.
    Player p;
    p.NewGame();
    Button* locked = p.FindButton("Apri la porta chiusa");
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->GetElement().GetComponentInChildren<Label>()->color,
              Theme::BUTTON_TEXT_DISABLED);
}
