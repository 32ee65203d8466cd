/*
 * Checks the element tree without a window: when components get their lifecycle calls, how
 * elements are found, ordered and placed, and how the controls react to input. Each test builds a
 * small tree in its own engine, acts on it, and steps frames where the timing matters. Awake and
 * OnEnable run as soon as an active component is added, Start and Update wait for a frame, and
 * destruction waits for the frame's end. Logs that a Probe writes to are declared before the
 * engine, so they still exist should its destruction call hooks.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/Image.h"
#include "engine/controls/InputField.h"
#include "engine/controls/Label.h"
#include "engine/controls/ScrollArea.h"
#include "engine/controls/Toggle.h"

using namespace bivio;

namespace {

// Records every lifecycle call with the frame it happened in.
struct Probe : Behaviour {
    // The log comes through the constructor because Awake already runs inside AddComponent; a
    // pointer assigned afterwards would be too late for the first entry.
    Probe(std::vector<std::string>& l, std::string i) : log(&l), id(std::move(i)) {}
    std::vector<std::string>* log;
    std::string id;
    // An entry reads like "p.Start@1": id, hook and the number of the frame.
    void Say(const char* what) {
        log->push_back(id + "." + what + "@" + std::to_string(GetEngine().FrameCount()));
    }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

Probe* AddProbe(Element& e, std::vector<std::string>& log, std::string id) {
    return e.AddComponent<Probe>(log, std::move(id));
}

}  // namespace

TEST(Element, LifecycleRunsStartTheFrameAfterCreationAndDestroysAtFrameEnd) {
    std::vector<std::string> log;
    Engine engine;
    Element* root = engine.CreateRoot("root");
    Probe* p = AddProbe(*root, log, "p");
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake@0", "p.OnEnable@0"}));
    log.clear();
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    // Start runs once, just before the first Update and in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"p.Start@1", "p.Update@1", "p.Update@2"}));
    log.clear();

    Ref<Probe> ref(p);
    root->Destroy();
    EXPECT_TRUE(ref);  // still there until the end of the frame
    engine.Frame(0.1f);
    // Destroy only marks the element, so the component still gets a last Update before it is
    // disabled and destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"p.Update@3", "p.OnDisable@3", "p.OnDestroy@3"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(engine.Roots().empty());
}

TEST(Element, BehaviourCreatedDuringUpdateStartsNextFrame) {
    std::vector<std::string> log;
    Engine engine;
    struct Spawner : Behaviour {
        std::vector<std::string>* log;
        void Update() override {
            // The count limits this to one child. The child wakes at once, in the middle of the
            // update phase, but must not be started or updated until frame 2.
            if (GetEngine().FrameCount() == 1) AddProbe(*GetElement().AddChild("c"), *log, "c");
        }
    };
    auto* s = engine.CreateRoot("root")->AddComponent<Spawner>();
    s->log = &log;
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"c.Awake@1", "c.OnEnable@1", "c.Start@2", "c.Update@2"}));
}

TEST(Element, InactiveElementsDeferAwakeAndDeactivationDisables) {
    std::vector<std::string> log;
    Engine engine;
    Element* root = engine.CreateRoot("root");
    Element* child = root->AddChild("child");
    // The child's own flag stays on, but an inactive parent makes it inactive as well, so the
    // probe added next does not wake.
    root->SetActive(false);
    AddProbe(*child, log, "c");
    engine.Frame(0.1f);
    EXPECT_TRUE(log.empty());
    // Waking happens inside this call, hence the stamp of frame 1, with no further frame needed.
    root->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake@1", "c.OnEnable@1"}));
    log.clear();
    engine.Frame(0.1f);
    child->SetActive(false);
    // Repeated on purpose: the element is already inactive, so a second OnDisable must not appear.
    child->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Start@2", "c.Update@2", "c.OnDisable@2"}));
    log.clear();
    // A destroyed element that never woke up gets no OnDestroy.
    Element* sleeping = root->AddChild("sleeping");
    sleeping->SetActive(false);
    AddProbe(*sleeping, log, "s");
    sleeping->Destroy();
    engine.Frame(0.1f);
    EXPECT_TRUE(log.empty());
}

TEST(Element, TemplateAwakensAfterWholeSubtreeIsBuilt) {
    Engine engine;
    struct Controller : Behaviour {
        Label* found = nullptr;
        void Awake() override { found = GetComponentInChildren<Label>(); }
    };
    engine.Templates().Register("Panel", [](Element& root) {
        // Added before the label exists. If Awake ran at this point, as it does for a component
        // added to a live element, the search would find nothing.
        root.AddComponent<Controller>();
        root.AddChild("title")->AddComponent<Label>()->text = "Hi";
    });
    // Register returns false for a name already taken.
    EXPECT_FALSE(engine.Templates().Register("Panel", [](Element&) {}));  // first one stays
    Element* canvas = engine.CreateRoot("canvas");
    Element* panel = engine.Instantiate("Panel", canvas);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, "Panel");
    EXPECT_EQ(panel->Parent(), canvas);
    ASSERT_NE(panel->GetComponent<Controller>()->found, nullptr);
    EXPECT_EQ(panel->GetComponent<Controller>()->found->text, "Hi");

    LogCapture capture;
    EXPECT_EQ(engine.Instantiate("Nope", canvas), nullptr);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"Missing template Nope"});
}

TEST(Element, ComponentLookupAndTags) {
    Engine engine;
    Element* root = engine.CreateRoot("root");
    Element* a = root->AddChild("a");
    Element* b = root->AddChild("b");
    Element* a1 = a->AddChild("a1");
    auto* hidden = a1->AddComponent<Label>();
    auto* visible = b->AddComponent<Label>();
    a->SetActive(false);
    // Depth-first in child order; inactive branches only when asked for.
    EXPECT_EQ(root->GetComponentInChildren<Label>(), visible);
    EXPECT_EQ(root->GetComponentInChildren<Label>(true), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Label>(true).size(), 2u);
    // The search upwards starts with the element itself and finds the label although the branch is
    // inactive.
    EXPECT_EQ(a1->GetComponentInParent<Label>(), hidden);
    EXPECT_EQ(root->Find("a/a1"), a1);
    EXPECT_EQ(root->Find("a/zz"), nullptr);

    a1->tag = "T";
    b->tag = "T";
    EXPECT_EQ(engine.FindWithTag("T"), b);  // a1 is under an inactive element
    a->SetActive(true);
    // Both elements count now, and a1 comes first because the branch of a precedes b in
    // depth-first order.
    EXPECT_EQ(engine.FindWithTag("T"), a1);
    EXPECT_EQ(engine.FindAllWithTag("T").size(), 2u);
    a1->Destroy();  // pending destruction no longer counts
    EXPECT_EQ(engine.FindWithTag("T"), b);
    EXPECT_EQ(engine.FindWithTag("none"), nullptr);
}

TEST(Element, DestroyedComponentLeavesItsElement) {
    std::vector<std::string> log;
    Engine engine;
    Element* root = engine.CreateRoot("root");
    Probe* p = AddProbe(*root, log, "p");
    p->Destroy();
    // Like an element, a component destroyed alone stays in place until the end of the frame; the
    // element itself lives on.
    EXPECT_EQ(root->GetComponent<Probe>(), p);
    engine.Frame(0.1f);
    EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(log.back(), "p.OnDestroy@1");
}

TEST(Element, ExceptionInHookIsLoggedAndTheAppGoesOn) {
    Engine engine;
    struct Failing : Behaviour {
        void Awake() override { throw std::runtime_error("ScrollRect is null!"); }
    };
    // Awake throws inside AddComponent, so the capture has to exist before the component is added.
    LogCapture capture;
    engine.CreateRoot("root")->AddComponent<Failing>();
    engine.Frame(0.1f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ScrollRect is null!"));
}

TEST(RectTransform, AnchorsPivotAndWorldPlacement) {
    Engine engine;
    engine.screenSize = {1000, 2000};
    Element* root = engine.CreateRoot("canvas");
    root->rect.Stretch();
    EXPECT_EQ(root->Size(), (Vec2{1000, 2000}));
    // The position is that of the pivot, which is in the middle by default, so the root lies at
    // half the screen size.
    EXPECT_EQ(root->WorldPosition(), (Vec3{500, 1000, 0}));

    Element* footer = root->AddChild("footer");
    footer->rect.anchorMin = {0, 0};
    footer->rect.anchorMax = {1, 0.1f};
    footer->rect.sizeDelta = {0, 0};
    footer->rect.pivot = {0.5f, 0};
    // The anchors span the full width and a tenth of the height, so with a sizeDelta of 0 the size
    // is 1000 by 200. The pivot puts its position at the middle of the bottom edge.
    EXPECT_EQ(footer->Size(), (Vec2{1000, 200}));
    EXPECT_EQ(footer->WorldPosition(), (Vec3{500, 0, 0}));

    Element* box = footer->AddChild("box");
    box->rect.sizeDelta = {100, 50};
    box->rect.anchoredPosition = {10, 20};
    // The box is anchored to the footer's centre at (500, 100); its offset of (10, 20) gives (510,
    // 120).
    EXPECT_EQ(box->WorldPosition(), (Vec3{510, 120, 0}));
    footer->rect.localScale = {2, 2, 1};
    // Scaling works from the footer's pivot at (500, 0): the distance (10, 120) doubles to (20,
    // 240).
    EXPECT_EQ(box->WorldPosition(), (Vec3{520, 240, 0}));
    // The box is now 200 by 100 around (520, 240), so its lower corner is at (420, 190).
    EXPECT_EQ(box->WorldRect(), (RectF{420, 190, 200, 100}));

    // Reparenting keeps the world placement unless told otherwise.
    box->SetParent(root);
    EXPECT_EQ(box->WorldPosition(), (Vec3{520, 240, 0}));
    // The root has scale 1, so the box takes over the factor 2 it used to get from the footer.
    EXPECT_EQ(box->rect.localScale, (Vec3{2, 2, 1}));
    box->SetParent(footer, false);
    // With false the local values are kept, so the scale of 2 now applies on top of the footer's
    // own 2.
    EXPECT_EQ(box->rect.localScale, (Vec3{2, 2, 1}));
    box->SetWorldPosition({600, 100, 0});
    EXPECT_EQ(box->WorldPosition(), (Vec3{600, 100, 0}));
}

TEST(Element, SiblingOrder) {
    Engine engine;
    Element* root = engine.CreateRoot("root");
    Element* a = root->AddChild("a");
    Element* b = root->AddChild("b");
    Element* c = root->AddChild("c");
    a->SetAsLastSibling();
    EXPECT_EQ(root->Children(), (std::vector<Element*>{b, c, a}));
    a->SetAsFirstSibling();
    // From a, b, c this moves c to index 1 and pushes b back to index 2.
    c->SetSiblingIndex(1);
    EXPECT_EQ(root->Children(), (std::vector<Element*>{a, c, b}));
    EXPECT_EQ(b->SiblingIndex(), 2u);
}

TEST(Controls, InteractionFollowsGroupsActivityAndFlag) {
    Engine engine;
    Element* screen = engine.CreateRoot("screen");
    auto* group = screen->AddComponent<CanvasGroup>();
    Element* e = screen->AddChild("button");
    auto* button = e->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    EXPECT_TRUE(button->Click());
    // Click returns false and raises no event if the group, the button's own flag or the activity
    // of the element forbids it; the conditions are switched off one at a time, so the count stays
    // at 1.
    group->interactable = false;
    EXPECT_FALSE(button->Click());
    group->interactable = true;
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    e->SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 1);

    group->SetAlpha(0.5f);
    auto* inner = e->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    // The alphas of nested groups multiply: 0.5 * 0.5 = 0.25. Ignoring the parent groups leaves
    // only the inner 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*e), 0.25f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*e), 0.5f);
    // Values above 1 are clamped.
    group->SetAlpha(3);
    EXPECT_EQ(group->Alpha(), 1);
}

TEST(Controls, ToggleDropdownAndInputField) {
    Engine engine;
    Element* root = engine.CreateRoot("root");
    auto* toggle = root->AddChild("t")->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->OnValueChanged.Add([&](bool v) { seen.push_back(v); });
    toggle->Click();
    toggle->SetIsOn(true);  // no change, no event
    // Changes the state without an event, so the list still holds only the true from the click.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, std::vector<bool>{true});

    Element* d = root->AddChild("d");
    auto* dropdown = d->AddComponent<Dropdown>();
    dropdown->captionText = d->AddChild("caption")->AddComponent<Label>();
    // The caption label is assigned first, because adding the options already writes the chosen
    // one, the first, into it.
    dropdown->AddOptions({"1", "2", "10"});
    std::vector<int> picked;
    dropdown->OnValueChanged.Add([&](int v) { picked.push_back(v); });
    EXPECT_EQ(dropdown->captionText->text, "1");
    dropdown->Select(2);
    dropdown->SetValue(7);  // clamped to the last option: no change
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(dropdown->CaptionText(), "10");
    EXPECT_EQ(dropdown->captionText->text, "10");

    auto* input = root->AddChild("i")->AddComponent<InputField>();
    input->contentType = ContentType::IntegerNumber;
    input->characterLimit = 3;
    // The letter is skipped without using up the limit, then "2" fills the third place and "5" no
    // longer fits.
    input->Type("-4a25");
    EXPECT_EQ(input->Text(), "-42");
    input->Backspace();
    input->contentType = ContentType::Standard;
    // The limit counts characters, not bytes: "è" takes two bytes in UTF-8 but only the one free
    // place, and "!" is refused. Backspace then removes both bytes together.
    input->Type("è!");
    EXPECT_EQ(input->Text(), "-4è");
    input->Backspace();
    EXPECT_EQ(input->Text(), "-4");
    // Bytes that make no character (overlong, stray continuation, cut short) are not typed.
    input->characterLimit = 0;
    // The literal is split because a hex escape swallows the hex digits after it: \xaf followed
    // directly by a would be read as one longer escape.
    input->Type(
        "\xc0\xaf"
        "a\x80"
        "\xe2\x82"
        "b");
    EXPECT_EQ(input->Text(), "-4ab");
    input->SetText("-4");
    std::string submitted;
    input->OnSubmit.Add([&](const std::string& s) { submitted = s; });
    input->Submit();
    EXPECT_EQ(submitted, "-4");
}

TEST(Controls, ScrollAreaPlacesContentByNormalizedPosition) {
    Engine engine;
    engine.screenSize = {100, 100};
    Element* root = engine.CreateRoot("root");
    root->rect.Stretch();
    auto* scroll = root->AddComponent<ScrollArea>();
    Element* viewport = root->AddChild("viewport");
    viewport->rect.Stretch();
    Element* content = viewport->AddChild("content");
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    // The content is 300 high in a viewport of 100, which leaves 200 to scroll. At position 1 the
    // top edges meet, at 0 the bottom edges.
    content->rect.sizeDelta = {0, 300};
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->WorldRect().Max().y, 100);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->WorldRect().Min().y, 0);
    scroll->ScrollBy({0, -100});
    // Moving 100 of the 200 from the bottom gives 0.5.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
}

TEST(Controls, AnOpenListTallerThanTheScreenScrollsAndOpensOnTheChosenOption) {
    Engine engine;
    auto* dropdown = engine.CreateRoot("d")->AddComponent<Dropdown>();
    std::vector<std::string> labels;
    for (int i = 1; i <= 100; ++i) labels.push_back(std::to_string(i));
    dropdown->AddOptions(labels);
    // Until a renderer says how many rows fit, every row is shown.
    EXPECT_EQ(dropdown->ListRows(), 100);
    // The value is an index, so 59 is the option labelled "60".
    dropdown->SetValueWithoutNotify(59);
    dropdown->Show();
    dropdown->FitList(10);
    EXPECT_EQ(dropdown->ListRows(), 10);
    // Half of the 10 rows go above the chosen one: 59 - 5 = 54.
    EXPECT_EQ(dropdown->ListTop(), 54);  // the chosen option in the middle
    dropdown->ScrollList(-100);
    EXPECT_EQ(dropdown->ListTop(), 0);
    dropdown->ScrollList(1000);
    // The last possible top row is 100 - 10 = 90, so the list never shows empty rows.
    EXPECT_EQ(dropdown->ListTop(), 90);
    dropdown->FitList(10);  // later frames keep the scroll
    EXPECT_EQ(dropdown->ListTop(), 90);
    // Near the ends the rows stay within the options; once the rows are known, opening
    // scrolls at once.
    dropdown->Hide();
    dropdown->SetValueWithoutNotify(2);
    dropdown->Show();
    // Centring would give 2 - 5 = -3, which is held at 0.
    EXPECT_EQ(dropdown->ListTop(), 0);
    dropdown->SetValueWithoutNotify(99);
    dropdown->Show();
    // Here 99 - 5 = 94 is held at 90.
    EXPECT_EQ(dropdown->ListTop(), 90);
    dropdown->ClearOptions();
    // Without options the scroll goes back to 0, so no row beyond the empty list is addressed.
    EXPECT_EQ(dropdown->ListTop(), 0);
    EXPECT_EQ(dropdown->ListRows(), 0);
}
