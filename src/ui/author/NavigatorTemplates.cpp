// The paragraph navigator: a dark card floating at the top (or bottom) edge over the book,
// on a layer of its own that leaves the rest of the screen to the reader. The drop-down of
// every label with the buttons that move and close the card, then two columns of link
// buttons: on the left the paragraphs that lead here, on the right those this one leads to,
// each under a heading that stays when the links are made again.
#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/ScrollArea.h"
#include "ui/AudioManager.h"
#include "ui/PlayerTemplates.h"
#include "ui/Theme.h"
#include "ui/UiBuilder.h"
#include "ui/author/Navigator.h"
#include "ui/author/NavigatorView.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;

constexpr Vec2 PANEL_SIZE{1040, 640};
constexpr float BAR_HEIGHT = 104;
constexpr float INSET = 24;

// A button of the bar bound to one operation of the navigator.
void BarButton(Element& bar, const char* name, const char* text, Vec2 anchorMin, Vec2 anchorMax,
               Navigator& navigator, void (Navigator::*action)()) {
    Element* e = Box(bar, name, anchorMin, anchorMax, {-12, 0});
    Button* button = StyleButton(*e, text, ButtonKind::Secondary, BAR_HEIGHT);
    e->AddComponent<AudioBtn>();
    Ref<Navigator> n(&navigator);
    button->OnClick.Add([n, action] {
        if (n) (n.Get()->*action)();
    });
}

// A column of links that scrolls, under its heading (marked permanent by its LayoutElement);
// the links are made in the column's content, which is given back.
Element* LinkColumn(Element& panel, const char* name, const char* heading, float left,
                    float right) {
    Element* scroll = Box(panel, name, {left, 0}, {right, 1},
                          {-INSET * 1.5f, -BAR_HEIGHT - 3 * INSET}, {0, -(BAR_HEIGHT + INSET) / 2});
    Paint(*scroll, Color::Clear(), true);
    auto* area = scroll->AddComponent<ScrollArea>();
    Element* viewport = Fill(*scroll, "Viewport");
    Element* content = Box(*viewport, "Links", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    Column(*content, {0, 0, 0, 0}, 12);
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    area->viewport = viewport;
    area->content = content;
    Element* title = content->AddChild("Heading");
    title->AddComponent<LayoutElement>()->minHeight = 56;
    Text(*title, heading, Theme::SMALL, Theme::GOLD, Alignment::Left);
    return content;
}

void RegisterPanel(TemplateLibrary& library) {
    library.Register(NAVIGATOR, [](Element& root) {
        root.rect.Stretch();
        Element* panel =
            Box(root, "Navigator", {0.5f, 1}, {0.5f, 1}, PANEL_SIZE, {0, 0}, {0.5f, 1});
        Paint(*panel, Theme::BAND, true);
        auto* view = panel->AddComponent<NavigatorView>();
        auto* navigator = panel->AddComponent<Navigator>();
        navigator->SetView(view);
        view->panel = panel;
        view->layer = &root;
        view->linkButton = root.GetEngine().Templates().Get(NAVIGATOR_LINK);

        Element* bar =
            Box(*panel, "Bar", {0, 1}, {1, 1}, {-2 * INSET, BAR_HEIGHT}, {0, -INSET}, {0.5f, 1});
        Element* list = Box(*bar, "Dropdown", {0, 0}, {0.56f, 1}, {-12, 0});
        Paint(*list, Theme::PAPER, true);
        auto* dropdown = list->AddComponent<Dropdown>();
        Element* caption = Fill(*list, "Caption", 0);
        caption->rect.sizeDelta = {-48, 0};
        dropdown->captionText =
            Text(*caption, "", Theme::BUTTON_TEXT_SIZE, Theme::INK, Alignment::Left, false);
        view->dropdown = dropdown;
        BarButton(*bar, "Stick", "Sposta", {0.56f, 0}, {0.78f, 1}, *navigator,
                  &Navigator::StickToggle);
        BarButton(*bar, "Close", "Chiudi", {0.78f, 0}, {1, 1}, *navigator, &Navigator::Close);

        view->leftPanel = LinkColumn(*panel, "LeftPanel", "Ci arrivano da", 0, 0.5f);
        view->rightPanel = LinkColumn(*panel, "RightPanel", "Portano a", 0.5f, 1);
    });

    // A link: a button sized by its label, with no layout hint (a column's hinted children
    // are its permanent ones).
    library.Register(NAVIGATOR_LINK, [](Element& root) {
        Paint(root, Theme::BUTTON, true);
        root.AddComponent<Button>();
        root.AddComponent<AudioBtn>();
        auto* layout = root.AddComponent<VerticalLayoutGroup>();
        layout->padding = {28, 28, 18, 18};
        Text(*root.AddChild("Text"), "", Theme::BUTTON_TEXT_SIZE, Theme::BUTTON_TEXT,
             Alignment::Left, false);
    });
}

}  // namespace

void RegisterNavigator(TemplateLibrary& library) {
    RegisterPanel(library);
}

}  // namespace bivio::PlayerTemplates
