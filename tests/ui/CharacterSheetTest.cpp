// The reader's panels on the book screen, played on the sheet-book fixture: the character
// sheet's statistics and biography pages opened and closed from the footer's avatar, the
// inventory and badge panels, and the popups that announce new badges.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlayerHarness.h"
#include "base/Log.h"
#include "engine/controls/Image.h"
#include "session/BookController.h"
#include "ui/PlayerTemplates.h"
#include "ui/book/AvatarView.h"
#include "ui/book/BadgeEarnedController.h"
#include "ui/book/ScrollViewController.h"
#include "ui/sheet/BadgePanelView.h"
#include "ui/sheet/CharacterSheetBioView.h"
#include "ui/sheet/CharacterSheetStatsView.h"
#include "ui/sheet/InventoryView.h"
#include "ui/sheet/TabView.h"

using namespace bivio;
using namespace bivio::test;

namespace {

// The first label of every child of `parent` that is not on its way out.
std::vector<std::string> Labels(Element* parent) {
    std::vector<std::string> out;
    if (!parent) return out;
    for (Element* child : parent->Children())
        if (!child->IsDestroyRequested())
            if (auto* label = child->GetComponentInChildren<Label>(true))
                out.push_back(label->text);
    return out;
}

// The name of the picture of the first image of every child of `parent`.
std::vector<std::string> Pictures(Element* parent) {
    std::vector<std::string> out;
    for (Element* child : parent->Children())
        if (!child->IsDestroyRequested()) {
            auto* image = child->GetComponentInChildren<Image>(true);
            out.push_back(image && image->picture ? image->picture->name : "");
        }
    return out;
}

struct Sheet : ::testing::Test {
    LogCapture log;
    Player p{"sheet-book"};

    void SetUp() override { p.NewGame(); }

    ScrollViewController& Scroll() { return *p.InBook<ScrollViewController>(); }
    // The one page or panel of that kind in the main scroll area (none when there is not
    // exactly one).
    template <class T>
    T* Open() {
        std::vector<T*> open;
        for (T* t : Scroll().GetElement().GetComponentsInChildren<T>())
            if (!t->GetElement().IsDestroyRequested()) open.push_back(t);
        return open.size() == 1 ? open[0] : nullptr;
    }
    std::vector<BadgeEarnedController*> Popups() {
        std::vector<BadgeEarnedController*> out;
        for (auto* b : p.Screen("Book")->GetComponentsInChildren<BadgeEarnedController>())
            if (!b->GetElement().IsDestroyRequested()) out.push_back(b);
        return out;
    }
    int Plays(const std::string& action) {
        return int(std::count(p.audio->actions.begin(), p.audio->actions.end(), action));
    }
    // Clicks the footer's avatar, whatever its caption.
    bool Avatar() {
        Ref<Button> avatar = p.InBook<AvatarView>()->button;
        bool took = false;
        p.engine->Post([avatar, &took] { took = avatar && avatar->Click(); });
        p.Frames(1);
        return took;
    }
};

}  // namespace

TEST_F(Sheet, TheAvatarShowsTheStatisticsInPlaceOfTheParagraphAndTakesThemAway) {
    ScrollArea& area = *Scroll().scrollRect;
    area.content->SetSize({900, 9000});
    area.SetVerticalNormalizedPosition(0.4f);
    int clicks = Plays("ui play click");
    ASSERT_TRUE(Avatar());
    EXPECT_EQ(Scroll().CurrentShown(), "CharacterSheetStats");
    auto* stats = Open<CharacterSheetStatsView>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(area.content.Get(), &stats->GetElement());
    EXPECT_EQ(stats->GetElement().Parent(), Scroll().viewportTransform.Get());
    // Shown from its top, whatever the book's scroll.
    EXPECT_EQ(area.VerticalNormalizedPosition(), 1);
    EXPECT_EQ(Plays("ui play click"), clicks + 1);

    EXPECT_EQ(stats->Title->text, "Marta Vio");
    EXPECT_EQ(Labels(stats->StatGrid.Get()), (std::vector<std::string>{"forza 4", "astuzia 2"}));
    // The statistic's icon, or the template's (the placeholder) for one without.
    EXPECT_EQ(Pictures(stats->StatGrid.Get()), (std::vector<std::string>{"forza", "placeholder"}));
    // The book declares an inventory; no badge is earned yet.
    EXPECT_EQ(Labels(stats->ExtrasGrid.Get()), std::vector<std::string>{"Inventario"});
    // The paragraph's choices are not on screen, so they cannot be clicked.
    EXPECT_EQ(p.FindButton("Il lume"), nullptr);

    ASSERT_TRUE(Avatar());
    EXPECT_EQ(Scroll().CurrentShown(), "Book");
    EXPECT_TRUE(Scroll().bookTransform->ActiveSelf());
    EXPECT_FLOAT_EQ(area.VerticalNormalizedPosition(), 0.4f);
    EXPECT_NE(p.FindButton("Il lume"), nullptr);
    p.Frames(1);
    EXPECT_EQ(Scroll().viewportTransform->ChildCount(), 1u);
}

TEST_F(Sheet, TheExtraButtonsAreThoseOfWhatThePlayStateHas) {
    struct Case {
        bool inventory, badges;
        std::vector<std::string> extras;
    } cases[] = {{true, true, {"Inventario", "Distintivi"}},
                 {true, false, {"Inventario"}},
                 {false, true, {"Distintivi"}},
                 {false, false, {}}};
    for (const Case& c : cases) {
        p.Game().SetInventory(c.inventory ? std::make_shared<Inventory>() : nullptr);
        p.Game().SetBadges(c.badges ? std::make_shared<BadgeList>() : nullptr);
        ASSERT_TRUE(Avatar());
        auto* stats = Open<CharacterSheetStatsView>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(Labels(stats->ExtrasGrid.Get()), c.extras) << c.inventory << c.badges;
        ASSERT_TRUE(Avatar());
        p.Frames(1);
    }
}

TEST_F(Sheet, StatisticsAndBiographyReplaceEachOtherInOneFrame) {
    ASSERT_TRUE(Avatar());
    Ref<Element> first(&Open<CharacterSheetStatsView>()->GetElement());
    // Right after the click, in the same frame: the statistics page on its way out, the
    // biography shown.
    Ref<Button> tab(p.FindButton("Biografia"));
    std::string shown;
    bool leaving = false, content = false;
    p.engine->Post([&] {
        tab->Click();
        shown = Scroll().CurrentShown();
        leaving = first->IsDestroyRequested();
        auto* b = Open<CharacterSheetBioView>();
        content = b && Scroll().scrollRect->content.Get() == &b->GetElement();
    });
    p.Frames(1);
    EXPECT_EQ(shown, "CharacterSheetBio");
    EXPECT_TRUE(leaving);
    EXPECT_TRUE(content);
    EXPECT_FALSE(first);
    auto* bio = Open<CharacterSheetBioView>();
    ASSERT_NE(bio, nullptr);
    EXPECT_EQ(bio->Name->text, "Marta Vio");
    EXPECT_EQ(bio->Nick->text, "la Rossa");
    EXPECT_EQ(bio->Job->text, "Pescatrice");
    EXPECT_EQ(bio->Motto->text, "Mai senza rete.");
    EXPECT_EQ(bio->Age->text, "trenta");
    EXPECT_EQ(bio->Sex->text, "femmina");
    EXPECT_EQ(bio->Height->text, "alta");
    EXPECT_EQ(bio->Weight->text, "leggera");
    EXPECT_EQ(bio->History->text, "Pesca da quando era bambina.\n");
    EXPECT_EQ(bio->AvatarBio->picture->name, "marta-full");

    // The tab bar marks the biography's tab; the other leads back to a new statistics page.
    p.Frames(1);
    Button* statsTab = p.FindButton("Statistiche");
    ASSERT_NE(statsTab, nullptr);
    EXPECT_TRUE(statsTab->IsInteractable());
    EXPECT_FALSE(p.FindButton("Biografia")->IsInteractable());
    ASSERT_TRUE(p.Click("Statistiche"));
    EXPECT_EQ(Scroll().CurrentShown(), "CharacterSheetStats");
    ASSERT_NE(Open<CharacterSheetStatsView>(), nullptr);
    p.Frames(1);
    EXPECT_EQ(Scroll().viewportTransform->ChildCount(), 2u);

    // The avatar closes the biography as well.
    ASSERT_TRUE(p.Click("Biografia"));
    ASSERT_TRUE(Avatar());
    EXPECT_EQ(Scroll().CurrentShown(), "Book");
    p.Frames(1);
    EXPECT_EQ(Scroll().viewportTransform->ChildCount(), 1u);
}

TEST_F(Sheet, ABiographyWithoutPicturesOrFieldsFallsBack) {
    struct Case {
        const char* choice;
        const char* name;
        const char* picture;
    } cases[] = {
        // A name only: the footer's avatar stands in for the full picture.
        {"Come Ugo", "Ugo", "ugo-avatar"},
        // No biography and no picture at all: the id and the placeholder.
        {"Come Zeno", "zeno", "placeholder-avatar"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(p.Click(c.choice));
        ASSERT_TRUE(Avatar());
        ASSERT_TRUE(p.Click("Biografia"));
        auto* bio = Open<CharacterSheetBioView>();
        ASSERT_NE(bio, nullptr) << c.name;
        EXPECT_EQ(bio->Name->text, c.name);
        EXPECT_EQ(bio->AvatarBio->picture->name, c.picture);
        for (Label* l : {bio->Nick.Get(), bio->Job.Get(), bio->Motto.Get(), bio->History.Get()})
            EXPECT_EQ(l->text, "") << c.name;
        EXPECT_EQ(bio->Age->text, "sconosciuta");
        EXPECT_EQ(bio->Sex->text, "sconosciuto");
        EXPECT_EQ(bio->Height->text, "sconosciuta");
        EXPECT_EQ(bio->Weight->text, "sconosciuto");
        ASSERT_TRUE(Avatar());
        ASSERT_TRUE(p.Click("Di nuovo"));
    }
}

TEST_F(Sheet, TheNameTakesACommaWhenTheNicknameLabelIsEmptyBeforeItIsSet) {
    ASSERT_TRUE(Avatar());
    ASSERT_TRUE(p.Click("Biografia"));
    auto* bio = Open<CharacterSheetBioView>();
    ASSERT_NE(bio, nullptr);
    bio->Nick->text.clear();
    bio->Render(*p.Game().GetCharacter());
    EXPECT_EQ(bio->Name->text, "Marta Vio,");
    EXPECT_EQ(bio->Nick->text, "la Rossa");
}

TEST_F(Sheet, TheInventoryListsItsItemsAndGoesBackToFreshStatistics) {
    ASSERT_TRUE(Avatar());
    ASSERT_TRUE(p.Click("Inventario"));
    EXPECT_EQ(Scroll().CurrentShown(), "Inventory");
    auto* inventory = Open<InventoryView>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(Labels(inventory->Items.Get()),
              (std::vector<std::string>{"chiave del faro vecchio 2", "pane 1"}));
    EXPECT_EQ(Open<CharacterSheetStatsView>(), nullptr);

    // The statistics change while the panel is up: the page it goes back to shows them.
    p.Game().GetCharacter()->Set("forza", 9);
    ASSERT_TRUE(p.Click("Torna alle statistiche"));
    EXPECT_EQ(Scroll().CurrentShown(), "CharacterSheetStats");
    auto* stats = Open<CharacterSheetStatsView>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(Labels(stats->StatGrid.Get()), (std::vector<std::string>{"forza 9", "astuzia 2"}));

    // An inventory with nothing in it says so, in one line.
    p.Game().ClearInventory();
    ASSERT_TRUE(p.Click("Inventario"));
    EXPECT_EQ(Labels(Open<InventoryView>()->Items.Get()),
              std::vector<std::string>{"Il tuo inventario è vuoto"});
    // The avatar goes from the panel straight back to the paragraph.
    ASSERT_TRUE(Avatar());
    EXPECT_EQ(Scroll().CurrentShown(), "Book");
}

TEST_F(Sheet, ANewBadgeIsAnnouncedOnceAndListedInTheOrderEarned) {
    ASSERT_TRUE(p.Click("Il lume"));
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->BadgeName->text, "Lume acceso");
    EXPECT_EQ(popups[0]->BadgeDescription->text, "Hai acceso il lume.");
    EXPECT_EQ(popups[0]->BadgePix->picture->name, "lume");
    EXPECT_EQ(Plays("ui oneshot badge"), 1);

    // The popup holds nothing back; the same badge again is not announced.
    ASSERT_TRUE(p.Click("Ancora il lume"));
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Plays("ui oneshot badge"), 1);
    // A badge without a picture of its own: the placeholder.
    ASSERT_TRUE(p.Click("Nell'ombra"));
    popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1]->BadgeName->text, "Ombra lunga");
    EXPECT_EQ(popups[1]->BadgeDescription->text, "");
    EXPECT_EQ(popups[1]->BadgePix->picture->name, "placeholder");
    EXPECT_EQ(Plays("ui oneshot badge"), 2);

    // Out of the way of the sheet's pages, which take their place.
    ASSERT_TRUE(Avatar());
    for (auto* popup : popups) EXPECT_FALSE(popup->Frame->ActiveInHierarchy());
    ASSERT_TRUE(p.Click("Distintivi"));
    EXPECT_EQ(Scroll().CurrentShown(), "BadgePanel");
    auto* badges = Open<BadgePanelView>();
    ASSERT_NE(badges, nullptr);
    EXPECT_EQ(Labels(badges->Grid.Get()), (std::vector<std::string>{"Lume acceso", "Ombra lunga"}));
    EXPECT_EQ(Pictures(badges->Grid.Get()), (std::vector<std::string>{"lume", "placeholder"}));
    ASSERT_TRUE(p.Click("Torna alle statistiche"));
    auto* stats = Open<CharacterSheetStatsView>();
    ASSERT_NE(stats, nullptr);
    // The paragraph's +1, and the inventory emptied by the last paragraph is still one.
    EXPECT_EQ(Labels(stats->StatGrid.Get()), (std::vector<std::string>{"forza 5", "astuzia 2"}));
    EXPECT_EQ(Labels(stats->ExtrasGrid.Get()),
              (std::vector<std::string>{"Inventario", "Distintivi"}));
    ASSERT_TRUE(Avatar());
    for (auto* popup : Popups()) EXPECT_TRUE(popup->Frame->ActiveInHierarchy());
}

TEST_F(Sheet, BadgePopupsStackAndCloseOneByOne) {
    ASSERT_TRUE(p.Click("Il lume"));
    ASSERT_TRUE(p.Click("Ancora il lume"));
    ASSERT_TRUE(p.Click("Nell'ombra"));
    p.Seconds(1);
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    float top = popups[1]->GetElement().rect.anchoredPosition.y;
    // The older one a step lower, under the newer, which is drawn above it.
    EXPECT_FLOAT_EQ(popups[0]->GetElement().rect.anchoredPosition.y,
                    top - BadgeEarnedController::STACK_STEP);
    EXPECT_GT(popups[1]->GetElement().SiblingIndex(), popups[0]->GetElement().SiblingIndex());
    EXPECT_FLOAT_EQ(popups[1]->GetComponent<CanvasGroup>()->Alpha(), 1);

    // Closing the newer slides it out; the older one moves up into its place.
    std::vector<Button*> oks = p.Buttons("OK");
    ASSERT_EQ(oks.size(), 2u);
    Ref<Button> newer(oks[1]);
    p.engine->Post([newer] { newer->Click(); });
    p.Frames(1);
    EXPECT_FALSE(newer->TakesInput());
    p.Seconds(1);
    popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->BadgeName->text, "Lume acceso");
    EXPECT_FLOAT_EQ(popups[0]->GetElement().rect.anchoredPosition.y, top);

    // A new game leaves no popup of the last one.
    p.Game().NewGame();
    p.Frames(1);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(Sheet, ATimedChoiceCountsDownWhileTheSheetHidesIt) {
    // Back on the first paragraph, with its three seconds all to come.
    ASSERT_TRUE(p.Click("Come Ugo"));
    ASSERT_TRUE(p.Click("Di nuovo"));
    ASSERT_TRUE(p.FindButton("Di corsa")->IsInteractable());
    ASSERT_TRUE(Avatar());
    p.Seconds(3.5f);
    ASSERT_TRUE(Avatar());
    EXPECT_FALSE(p.FindButton("Di corsa")->IsInteractable());
}

TEST_F(Sheet, WithoutACharacterTheAvatarOpensNothing) {
    p.Game().RemoveCharacterModel();
    p.Game().RenderBookElements(*p.Game().GetBookController()->CurrentPage());
    ASSERT_TRUE(Avatar());
    EXPECT_EQ(Scroll().CurrentShown(), "Book");
}

TEST(SheetPages, WithoutTheMainScrollAreaTheyLogAndDoNotScroll) {
    LogCapture log;
    Engine engine;
    PlayerTemplates::RegisterAll(engine.Templates());
    for (const char* page : {PlayerTemplates::CHARACTER_SHEET_STATS,
                             PlayerTemplates::INVENTORY_PANEL, PlayerTemplates::BADGE_PANEL}) {
        log.Clear();
        engine.Instantiate(page);
        // The view and the controller each.
        EXPECT_EQ(
            log.Texts(LogLevel::Error),
            std::vector<std::string>(2, "No parent ScrollViewController for this character sheet!"))
            << page;
    }
    Element* bio = engine.Instantiate(PlayerTemplates::CHARACTER_SHEET_BIO);
    log.Clear();
    Character character("nessuno");
    bio->GetComponent<CharacterSheetBioView>()->Render(character);
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"No scrollViewController"});
    StaticEvents::ResetAll();
}

TEST(TabViewMarks, TheCurrentTabAloneTakesNoClick) {
    Engine engine;
    Element* bar = engine.CreateRoot("Tabs");
    std::vector<Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        Element* tab = bar->AddChild("Tab");
        tab->AddComponent<Image>();
        buttons.push_back(tab->AddComponent<Button>());
        tab->AddChild("Text")->AddComponent<Label>();
    }
    auto* tabs = bar->AddComponent<TabView>();
    tabs->DefaultSelected = 2;
    engine.Frame(0.1f);
    auto marked = [&](int current) {
        for (int j = 0; j < 3; ++j) {
            Element& e = buttons[j]->GetElement();
            Color ground = e.GetComponent<Image>()->color;
            Color text = e.GetComponentInChildren<Label>()->color;
            if (j == current) {
                EXPECT_FALSE(buttons[j]->IsInteractable()) << current << j;
                EXPECT_EQ(ground, Color::FromRgba8(255, 255, 255, 64)) << current << j;
                EXPECT_EQ(text, Color::Black()) << current << j;
            } else {
                EXPECT_TRUE(buttons[j]->IsInteractable()) << current << j;
                EXPECT_EQ(ground, Color::Black()) << current << j;
                EXPECT_EQ(text, Color::White()) << current << j;
            }
        }
    };
    marked(2);
    ASSERT_TRUE(buttons[0]->Click());
    marked(0);
    tabs->HandleClick(0);
    marked(0);
}
