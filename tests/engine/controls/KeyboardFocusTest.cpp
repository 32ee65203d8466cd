// The keyboard's way through a screen, as the window feeds it: Tab and the arrows along the
// controls that take input, Enter and Space pressing, the number keys pressing the nth usable
// choice, typing into the field with the focus, a dialog's field taking the focus when it
// shows, and a layer over the page keeping the keys from what it covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/InputField.h"
#include "engine/controls/KeyboardFocus.h"
#include "engine/controls/NumberKeys.h"

using namespace bivio;

namespace {

using Key = KeyboardFocus::Key;

struct Screen : ::testing::Test {
    Engine engine;
    Element* page = engine.CreateRoot("page");
    Element* choices = page->AddChild("choices");
    NumberKeys* numbers = choices->AddComponent<NumberKeys>();
    std::vector<std::string> pressed;
    KeyboardFocus focus;

    Button* AddChoice(const std::string& name, bool usable = true) {
        Element* e = choices->AddChild(name);
        auto* b = e->AddComponent<Button>();
        b->interactable = usable;
        b->OnClick.Add([this, name] { pressed.push_back(name); });
        return b;
    }
    std::vector<Element*> Controls() {
        std::vector<Element*> out;
        page->ForEachInHierarchy([&](Element& e) {
            if (e.GetComponent<Selectable>()) out.push_back(&e);
        });
        return out;
    }
    void Offer(InputField* asking = nullptr) { focus.Offer(Controls(), {numbers}, asking); }
    std::string Focused() { return focus.Focused() ? focus.Focused()->name : ""; }
};

}  // namespace

TEST_F(Screen, TabAndTheArrowsGoRoundTheUsableControlsAndEnterOrSpacePress) {
    AddChoice("a");
    AddChoice("spent", false);  // a timed choice run out: passed over
    AddChoice("b");
    AddChoice("c");
    Offer();
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(focus.Shown());
    focus.Press(Key::Press);  // nothing has the focus yet
    EXPECT_TRUE(pressed.empty());

    const struct {
        Key key;
        const char* then;
    } steps[] = {{Key::Next, "a"},     {Key::Next, "b"},     {Key::Next, "c"},
                 {Key::Next, "a"},     {Key::Previous, "c"}, {Key::Previous, "b"},
                 {Key::Previous, "a"}, {Key::Previous, "c"}};
    for (const auto& s : steps) {
        focus.Press(s.key);
        EXPECT_EQ(Focused(), s.then);
    }
    EXPECT_TRUE(focus.Shown());
    focus.Press(Key::Press);
    focus.Press(Key::Submit);  // Enter presses too
    EXPECT_EQ(pressed, (std::vector<std::string>{"c", "c"}));

    // A click hides the focus; from nothing, backwards starts at the last.
    focus.Clicked(nullptr);
    EXPECT_FALSE(focus.Shown());
    focus.Press(Key::Previous);
    EXPECT_EQ(Focused(), "c");
}

TEST_F(Screen, TheNumberKeysPressTheNthUsableChoice) {
    AddChoice("a");
    AddChoice("spent", false);
    AddChoice("b");
    Offer();
    focus.Type("2");
    focus.Type("1");
    focus.Type("3");  // only two are usable
    focus.Type("0x");
    EXPECT_EQ(pressed, (std::vector<std::string>{"b", "a"}));
}

TEST_F(Screen, ALayerThatBlocksThePageKeepsTheKeysFromIt) {
    AddChoice("a");
    auto* group = choices->AddComponent<CanvasGroup>();
    Offer();
    focus.Press(Key::Next);
    ASSERT_EQ(Focused(), "a");
    // A dialog comes over the page: its controls are off for the keys as for the pointer.
    group->interactable = false;
    Offer();
    EXPECT_EQ(Focused(), "");
    focus.Press(Key::Press);
    focus.Type("1");
    EXPECT_TRUE(pressed.empty());
}

TEST_F(Screen, ADialogsFieldTakesTheFocusAndTheTypingEnterConfirms) {
    AddChoice("a");
    Element* dialog = page->AddChild("dialog");
    auto* field = dialog->AddChild("field")->AddComponent<InputField>();
    field->focused = true;  // as the dialog's template sets it
    std::vector<std::string> submitted;
    field->OnSubmit.Add([&](const std::string& s) { submitted.push_back(s); });
    auto* ok = dialog->AddChild("ok")->AddComponent<Button>();
    ok->OnClick.Add([&] { pressed.push_back("ok"); });

    Offer(field);
    ASSERT_EQ(focus.Field(), field);
    // Digits and space are typed, not pressed.
    focus.Type("1 2");
    focus.Press(Key::Press);
    focus.Press(Key::Backspace);
    EXPECT_EQ(field->Text(), "1 ");
    EXPECT_TRUE(pressed.empty());
    focus.Press(Key::Submit);
    EXPECT_EQ(submitted, (std::vector<std::string>{"1 "}));

    // Tab leaves the field for the button, and the field asks no more.
    focus.Press(Key::Next);
    EXPECT_EQ(Focused(), "ok");
    EXPECT_FALSE(field->focused);
    Offer(field);
    EXPECT_EQ(focus.Field(), nullptr);
    focus.Type("3");
    EXPECT_EQ(field->Text(), "1 ");
    focus.Press(Key::Press);
    EXPECT_EQ(pressed, (std::vector<std::string>{"ok"}));
    // A click on the field gives it the focus back.
    focus.Clicked(&field->GetElement());
    focus.Type("4");
    EXPECT_EQ(field->Text(), "1 4");
}
