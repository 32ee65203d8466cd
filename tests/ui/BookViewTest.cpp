/*
 * Checks how a page is rendered into choice buttons and pictures, how a timed choice counts down,
 * how panels take the book's place in the scroll area, and how pictures are loaded from a book's
 * folder. The page and scroll tests drive a whole Player with its Book screen open, while the
 * countdown tests use a bare Engine with a single button made from the template. Time passes only
 * through frames that the tests run, so results that depend on the end of a frame are checked
 * after an explicit Frames, Seconds or RunFor call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayerHarness.h"
#include "base/Log.h"
#include "model/TimedChoice.h"
#include "testing/TempDir.h"
#include "ui/PlayerTemplates.h"
#include "ui/book/Cooldown.h"
#include "ui/book/PicturesController.h"
#include "ui/book/ScrollViewController.h"

using namespace bivio;
using namespace bivio::test;

namespace {

std::shared_ptr<Page> MakePage(const std::string& label) {
    auto page = std::make_shared<Page>(label);
    page->Text = "Testo del paragrafo " + label;
    return page;
}

// Changes the given choice in place and returns the same pointer, so it can wrap a choice while it
// is being added to a page, a TimedChoice included.
std::shared_ptr<Choice> Unmet(std::shared_ptr<Choice> choice) {
    // No entity bound: the requirement does not hold.
    choice->Requirement.emplace(EntityType::PERSONAGGIO, "chiavi", Rule::MAGGIORE, 0);
    return choice;
}

// Rendering again leaves the old buttons in the container until the end of the frame. Skipping
// those marked for destruction gives the buttons of the latest page, in their order on it.
std::vector<Element*> ChoiceButtons(Player& p) {
    std::vector<Element*> out;
    for (Element* e : p.View().ChoicesContainer->Children())
        if (e->ActiveSelf() && !e->IsDestroyRequested()) out.push_back(e);
    return out;
}

std::string PictureName(const Ref<Image>& slot) {
    // An empty name stands both for a missing slot and for a slot without a picture.
    return slot && slot->picture ? slot->picture->name : "";
}

struct BookViewTest : ::testing::Test {
    // Declared before the Player, so it is already capturing while the Player is built and is
    // destroyed after it.
    LogCapture log;  // the unmet requirements warn
    Player p;
    void SetUp() override {
        p.Frames(1);
        p.ShowNow("Book");
        p.InBook<PicturesController>()->Init();
    }
};

}  // namespace

TEST_F(BookViewTest, APageWithoutChoicesHidesTheirContainer) {
    auto page = MakePage("1");
    page->Choices.push_back(std::make_shared<Choice>("Avanti", "2"));
    p.View().Render(*page);
    EXPECT_TRUE(p.View().ChoicesContainer->ActiveSelf());
    p.View().Render(*MakePage("2"));
    EXPECT_FALSE(p.View().ChoicesContainer->ActiveSelf());
    // The old button is only marked for destruction by Render. The container is hidden at once but
    // is empty only after a frame.
    p.Frames(1);
    EXPECT_EQ(p.View().ChoicesContainer->ChildCount(), 0u);
    EXPECT_EQ(p.View().BookText->text, "Testo del paragrafo 2");
}

TEST_F(BookViewTest, PicturesFromTheLibraryOrThePlaceholderAndClearedWhenAbsent) {
    auto page = MakePage("1");
    page->PixUp.emplace(PixPos::UP, "faro");
    // The chapter gives names in lower case; the library holds "Luce.png" as "luce".
    page->PixDown.emplace(PixPos::DOWN, "luce");
    p.View().Render(*page);
    EXPECT_EQ(PictureName(p.View().ImageUp), "faro");
    EXPECT_EQ(PictureName(p.View().ImageDown), "Luce");

    auto onlyDown = MakePage("2");
    onlyDown->PixDown.emplace(PixPos::DOWN, "nebbia");
    p.View().Render(*onlyDown);
    // The upper slot held "faro" from the page before; a page that names no upper picture has to
    // empty it. "nebbia" is named but not in the library, so the lower slot gets the placeholder
    // instead of staying empty.
    EXPECT_EQ(PictureName(p.View().ImageUp), "");
    EXPECT_EQ(PictureName(p.View().ImageDown), "placeholder");

    p.View().Render(*MakePage("3"));
    EXPECT_EQ(PictureName(p.View().ImageUp), "");
    EXPECT_EQ(PictureName(p.View().ImageDown), "");
}

TEST_F(BookViewTest, OneButtonPerChoiceWithItsTextAndUnmetRequirementsDisabled) {
    auto page = MakePage("1");
    page->Choices.push_back(std::make_shared<Choice>("<b>Avanti</b>", "2"));
    page->Choices.push_back(Unmet(std::make_shared<Choice>("Apri", "3")));
    auto timed = std::make_shared<TimedChoice>("Corri", "4", 2.0f);
    page->Choices.push_back(Unmet(timed));
    p.View().Render(*page);
    auto buttons = ChoiceButtons(p);
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<std::string> texts;
    for (Element* b : buttons) texts.push_back(b->GetComponentInChildren<Label>()->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"<b>Avanti</b>", "Apri", "Corri"}));
    EXPECT_TRUE(buttons[0]->GetComponent<Button>()->IsInteractable());
    EXPECT_FALSE(buttons[1]->GetComponent<Button>()->IsInteractable());
    // The disabled timed choice still counts down.
    auto* cooldown = buttons[2]->GetComponent<Cooldown>();
    EXPECT_FALSE(buttons[2]->GetComponent<Button>()->IsInteractable());
    EXPECT_TRUE(cooldown->Image->IsEnabled());
    p.Seconds(1);
    // One second of the two has passed, so the fill is 1 - 1/2 = 0.5; the tolerance covers the
    // length of single frames.
    EXPECT_NEAR(cooldown->Image->FillAmount(), 0.5f, 0.05f);
    // An ordinary choice has a Cooldown too, as both come from the same button, but its image
    // stays disabled.
    EXPECT_FALSE(buttons[0]->GetComponent<Cooldown>()->Image->IsEnabled());
}

TEST_F(BookViewTest, EveryRenderMakesNewButtonsWithFreshCountdowns) {
    auto page = MakePage("1");
    page->Choices.push_back(std::make_shared<TimedChoice>("Corri", "2", 1.0f));
    p.View().Render(*page);
    // A Ref notices the destruction of its element, which a plain pointer would not. Both buttons
    // are still alive when they are compared, since the old one goes only at the end of the frame.
    Ref<Element> first = ChoiceButtons(p).at(0);
    p.Seconds(0.5f);
    p.View().Render(*page);
    Ref<Element> second = ChoiceButtons(p).at(0);
    EXPECT_NE(first.Get(), second.Get());
    // The old countdown stood at about half, 0.5 s of 1 s. A full fill shows that the new button
    // did not take over the time already spent.
    EXPECT_EQ(second->GetComponent<Cooldown>()->Image->FillAmount(), 1);
    p.Frames(1);
    EXPECT_FALSE(first);  // gone at the end of the frame, countdown with it
    EXPECT_EQ(p.View().ChoicesContainer->ChildCount(), 1u);
}

TEST_F(BookViewTest, AClickRaisesTheChoiceItsButtonShows) {
    auto page = MakePage("1");
    page->Choices.push_back(std::make_shared<Choice>("Avanti", "2"));
    page->Choices.push_back(std::make_shared<Choice>("Indietro", "3"));
    std::vector<std::string> clicked;
    p.View().OnChoiceButtonClicked().Add(
        [&](std::shared_ptr<Choice> c) { clicked.push_back(*c->Next); });
    p.View().Render(*page);
    ChoiceButtons(p).at(1)->GetComponent<Button>()->Click();
    EXPECT_EQ(clicked, (std::vector<std::string>{"3"}));
}

TEST_F(BookViewTest, ScrollsToTheTopOnceTheFrameHasEnded) {
    ScrollArea& area = *p.View().scrollRect;
    auto page = MakePage("1");
    page->Text = std::string(4000, 'x');
    // The content is made tall so that there is something to scroll: 0 is the bottom and 1 the
    // top.
    area.content->SetSize({900, 9000});
    area.SetVerticalNormalizedPosition(0);
    ASSERT_EQ(area.VerticalNormalizedPosition(), 0);
    // Starts as true so that the test fails if the posted render never runs.
    bool topDuringFrame = true;
    p.engine->Post([&] {
        p.View().Render(*page);
        topDuringFrame = area.VerticalNormalizedPosition() == 1;
    });
    p.Frames(1);
    EXPECT_FALSE(topDuringFrame);
    EXPECT_EQ(area.VerticalNormalizedPosition(), 1);
}

// The countdown on its own button.
struct CooldownTest : ::testing::Test {
    Engine engine;
    Cooldown* cooldown = nullptr;
    Button* button = nullptr;
    int done = 0;
    CooldownTest() {
        // The templates must be registered before Instantiate can make the choice button by its
        // name.
        PlayerTemplates::RegisterAll(engine.Templates());
        Element* e = engine.Instantiate(PlayerTemplates::CHOICE_BUTTON);
        cooldown = e->GetComponent<Cooldown>();
        button = e->GetComponent<Button>();
    }
    ~CooldownTest() override { StaticEvents::ResetAll(); }
};

TEST_F(CooldownTest, EmptiesLinearlyThenTheButtonStopsTakingClicks) {
    cooldown->Go(3, [&] { ++done; });
    EXPECT_EQ(cooldown->Image->FillAmount(), 1);
    std::vector<float> fills;
    for (int i = 0; i < 6; ++i) {
        engine.RunFor(0.5f, 0.1f);
        fills.push_back(cooldown->Image->FillAmount());
    }
    // Each round takes half a second of three, so the fills go 5/6, 4/6 and so on down to 1/6. The
    // sixth is left out because rounding may leave a sliver. The tolerance is a little more than
    // one step of 0.1 s, which is 0.033 of the fill.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(fills[i], 1 - (i + 1) / 6.0f, 0.04f) << i;
    EXPECT_TRUE(button->IsInteractable());
    // Thirty steps of a tenth make a little less than 3 s in floats: one more step at most.
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(cooldown->Image->FillAmount(), 0);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(done, 1);
    // Further frames must not call the callback a second time.
    engine.RunFor(1, 0.1f);
    EXPECT_EQ(done, 1);
}

TEST_F(CooldownTest, FollowsTheScaledFrameTime) {
    engine.timeScale = 0.5f;
    cooldown->Go(1);
    engine.RunFor(1, 0.1f);
    // At half speed, one second of frames counts as half a second of the one-second countdown.
    EXPECT_NEAR(cooldown->Image->FillAmount(), 0.5f, 0.06f);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(CooldownTest, NoTimeLeftMeansEmptyAndDisabledAtOnce) {
    for (float t : {0.0f, -2.0f}) {
        // The previous round disabled the button, so it is enabled again to show that each call
        // disables it by itself. No frame runs here: Go empties the image and calls the callback
        // before it returns.
        button->interactable = true;
        cooldown->Go(t, [&] { ++done; });
        EXPECT_EQ(cooldown->Image->FillAmount(), 0) << t;
        EXPECT_FALSE(button->IsInteractable()) << t;
    }
    EXPECT_EQ(done, 2);
}

TEST_F(CooldownTest, ExpiresAfterTimesAFloatCouldNotCountTo) {
    // From 2^25 s on a float no longer grows by a second.
    constexpr float LONG = 33554432.0f;
    // At this size neighbouring floats are 4 apart, so adding 1 to a float sum of 33554432 would
    // leave it unchanged and the countdown would never end. 33554448 is itself exactly
    // representable.
    cooldown->Go(LONG + 16, [&] { ++done; });
    engine.Frame(LONG);
    for (int i = 0; i < 16; ++i) engine.Frame(1);
    // The frames so far add up to exactly the duration, 33554432 + 16, and the button still takes
    // clicks; the frame after that ends the countdown.
    EXPECT_TRUE(button->IsInteractable());
    engine.Frame(1);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(done, 1);
}

// The book is hidden while a character sheet page is open: the clock goes on meanwhile.
TEST_F(CooldownTest, KeepsCountingWhileItsButtonIsHidden) {
    Element& e = button->GetElement();
    cooldown->Go(3, [&] { ++done; });
    engine.RunFor(1, 0.1f);
    e.SetActive(false);
    engine.RunFor(1, 0.1f);
    e.SetActive(true);
    EXPECT_NEAR(cooldown->Image->FillAmount(), 1 / 3.0f, 0.04f);
    EXPECT_TRUE(button->IsInteractable());
    // Slightly more than the last second, since thirty steps of a tenth can add up to a little
    // less than 3 s.
    engine.RunFor(1.1, 0.1f);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(done, 1);

    // Run out while hidden: over as soon as it is shown again.
    button->interactable = true;
    cooldown->Go(1, [&] { ++done; });
    e.SetActive(false);
    engine.RunFor(2, 0.1f);
    // The time is over but the callback has not been called: nothing finishes while the button is
    // hidden. Showing it again finishes the countdown inside SetActive, before another frame runs.
    EXPECT_EQ(done, 1);
    e.SetActive(true);
    EXPECT_EQ(cooldown->Image->FillAmount(), 0);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(done, 2);
    engine.RunFor(1, 0.1f);
    EXPECT_EQ(done, 2);
}

TEST_F(CooldownTest, EndsWithItsButtonWithoutFinishing) {
    cooldown->Go(1, [&] { ++done; });
    engine.Frame(0.1f);
    button->GetElement().Destroy();
    engine.RunFor(2, 0.1f);
    EXPECT_EQ(done, 0);
    // The routine behind the countdown ends together with its button instead of running on with a
    // destroyed target.
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

// The main scroll area and its panels.
struct ScrollViewTest : BookViewTest {
    ScrollViewController& svc() { return *p.InBook<ScrollViewController>(); }
    Element* Panel(const std::string& tag) {
        // The panel is made under the Book screen, and Add then moves it into the viewport. Its
        // tag has to be set before that, as Show and Remove find panels by tag and not by name.
        Element* panel = p.Screen("Book")->AddChild(tag + "Panel");
        panel->tag = tag;
        svc().Add(*panel);
        return panel;
    }
};

TEST_F(ScrollViewTest, APanelReplacesTheBookAndRemovingItBringsTheBookBack) {
    EXPECT_EQ(svc().CurrentShown(), "Book");
    ScrollArea& area = *svc().scrollRect;
    area.content->SetSize({900, 9000});
    area.SetVerticalNormalizedPosition(0.25f);
    Element* panel = Panel("Inventory");
    EXPECT_EQ(panel->Parent(), svc().viewportTransform.Get());
    svc().Show("Inventory");
    EXPECT_EQ(svc().CurrentShown(), "Inventory");
    EXPECT_EQ(area.content.Get(), panel);
    EXPECT_FALSE(svc().bookTransform->ActiveSelf());
    svc().Remove("Inventory");
    EXPECT_EQ(svc().CurrentShown(), "Book");
    EXPECT_EQ(area.content.Get(), svc().bookTransform.Get());
    EXPECT_TRUE(svc().bookTransform->ActiveSelf());
    // The panel took over the scroll area in between, so the book's position has to be remembered
    // when it is hidden and put back when it returns.
    EXPECT_FLOAT_EQ(area.VerticalNormalizedPosition(), 0.25f);
    p.Frames(1);
    // The removed panel leaves the viewport after a frame, and the book is the one child left.
    EXPECT_EQ(svc().viewportTransform->ChildCount(), 1u);
}

TEST_F(ScrollViewTest, AnUnknownTagWarnsAndChangesNothing) {
    log.Clear();
    svc().Show("BadgePanel");
    svc().Remove("BadgePanel");
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (std::vector<std::string>{"No child with tag BadgePanel", "No child with tag BadgePanel"}));
    EXPECT_EQ(svc().CurrentShown(), "Book");
    EXPECT_TRUE(svc().bookTransform->ActiveSelf());
    // Unlike Remove, this does not bring the book back: nothing is shown, the name is empty and
    // the scroll area has no content.
    svc().HideAll();
    EXPECT_EQ(svc().CurrentShown(), "");
    EXPECT_FALSE(svc().scrollRect->content);
}

TEST_F(ScrollViewTest, ScrollsToTheTopAfterThreeFrames) {
    ScrollArea& area = *svc().scrollRect;
    area.content->SetSize({900, 9000});
    area.SetVerticalNormalizedPosition(0);
    svc().StartRoutine(svc().ScrollToTop());
    p.Frames(2);
    // Two frames are not enough; the jump from 0 to 1 comes with the third.
    EXPECT_EQ(area.VerticalNormalizedPosition(), 0);
    p.Frames(1);
    EXPECT_EQ(area.VerticalNormalizedPosition(), 1);
}

TEST(ScrollViewController, WithoutScrollAreaOrViewportLogsTheError) {
    LogCapture log;
    Engine engine;
    // No frame is run, so the checks happen as the component is added. This element lacks both
    // parts but logs only the missing scroll area; the second has one and gets as far as the
    // missing viewport.
    engine.CreateRoot("Bare")->AddComponent<ScrollViewController>();
    Element* noViewport = engine.CreateRoot("NoViewport");
    noViewport->AddComponent<ScrollArea>();
    noViewport->AddComponent<ScrollViewController>();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"ScrollRect is null!", "viewportTransform is null!"}));
}

TEST(PicturesLoader, NamesInLowerCaseAndFailures) {
    Resources resources(Fixture("reader-app"));
    resources.SetBookFolder(Fixture("reader-book"));
    PictureMap pictures = PicturesLoader::LoadFromPath(resources, std::string("Book/Pix"));
    std::vector<std::string> names;
    for (auto& [name, picture] : pictures) names.push_back(name);
    // Sorted so that the test does not depend on the order in which the map is walked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"faro", "luce"}));
    // A folder that does not exist gives an empty library, while no folder path at all throws.
    EXPECT_TRUE(PicturesLoader::LoadFromPath(resources, std::string("Book/Nowhere")).empty());
    try {
        PicturesLoader::LoadFromPath(resources, std::nullopt);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Missing folderPath ");
    }
    // Two files whose names differ only in case cannot both be in the library.
    TempDir dir;
    std::filesystem::create_directories(dir / "Pix");
    std::filesystem::copy_file(Fixture("reader-book") / "Pix" / "faro.png",
                               dir / "Pix" / "faro.png");
    // Both names become "faro" in lower case and would share one key, so loading throws instead of
    // choosing one. The copy needs a file system that tells the two names apart; elsewhere
    // copy_file itself throws because the target exists.
    std::filesystem::copy_file(Fixture("reader-book") / "Pix" / "faro.png",
                               dir / "Pix" / "FARO.png");
    resources.SetBookFolder(dir.path);
    EXPECT_THROW(PicturesLoader::LoadFromPath(resources, std::string("Book/Pix")),
                 std::runtime_error);
}
