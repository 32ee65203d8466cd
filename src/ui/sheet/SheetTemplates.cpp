// The templates of the reader's panels: the character sheet's two pages, the inventory and
// badge panels with their items, and the badge-earned popup. The pages lie on the book's
// paper in the main scroll area, in the column of the paragraph: a tab bar over the two
// pages, the content on shaded cards, the way back as a full-width button at the end. The
// popup is a paper card framed by the header's dark band, under the header.
#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/FitInParent.h"
#include "ui/PlayerTemplates.h"
#include "ui/Theme.h"
#include "ui/UiBuilder.h"
#include "ui/book/BadgeEarnedController.h"
#include "ui/book/StatView.h"
#include "ui/sheet/BadgePanelController.h"
#include "ui/sheet/BadgePanelView.h"
#include "ui/sheet/CharacterSheetBioController.h"
#include "ui/sheet/CharacterSheetBioView.h"
#include "ui/sheet/CharacterSheetStatsController.h"
#include "ui/sheet/CharacterSheetStatsView.h"
#include "ui/sheet/InventoryController.h"
#include "ui/sheet/InventoryView.h"
#include "ui/sheet/TabView.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;

// HEADING, CAPTION and LINE are text sizes; the other three are layout lengths.
constexpr float PAGE_SPACING = 36;
constexpr float CARD_PADDING = 40;
constexpr float TAB_HEIGHT = 104;
constexpr float HEADING = 58;
constexpr float CAPTION = 30;
constexpr float LINE = 42;

// A page's root: across the scroll area from its top, as tall as what it holds.
void Page(Element& root, const std::string& tag) {
    // The scroll area shows and removes panels by tag, so this has to be the TAG that the page's
    // own controller passes to it.
    root.tag = tag;
    root.rect.anchorMin = {0, 1};
    root.rect.anchorMax = {1, 1};
    root.rect.pivot = {0.5f, 1};
    // With anchors at both sides and no width added, the page is as wide as its parent; with the
    // pivot at the top, growing taller moves only its lower edge.
    root.rect.sizeDelta = {0, 0};
    Column(root, {Theme::PAGE_MARGIN, Theme::PAGE_MARGIN, 48, Theme::FOOTER_ROOM}, PAGE_SPACING);
    // Takes the height from the column's content; without it the page would keep the height of 0
    // set above.
    root.AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
}

Element* Card(Element& parent, const char* name, float spacing) {
    Element* card = parent.AddChild(name);
    Paint(*card, Theme::PAPER_SHADE);
    Column(*card, {CARD_PADDING, CARD_PADDING, 32, 32}, spacing);
    return card;
}

Label* Line(Element& parent, const char* name, float size, Color color = Theme::INK,
            Alignment alignment = Alignment::Left) {
    // The label starts empty: fixed words are set by the caller, the rest is filled in by whoever
    // is given the label.
    return Text(*parent.AddChild(name), "", size, color, alignment);
}

// The two tabs, the current one marked as the tab bar marks it; gives the other one.
Button* Tabs(Element& page, int current) {
    Element* bar = page.AddChild("Tabs");
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = true;
    row->childForceExpandHeight = true;
    auto* hint = bar->AddComponent<LayoutElement>();
    hint->minHeight = hint->preferredHeight = TAB_HEIGHT;
    // TabView counts the bar's buttons in hierarchy order, so the names below must stay in the
    // order the callers' numbers mean: 0 for "Statistiche", 1 for "Biografia".
    bar->AddComponent<TabView>()->DefaultSelected = current;
    Button* other = nullptr;
    int i = 0;
    for (const char* name : {"Statistiche", "Biografia"}) {
        // With current 1, "Statistiche" gets 0 == 1 and stays clickable, then "Biografia" gets 1
        // == 1 and is marked; the button returned is the one for "Statistiche".
        bool selected = i++ == current;
        Element* tab = bar->AddChild(name);
        // The same colours as TabView sets at start, so the bar does not change its look then;
        // change them in both places.
        Paint(*tab, selected ? Color::FromRgba8(255, 255, 255, 64) : Color::Black(), true);
        auto* button = tab->AddComponent<Button>();
        button->interactable = !selected;
        tab->AddComponent<LayoutElement>()->flexibleWidth = 1;
        Text(*Fill(*tab, "Text"), name, 38, selected ? Color::Black() : Color::White(),
             Alignment::Center);
        if (!selected) other = button;
    }
    // The line the tabs stand on.
    Element* rule = page.AddChild("TabRule");
    Paint(*rule, Color::Black());
    rule->AddComponent<LayoutElement>()->preferredHeight = 4;
    return other;
}

// The footer's statistic icon or, without one, the placeholder.
PictureRef PlaceholderIcon(Element& root) {
    // Loads the placeholder only; CharacterSheetStatsView puts the statistic's own icon over it
    // when there is one.
    return GetResources(root.GetEngine()).TryLoadPicture(StatView::PLACEHOLDER_PATH);
}

// The view's handler plays the click.
Button* BackButton(Element& page, const char* text, ButtonKind kind = ButtonKind::Primary) {
    return StyleButton(*page.AddChild("Back"), text, kind);
}

void RegisterStats(TemplateLibrary& library) {
    library.Register(STAT_ITEM, [](Element& root) {
        auto* row = root.AddComponent<HorizontalLayoutGroup>();
        row->spacing = 28;
        row->childAlignment = Alignment::Left;
        // Nothing is forced to expand, so the icon box keeps its 96 and the text, with a flexible
        // width, takes what is left.
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        root.AddComponent<LayoutElement>()->minHeight = 96;
        Element* box = root.AddChild("IconBox");
        // The box has a fixed size, so the texts of the statistics start at the same place, 96 +
        // 28 = 124 from the left, whatever the shape of their pictures.
        auto* boxHint = box->AddComponent<LayoutElement>();
        boxHint->minWidth = boxHint->preferredWidth = 96;
        boxHint->minHeight = boxHint->preferredHeight = 96;
        Element* icon = Box(*box, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {96, 96});
        auto* image = Paint(*icon, Color::White());
        image->preserveAspect = true;
        image->picture = PlaceholderIcon(root);
        icon->AddComponent<FitInParent>()->enlarge = true;
        Element* text = root.AddChild("Text");
        text->AddComponent<LayoutElement>()->flexibleWidth = 1;
        Text(*text, "", 44, Theme::INK, Alignment::Left);
    });

    library.Register(EXTRA_BUTTON, [](Element& root) {
        StyleButton(root, "", ButtonKind::Secondary);
        // StyleButton is relied on to have added the LayoutElement changed here.
        auto* hint = root.GetComponent<LayoutElement>();
        // A preferred width of 1 takes the text's length out of the sharing, so the buttons come
        // out equally wide: two in a row 1000 wide get (1000 - 28) / 2 = 486 each.
        hint->preferredWidth = 1;
        hint->flexibleWidth = 1;
    });

    library.Register(CHARACTER_SHEET_STATS, [](Element& root) {
        const TemplateLibrary& templates = root.GetEngine().Templates();
        Page(root, CharacterSheetStatsController::TAG);
        auto* view = root.AddComponent<CharacterSheetStatsView>();
        auto* controller = root.AddComponent<CharacterSheetStatsController>();
        // The statistics and biography pages refer to each other, so a builder only takes the
        // other's Template and does not make the page; making it here would go on without end.
        controller->bioTemplate = templates.Get(CHARACTER_SHEET_BIO);
        controller->inventoryTemplate = templates.Get(INVENTORY_PANEL);
        controller->badgePanelTemplate = templates.Get(BADGE_PANEL);

        // The current tab is 0, so the button returned is "Biografia".
        view->GoBioBtn = Tabs(root, 0);
        view->Title = Line(root, "Title", HEADING);
        Element* stats = Card(root, "Stats", 18);
        // The card itself is the parent of the items, so its column stacks them, 18 apart.
        view->StatGrid = stats;
        view->statItemTemplate = templates.Get(STAT_ITEM);
        Element* extras = root.AddChild("Extras");
        auto* row = extras->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 28;
        row->childForceExpandHeight = false;
        view->ExtrasGrid = extras;
        view->extraButtonTemplate = templates.Get(EXTRA_BUTTON);
        view->CloseBtn = BackButton(root, "Torna alla lettura");
    });
}

// One caption and its value, side by side.
Label* Fact(Element& card, const char* name, const char* caption) {
    Element* row = card.AddChild(name);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 24;
    layout->childAlignment = Alignment::TopLeft;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    // As tall as the value's first line, and standing on the same line.
    Element* left = row->AddChild("Caption");
    auto* hint = left->AddComponent<LayoutElement>();
    // One fixed width for the captions puts the values under one another: each starts 200 + 24 =
    // 224 from the left of its row.
    hint->minWidth = hint->preferredWidth = 200;
    hint->minHeight = hint->preferredHeight = 43;
    Text(*left, caption, CAPTION, Theme::INK_SOFT, Alignment::BottomLeft);
    Element* right = row->AddChild("Value");
    right->AddComponent<LayoutElement>()->flexibleWidth = 1;
    return Text(*right, "", 40, Theme::INK, Alignment::Left);
}

void RegisterBio(TemplateLibrary& library) {
    library.Register(CHARACTER_SHEET_BIO, [](Element& root) {
        const TemplateLibrary& templates = root.GetEngine().Templates();
        Page(root, CharacterSheetBioController::TAG);
        auto* view = root.AddComponent<CharacterSheetBioView>();
        root.AddComponent<CharacterSheetBioController>()->statsTemplate =
            templates.Get(CHARACTER_SHEET_STATS);
        view->GoStatBtn = Tabs(root, 1);

        Element* top = root.AddChild("Portrait");
        auto* row = top->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 40;
        row->childAlignment = Alignment::TopLeft;
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        Element* frame = top->AddChild("PictureBox");
        auto* frameHint = frame->AddComponent<LayoutElement>();
        frameHint->minWidth = frameHint->preferredWidth = 420;
        frameHint->minHeight = frameHint->preferredHeight = 560;
        // Hung from the middle of the box's top edge, so a picture shorter than 560 stays level
        // with the names beside it.
        Element* picture =
            Box(*frame, "Picture", {0.5f, 1}, {0.5f, 1}, {420, 560}, {0, 0}, {0.5f, 1});
        auto* image = Paint(*picture, Color::White());
        image->preserveAspect = true;
        image->picture =
            GetResources(root.GetEngine()).TryLoadPicture(CharacterSheetBioView::PLACEHOLDER_PATH);
        picture->AddComponent<FitInParent>()->enlarge = true;
        view->AvatarBio = image;

        Element* names = top->AddChild("Names");
        names->AddComponent<LayoutElement>()->flexibleWidth = 1;
        Column(*names, {0, 0, 8, 0}, 18);
        view->Name = Line(*names, "Name", 54);
        // Never empty in the template, so the name is never followed by a comma.
        view->Nick = Line(*names, "Nick", 40, Theme::INK_SOFT);
        view->Nick->text = "-";
        view->Job = Line(*names, "Job", 38);
        view->Motto = Line(*names, "Motto", 36, Theme::INK_SOFT);

        Element* facts = Card(root, "Facts", 16);
        view->Age = Fact(*facts, "Age", "Età");
        view->Sex = Fact(*facts, "Sex", "Sesso");
        view->Height = Fact(*facts, "Height", "Altezza");
        view->Weight = Fact(*facts, "Weight", "Peso");

        Element* story = root.AddChild("Story");
        Column(*story, {0, 0, 0, 0}, 16);
        // Fixed words, so no view needs to hold this label.
        Line(*story, "Caption", CAPTION, Theme::INK_SOFT)->text = "La sua storia";
        view->History = Line(*story, "History", LINE);

        view->CloseBtn = BackButton(root, "Torna alla lettura");
    });
}

void RegisterPanels(TemplateLibrary& library) {
    library.Register(SIMPLE_ITEM, [](Element& root) {
        auto* layout = root.AddComponent<VerticalLayoutGroup>();
        // The gap between items comes from here, as the card that holds them has a spacing of 0:
        // 14 below one line and 14 above the next make 28.
        layout->padding = {0, 0, 14, 14};
        Text(*root.AddChild("Text"), "", LINE, Theme::INK, Alignment::Left);
    });

    library.Register(INVENTORY_PANEL, [](Element& root) {
        const TemplateLibrary& templates = root.GetEngine().Templates();
        Page(root, InventoryController::TAG);
        // InventoryController finds the view with GetComponent, so both have to be on the root.
        auto* view = root.AddComponent<InventoryView>();
        root.AddComponent<InventoryController>()->statsTemplate =
            templates.Get(CHARACTER_SHEET_STATS);
        Line(root, "Title", HEADING)->text = "Inventario";
        // InventoryView destroys the children of this element before listing, so the title is kept
        // outside it, on the page.
        view->Items = Card(root, "Items", 0);
        view->simpleItemTemplate = templates.Get(SIMPLE_ITEM);
        // InventoryView::Awake binds this button only if it is set; without it the panel has no
        // way back.
        view->GoStatsBtn = BackButton(root, "Torna alle statistiche", ButtonKind::Secondary);
    });

    library.Register(BADGE_ITEM, [](Element& root) {
        Column(root, {0, 0, 0, 0}, 14);
        Element* box = root.AddChild("PixBox");
        // In a cell 300 high, the picture's 200 and the column's gap of 14 leave 86 for the text.
        box->AddComponent<LayoutElement>()->preferredHeight = 200;
        Element* pix = Box(*box, "Pix", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        Paint(*pix, Color::White())->preserveAspect = true;
        Text(*root.AddChild("Text"), "", 34, Theme::INK, Alignment::Top);
    });

    library.Register(BADGE_PANEL, [](Element& root) {
        const TemplateLibrary& templates = root.GetEngine().Templates();
        Page(root, BadgePanelController::TAG);
        auto* view = root.AddComponent<BadgePanelView>();
        root.AddComponent<BadgePanelController>()->statsTemplate =
            templates.Get(CHARACTER_SHEET_STATS);
        Line(root, "Title", HEADING)->text = "Distintivi";
        Element* grid = root.AddChild("Badges");
        Paint(*grid, Theme::PAPER_SHADE);
        auto* cells = grid->AddComponent<GridLayoutGroup>();
        cells->padding = {36, 36, 36, 36};
        // Cells have a fixed size: three columns take 3 * 264 + 2 * 24 + 2 * 36 = 912 in width,
        // and seven badges fill three rows, 3 * 300 + 2 * 24 + 2 * 36 = 1020 in height.
        cells->cellSize = {264, 300};
        cells->spacing = {24, 24};
        cells->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        cells->constraintCount = 3;
        view->Grid = grid;
        view->badgeItemTemplate = templates.Get(BADGE_ITEM);
        view->GoStatsBtn = BackButton(root, "Torna alle statistiche", ButtonKind::Secondary);
    });
}

void RegisterPopup(TemplateLibrary& library) {
    library.Register(BADGE_EARNED, [](Element& root) {
        constexpr float MARGIN = 36;
        root.rect.anchorMin = {0, 1};
        root.rect.anchorMax = {1, 1};
        root.rect.pivot = {0.5f, 1};
        // Between anchors at both sides the width is the parent's plus this, so a parent 1080 wide
        // gives 1008, and the centred pivot leaves 36 free on each side.
        root.rect.sizeDelta = {-2 * MARGIN, 0};
        // Upwards is positive, so the negative offset moves the top edge down, 24 below the
        // header.
        root.rect.anchoredPosition = {0, -(Theme::HEADER_HEIGHT + 24)};
        root.AddComponent<CanvasGroup>();
        Column(root, {0, 0, 0, 0}, 0);
        root.AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        auto* popup = root.AddComponent<BadgeEarnedController>();
        // The dark frame, which takes the clicks on the card that are not for the page.
        Element* frame = root.AddChild("Frame");
        Paint(*frame, Theme::BAND, true);
        // The padding of 6 leaves the frame's colour showing around the card as its border.
        Column(*frame, {6, 6, 6, 6}, 0);
        popup->Frame = frame;

        Element* card = frame->AddChild("Card");
        Paint(*card, Theme::PAPER);
        Column(*card, {36, 36, 40, 30}, 24);
        Element* rule = TopBand(*card, "Rule", 8);
        Paint(*rule, Theme::GOLD);
        // Without this the card's column would place the rule as its first row, inside the
        // padding, instead of leaving it along the top edge.
        rule->AddComponent<LayoutElement>()->ignoreLayout = true;

        Element* top = card->AddChild("Badge");
        auto* row = top->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 32;
        row->childAlignment = Alignment::TopLeft;
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        Element* box = top->AddChild("PixBox");
        auto* hint = box->AddComponent<LayoutElement>();
        // Minimum and preferred size are the same, so a long description beside it cannot squeeze
        // the picture below 200.
        hint->minWidth = hint->preferredWidth = 200;
        hint->minHeight = hint->preferredHeight = 200;
        Element* pix = Box(*box, "Pix", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        popup->BadgePix = Paint(*pix, Color::White());
        popup->BadgePix->preserveAspect = true;
        Element* texts = top->AddChild("Texts");
        texts->AddComponent<LayoutElement>()->flexibleWidth = 1;
        Column(*texts, {0, 0, 4, 0}, 12);
        Line(*texts, "Heading", CAPTION, Theme::INK_SOFT)->text = "Nuovo distintivo";
        popup->BadgeName = Line(*texts, "BadgeName", 48);
        popup->BadgeDescription = Line(*texts, "BadgeDescription", 34);

        Button* close = MakeButton(*card, "Close", "OK", ButtonKind::Secondary, 92);
        // The handler keeps a Ref and tests it before use, so a click once the popup is gone does
        // nothing.
        Ref<BadgeEarnedController> p(popup);
        close->OnClick.Add([p] {
            if (p) p->Destroy();
        });
    });
}

}  // namespace

void RegisterSheets(TemplateLibrary& library) {
    // The statistics page asks for templates that the later calls register, so no page should be
    // built before these calls are done.
    RegisterStats(library);
    RegisterBio(library);
    RegisterPanels(library);
    RegisterPopup(library);
}

}  // namespace bivio::PlayerTemplates
