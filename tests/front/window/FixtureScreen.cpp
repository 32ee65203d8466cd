/*
 * Builds a fixed element tree from the header's colours and rectangles and can run it in a real
 * window. Build places the top-level pieces with Add, stretches their inner parts with Fill and
 * puts text on them with AddLabel, then connects the controls to those parts. RunFixtureWindow
 * builds the tree and selects the window module before it hands control to RunPlayer, whose result
 * it returns.
 */
#include "FixtureScreen.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/InputField.h"
#include "engine/controls/Label.h"
#include "engine/controls/Toggle.h"
#include "front/Player.h"
#include "front/WindowModule.h"

namespace bivio {

namespace {

// The tree is authored at twice the window's size (1080 x 1920 for 540 x 960).
constexpr float UNITS = 2;

// Takes the array by reference with its length, so a colour of any other size does not compile.
Color Rgb(const unsigned char (&c)[3]) {
    return Color::FromRgba8(c[0], c[1], c[2]);
}

// Anchor and pivot are both the parent's top left corner, and y grows upwards in the tree, hence
// the minus sign. BUTTON_RECT {40, 800, 500, 880} becomes position (80, -1600) and size 920 x 160.
Element* Add(Element& parent, const char* name, FixtureRect r) {
    Element* e = parent.AddChild(name);
    e->rect.anchorMin = e->rect.anchorMax = {0, 1};
    e->rect.pivot = {0, 1};
    e->rect.anchoredPosition = {r.x0 * UNITS, -r.y0 * UNITS};
    e->rect.sizeDelta = {(r.x1 - r.x0) * UNITS, (r.y1 - r.y0) * UNITS};
    return e;
}

Element* Fill(Element& parent, const char* name) {
    Element* e = parent.AddChild(name);
    e->rect.Stretch();
    return e;
}

Label* AddLabel(Element& e, std::string text, float size, Color color) {
    auto* l = e.AddComponent<Label>();
    l->text = std::move(text);
    l->fontSize = size;
    l->color = color;
    return l;
}

}  // namespace

Element* FixtureScreen::Build(Engine& engine) {
    Element* root = engine.CreateRoot("Fixture");
    root->rect.Stretch();
    root->AddComponent<Image>()->color = Rgb(BACKGROUND);

    Element* panel = Add(*root, "Panel", PANEL_RECT);
    panel->AddComponent<Image>()->color = Rgb(PANEL);
    Element* text = Add(*root, "Text", TEXT_RECT);
    AddLabel(*text,
             "<b>Capitolo 1</b>\n<i>Il cavaliere</i> entra nella sala. Le torce sono spente e "
             "<color=#A82123>un vento freddo</color> soffia dalle finestre rotte. "
             "<size=150%>Che cosa fai?</size>",
             44, Color::FromRgba8(20, 20, 20));

    Element* toggle = Add(*root, "Toggle", TOGGLE_RECT);
    toggle->AddComponent<Image>()->color = Color::White();
    auto* t = toggle->AddComponent<Toggle>();
    Element* mark = Fill(*toggle, "Checkmark");
    // On a stretched element sizeDelta is relative to the parent: the 100 x 100 toggle leaves a
    // mark of 76 x 76.
    mark->rect.sizeDelta = {-24, -24};
    auto* markImage = mark->AddComponent<Image>();
    markImage->color = Color::FromRgba8(40, 140, 60);
    t->checkmark = markImage;
    t->SetIsOn(true);

    Element* input = Add(*root, "Input", INPUT_RECT);
    input->AddComponent<Image>()->color = Color::White();
    auto* field = input->AddComponent<InputField>();
    Element* placeholder = Fill(*input, "Placeholder");
    placeholder->rect.sizeDelta = {-24, 0};
    auto* p = AddLabel(*placeholder, "Il tuo nome", 40, Color::FromRgba8(140, 140, 140));
    p->alignment = Alignment::Left;
    Element* typed = Fill(*input, "Text");
    typed->rect.sizeDelta = {-24, 0};
    auto* tl = AddLabel(*typed, "", 40, Color::Black());
    tl->alignment = Alignment::Left;
    // The field shows its text through these two labels, so both are built first.
    field->placeholder = p;
    field->textComponent = tl;

    Element* button = Add(*root, "Button", BUTTON_RECT);
    button->AddComponent<Image>()->color = Rgb(BUTTON);
    button->AddComponent<Button>();
    Element* caption = Fill(*button, "Caption");
    auto* c = AddLabel(*caption, "Accendi una torcia", 44, Color::White());
    c->alignment = Alignment::Center;
    return root;
}

int RunFixtureWindow(const WindowOptions& options) {
    // Declared first because the app refers to it and must be destroyed before it.
    Engine engine;
    Application app(engine);
    FixtureScreen::Build(engine);
    PlayerOptions player;
    player.window = options;
    WindowModule::Use(bivio_window_module());  // linked in
    return RunPlayer(engine, app, player);
}

}  // namespace bivio
