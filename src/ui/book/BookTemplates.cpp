// The book screen's templates. The page is warm paper with the paragraph in a serif of about
// fifty characters a line; the header and the footer are dark bands, the choices full-width
// buttons in deep blue. The menu button is the screen's last child so that, in the text of
// the screen, the choices are the first controls and the menu the last (the popups that
// leave it uncovered go before it).
#include <memory>

#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/controls/NumberKeys.h"
#include "engine/controls/Polygons.h"
#include "engine/controls/ScrollArea.h"
#include "session/GameManager.h"
#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/FadingUIController.h"
#include "ui/FitInParent.h"
#include "ui/OpenHyperlinks.h"
#include "ui/PlayerTemplates.h"
#include "ui/ScreenTemplates.h"
#include "ui/Theme.h"
#include "ui/UiBuilder.h"
#include "ui/book/AvatarController.h"
#include "ui/book/AvatarView.h"
#include "ui/book/Background.h"
#include "ui/book/BookScreen.h"
#include "ui/book/BookView.h"
#include "ui/book/CharacterFooterController.h"
#include "ui/book/Cooldown.h"
#include "ui/book/FooterView.h"
#include "ui/book/HeaderController.h"
#include "ui/book/HeaderView.h"
#include "ui/book/PictureFit.h"
#include "ui/book/PicturesController.h"
#include "ui/book/ScrollCue.h"
#include "ui/book/ScrollViewController.h"
#include "ui/book/StatContainerController.h"
#include "ui/book/StatView.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;

// A picture slot of the page.
Image* PageSlot(Element& content, const char* name) {
    Element* e = content.AddChild(name);
    auto* image = Paint(*e, Color::White());
    image->preserveAspect = true;
    e->AddComponent<LayoutElement>();
    e->AddComponent<PictureFit>();
    return image;
}

void BuildHeader(Element& screen, HeaderController*& controller) {
    Element* header = TopBand(screen, "Header", Theme::HEADER_HEIGHT);
    header->AddComponent<CanvasGroup>();  // the groups let the dialogs block the screen
    Paint(*header, Theme::BAND, true);
    auto* view = header->AddComponent<HeaderView>();
    controller = header->AddComponent<HeaderController>();
    controller->headerView = view;
    auto* layout = Column(*header, {170, 170, 12, 12}, 2);
    layout->childAlignment = Alignment::Center;

    Element* title = header->AddChild("Title");
    auto* titleText = Text(*title, "", Theme::TITLE, Theme::BAND_TEXT, Alignment::Center);
    titleText->autoSizeMin = 28;
    titleText->autoSizeMax = Theme::TITLE;
    title->AddComponent<LayoutElement>()->preferredHeight = 60;
    view->TitleText = titleText;

    Element* info = header->AddChild("Info");
    auto* infoText = Text(*info, "", Theme::INFO, Theme::GOLD, Alignment::Center);
    infoText->SetEnabled(false);
    view->InfoText = infoText;
}

// The menu: three bars and the word under them, at the header's right.
Element* BuildMenuButton(Element& screen, HeaderController& controller) {
    Element* menu =
        Box(screen, "Menu", {1, 1}, {1, 1}, {150, Theme::HEADER_HEIGHT}, {0, 0}, {1, 1});
    menu->AddComponent<CanvasGroup>();
    Paint(*menu, Color::Clear(), true);
    auto* button = menu->AddComponent<Button>();
    menu->AddComponent<AudioBtn>();
    auto* look = menu->AddComponent<ButtonLook>();
    look->text = Theme::BAND_TEXT;
    look->disabledText = Color::FromRgba8(110, 122, 132);
    for (int i = 0; i < 3; ++i) {
        Element* bar = Box(*menu, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {54, 6}, {0, 34.0f - i * 16});
        look->icons.push_back(Paint(*bar, Theme::BAND_TEXT));
    }
    Element* word = Box(*menu, "Word", {0, 0}, {1, 0}, {0, 44}, {0, 22}, {0.5f, 0.5f});
    Text(*word, "Menu", 24, Theme::BAND_TEXT, Alignment::Center);
    controller.settingsButton = button;
    controller.settingsTemplate = screen.GetEngine().Templates().Get(SETTINGS);
    return menu;
}

void BuildPage(Element& screen, BookView& view) {
    Element* scroll = Box(screen, "ScrollViewMain", {0, 0}, {1, 1}, {0, -Theme::HEADER_HEIGHT},
                          {0, -Theme::HEADER_HEIGHT / 2});
    scroll->tag = GameManager::SCROLLVIEW_MAIN_TAG;
    scroll->AddComponent<CanvasGroup>();
    // Catches the pointer so the page can be dragged.
    Paint(*scroll, Color::Clear(), true);
    auto* area = scroll->AddComponent<ScrollArea>();
    Element* viewport = Fill(*scroll, "Viewport");
    Element* content = Box(*viewport, "BookContent", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    Column(*content, {Theme::PAGE_MARGIN, Theme::PAGE_MARGIN, 48, Theme::FOOTER_ROOM},
           Theme::PAGE_SPACING);
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    area->viewport = viewport;
    area->content = content;
    scroll->AddComponent<ScrollViewController>();

    // Where the reader is: the bar at the right and the cue at the bottom, over the page
    // (after the viewport, which stays the area's first child).
    auto* cue = scroll->AddComponent<ScrollCue>();
    cue->area = area;
    cue->blankAtEnd = Theme::FOOTER_ROOM;
    Element* bar = Fill(*scroll, "ScrollBar");
    cue->bar = bar->AddComponent<CanvasGroup>();
    cue->bar->SetAlpha(0);
    Element* thumb =
        Box(*bar, "Thumb", {1, 1}, {1, 1}, {Theme::SCROLL_BAR_WIDTH, 100}, {-10, 0}, {1, 1});
    Paint(*thumb, Theme::SCROLL_BAR);
    cue->thumb = thumb;
    Element* more = Box(*scroll, "MoreBelow", {0.5f, 0}, {0.5f, 0}, {120, 64}, {0, 28}, {0.5f, 0});
    cue->cue = more->AddComponent<CanvasGroup>();
    cue->cue->SetAlpha(0);
    Paint(*more, Theme::MORE_BELOW);
    // A chevron pointing down, in two arms (each a convex shape).
    Element* arrow = Box(*more, "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, {52, 30});
    auto* shapes = arrow->AddComponent<Polygons>();
    shapes->polygons.push_back({{{0, 0.78f}, {0.16f, 1}, {0.5f, 0.42f}, {0.5f, 0}}, Theme::GOLD});
    shapes->polygons.push_back({{{0.5f, 0}, {0.5f, 0.42f}, {0.84f, 1}, {1, 0.78f}}, Theme::GOLD});

    view.ImageUp = PageSlot(*content, "ImageUp");
    view.BookText = Text(*content->AddChild("BookText"), "", Theme::BOOK_TEXT, Theme::INK);
    // A paragraph may link to a page of the publisher's.
    view.BookText->GetElement().AddComponent<OpenHyperlinks>();
    view.ImageDown = PageSlot(*content, "ImageDown");
    Element* choices = content->AddChild("Choices");
    Column(*choices, {0, 0, 0, 0}, Theme::BUTTON_SPACING);
    // The keys 1 to 9 press the usable choices.
    choices->AddComponent<NumberKeys>();
    choices->SetActive(false);
    view.ChoicesContainer = choices;
    view.scrollRect = area;
}

void BuildFooter(Element& screen, const TemplateLibrary& library) {
    Element* footer =
        Box(screen, "Footer", {0, 0}, FooterView::HIDDEN_ANCHOR, {0, 0}, {0, 0}, {0.5f, 0});
    footer->AddComponent<CanvasGroup>()->SetAlpha(0);
    Paint(*footer, Theme::BAND, true);
    Element* rule = TopBand(*footer, "Rule", 6);
    Paint(*rule, Theme::GOLD);

    Element* strip = Box(*footer, "Stats", {0, 0}, {1, 1}, {-200, 0}, {-100, 0});
    auto* row = strip->AddComponent<HorizontalLayoutGroup>();
    row->padding = {24, 0, 16, 12};
    row->spacing = 8;
    row->childAlignment = Alignment::Left;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    auto* stats = strip->AddComponent<StatContainerController>();
    stats->statViewTemplate = library.Get(STAT_VIEW);

    // As tall as the band lets it be (the band is a share of the screen's height, which a
    // landscape window makes short), 150 units on the reference screen.
    Element* avatar = Box(*footer, "Avatar", {1, 0}, {1, 1}, {150, -42}, {-22, -2}, {1, 0.5f});
    auto* avatarImage = Paint(*avatar, Theme::PAPER_SHADE, true);
    avatarImage->preserveAspect = true;
    avatar->AddComponent<Button>();
    auto* avatarView = avatar->AddComponent<AvatarView>();
    avatarView->image = avatarImage;
    Element* tag = Box(*avatar, "Name", {0, 0}, {1, 0}, {0, 36}, {0, 0}, {0.5f, 0});
    Paint(*tag, Color::FromRgba8(14, 20, 26, 190));
    avatarView->caption = Text(*tag, "", 26, Theme::BAND_TEXT, Alignment::Center);
    // A full name is longer than an id.
    avatarView->caption->autoSizeMin = 16;
    avatarView->caption->autoSizeMax = 26;

    auto* view = footer->AddComponent<FooterView>();
    view->statContainerController = stats;
    view->avatarView = avatarView;
    footer->AddComponent<CharacterFooterController>()->footerView = view;
    footer->AddComponent<AvatarController>()->statisticsPageTemplate =
        library.Get(CHARACTER_SHEET_STATS);
}

}  // namespace

void RegisterBook(TemplateLibrary& library) {
    library.Register(CHOICE_BUTTON, [](Element& root) {
        Paint(root, Theme::BUTTON, true);
        auto* button = root.AddComponent<Button>();
        root.AddComponent<AudioBtn>();
        auto* look = root.AddComponent<ButtonLook>();
        look->text = Theme::BUTTON_TEXT;
        look->disabledText = Theme::BUTTON_TEXT_DISABLED;
        auto* layout = root.AddComponent<VerticalLayoutGroup>();
        layout->padding = {44, 44, 24, 24};
        layout->childAlignment = Alignment::Center;
        root.AddComponent<LayoutElement>()->minHeight = Theme::BUTTON_HEIGHT;
        (void)button;

        // The time left, as a gold line along the button's lower edge that shortens.
        Element* bar = Box(root, "Countdown", {0, 0}, {1, 0}, {0, 12}, {0, 0}, {0.5f, 0});
        bar->AddComponent<LayoutElement>()->ignoreLayout = true;
        auto* overlay = Paint(*bar, Theme::GOLD);
        overlay->fillMethod = FillMethod::Horizontal;
        overlay->SetEnabled(false);
        root.AddComponent<Cooldown>()->Image = overlay;

        Text(*root.AddChild("Text"), "", Theme::BUTTON_TEXT_SIZE, Theme::BUTTON_TEXT,
             Alignment::Center);
        // The seconds left, at the bar's right end; after the choice's own text, which is the
        // button's first label.
        Element* seconds = Box(root, "Seconds", {1, 0}, {1, 0}, {120, 44}, {-18, 16}, {1, 0});
        seconds->AddComponent<LayoutElement>()->ignoreLayout = true;
        auto* secondsText =
            Text(*seconds, "", Theme::SECONDS, Theme::GOLD, Alignment::BottomRight, false);
        secondsText->SetEnabled(false);
        root.GetComponent<Cooldown>()->SecondsText = secondsText;
    });

    library.Register(STAT_VIEW, [](Element& root) {
        static const auto config = [] {
            auto c = std::make_shared<StatAnimSO>();
            c->FinalColor = Theme::GOLD;
            return std::shared_ptr<const StatAnimSO>(c);
        }();
        root.AddComponent<LayoutElement>()->preferredWidth = 196;
        auto* view = root.AddComponent<StatView>();
        view->StatAnimConfig = config;
        Element* body = Fill(root, "Body");
        view->body = body;
        Element* box = Box(*body, "IconBox", {0, 0.5f}, {0, 0.5f}, {76, 76}, {4, 0}, {0, 0.5f});
        Element* icon = Box(*box, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {76, 76});
        view->Image = Paint(*icon, Color::White());
        icon->AddComponent<FitInParent>()->enlarge = true;
        Element* name = Box(*body, "Name", {0, 0.5f}, {1, 0.5f}, {-92, 40}, {90, -2}, {0, 1});
        view->StatName = Text(*name, "", Theme::STAT_NAME, Color::White(), Alignment::Left, false);
        Element* value = Box(*body, "Value", {0, 0.5f}, {1, 0.5f}, {-92, 58}, {90, -4}, {0, 0});
        view->StatValue =
            Text(*value, "", Theme::STAT_VALUE, Color::White(), Alignment::BottomLeft, false);
    });

    library.Register(ScreenTemplates::BOOK, [](Element& root) {
        Engine& engine = root.GetEngine();
        const TemplateLibrary& templates = engine.Templates();
        root.tag = GameManager::UICANVAS_TAG;
        ScreenTemplates::Screen<BookUIController>(root);

        Element* background = Fill(root, "Background");
        Paint(*background, Theme::PAPER);
        background->AddComponent<Background>();

        auto* view = root.AddComponent<BookView>();
        view->choiceButtonTemplate = templates.Get(CHOICE_BUTTON);
        HeaderController* header = nullptr;
        BuildHeader(root, header);
        BuildPage(root, *view);
        BuildFooter(root, templates);
        if (auto* cue = root.GetComponentInChildren<ScrollCue>(true))
            cue->footer = root.Find("Footer");
        Element* menu = BuildMenuButton(root, *header);

        root.AddComponent<PicturesController>();
        auto* screen = root.AddComponent<BookScreen>();
        screen->bookView = view;
        screen->menu = menu;
        screen->inputDialogTemplate = templates.Get(INPUT_DIALOG);
        screen->diceTemplate = templates.Get(MINIGAME_DICE);
        screen->badgeTemplate = templates.Get(BADGE_EARNED);
        screen->scoreTemplate = templates.Get(SCORE);
        screen->closingCardTemplate = templates.Get(CLOSING_CARD);
    });
}

}  // namespace bivio::PlayerTemplates
