// The score screen's template: the whole screen in the book's paper, a dark band with the
// title on top, the scrolling body (the icon, the rank reached, a card with the points, the
// table of ranks and the outreach buttons), and the close button in a band at the bottom,
// always in reach of the thumb.
#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/controls/ScrollArea.h"
#include "ui/FitInParent.h"
#include "ui/PlayerTemplates.h"
#include "ui/ScreenTemplates.h"
#include "ui/Theme.h"
#include "ui/UiBuilder.h"
#include "ui/score/Score.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;

// Used both for the band itself and for the room the scrolling area leaves free, so changing it
// here keeps the two in step.
constexpr float CLOSE_BAND_HEIGHT = 200;
constexpr float ICON_SIZE = 260;
constexpr float CARD_PADDING = 48;

// A block of the body with a shaded ground.
Element* Card(Element& content, const char* name, float spacing) {
    Element* card = content.AddChild(name);
    Paint(*card, Theme::PAPER_SHADE);
    Column(*card, {CARD_PADDING, CARD_PADDING, 40, 40}, spacing);
    return card;
}

// Makes a separate child for the text so that the parent's column can place it as a row. The text
// starts empty; the score's Render fills the lines that are bound to it.
Label* Line(Element& parent, const char* name, float size, Color color = Theme::INK,
            Alignment alignment = Alignment::Left) {
    return Text(*parent.AddChild(name), "", size, color, alignment);
}

// The operation is a template argument, so the handler captures nothing but the Ref. That Ref is
// tested on the click, which makes a press after the score is gone harmless.
template <void (Score::*action)()>
Button* ActionButton(Element& parent, const char* name, const char* text, Score& score,
                     ButtonKind kind = ButtonKind::Secondary) {
    Button* button = MakeButton(parent, name, text, kind);
    Ref<Score> s(&score);
    button->OnClick.Add([s] {
        if (s) (s.Get()->*action)();
    });
    return button;
}

}  // namespace

void RegisterScore(TemplateLibrary& library) {
    library.Register(SCORE, [](Element& root) {
        // Under it the book screen takes no input; the review prompts block the score's own
        // groups in turn.
        ScreenTemplates::ModalPanel(root, Theme::PAPER);
        auto* score = root.AddComponent<Score>();
        // Looked up while a screen is being built, so the dialog's template must be registered by
        // then, not necessarily before this function runs.
        score->yesNoDialogTemplate = root.GetEngine().Templates().Get(YES_NO_DIALOG);

        Element* header = TopBand(root, "Header", Theme::HEADER_HEIGHT);
        // Header, scrolling area and close band each carry a group of their own. The prompts are
        // made directly under the root, beside these three, so blocking them leaves the prompt
        // usable.
        header->AddComponent<CanvasGroup>();
        Paint(*header, Theme::BAND);
        Text(*Fill(*header, "Title", 24), "Punteggio finale", Theme::TITLE, Theme::BAND_TEXT,
             Alignment::Center);
        // Anchored to the header's lower edge with its pivot at the top, so the line hangs just
        // below the header instead of covering its last 6 units.
        Element* rule = Box(*header, "Rule", {0, 0}, {1, 0}, {0, 6}, {0, 0}, {0.5f, 1});
        Paint(*rule, Theme::GOLD);

        // In spite of the name, this is the height the two bands take away from the body.
        const float bodyHeight = Theme::HEADER_HEIGHT + CLOSE_BAND_HEIGHT;
        // Stretched over the root, shortened by both bands and shifted by half their difference.
        // With a header of 100, say, it loses 300 and moves up 50, leaving 200 free below and 100
        // above.
        Element* scroll = Box(root, "ScrollRect", {0, 0}, {1, 1}, {0, -bodyHeight},
                              {0, (CLOSE_BAND_HEIGHT - Theme::HEADER_HEIGHT) / 2});
        scroll->AddComponent<CanvasGroup>();
        Paint(*scroll, Color::Clear(), true);  // catches the pointer so the body can be dragged
        auto* area = scroll->AddComponent<ScrollArea>();
        Element* viewport = Fill(*scroll, "Viewport");
        // Pinned to the top of the viewport with no height of its own; the fitter below gives it
        // the height of its column, and it grows downwards. Without the fitter there would be no
        // extent to scroll.
        Element* content = Box(*viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
        Column(*content, {Theme::PAGE_MARGIN, Theme::PAGE_MARGIN, 56, 72}, 40);
        content->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        area->viewport = viewport;
        area->content = content;
        score->ScrollRect = area;

        // The box reserves a fixed height in the column and the icon sits centred inside it, so
        // resizing the icon when its texture is loaded does not push the other rows about.
        Element* iconBox = content->AddChild("IconBox");
        iconBox->AddComponent<LayoutElement>()->preferredHeight = ICON_SIZE;
        Element* icon = Box(*iconBox, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {ICON_SIZE, ICON_SIZE});
        auto* image = Paint(*icon, Color::White());
        image->preserveAspect = true;
        icon->AddComponent<FitInParent>();
        score->Image = image;

        score->RankTxt = Line(*content, "RankTxt", 60, Theme::INK, Alignment::Center);

        Element* points = Card(*content, "Points", 14);
        score->FinalTxt = Line(*points, "FinalTxt", Theme::DIALOG_BODY);
        score->BadgesTxt = Line(*points, "BadgesTxt", Theme::DIALOG_BODY);
        score->StatsTxt = Line(*points, "StatsTxt", Theme::DIALOG_BODY);
        // A painted line has no text to give it a height, so the layout element supplies one. It
        // parts the summands above from the total below.
        Element* sum = points->AddChild("Rule");
        Paint(*sum, Theme::INK_SOFT);
        sum->AddComponent<LayoutElement>()->preferredHeight = 2;
        score->TotalTxt = Line(*points, "TotalTxt", 52);

        Element* ranks = Card(*content, "Ranks", 18);
        Line(*ranks, "Heading", 34, Theme::INK_SOFT)->text = "Tabella dei rank";
        score->RankTable = Line(*ranks, "RankTable", Theme::DIALOG_BODY);
        // The whole card is bound, not just the label, so that a missing rank takes the heading
        // away together with the table.
        score->RankTableGO = ranks;

        Element* actions = content->AddChild("Actions");
        Column(*actions, {0, 0, 16, 0}, Theme::BUTTON_SPACING);
        // What is bound is the element of each button, which lets Score hide the entry entirely.
        // The column shows the entries in the order they are made here.
        score->RateGO =
            &ActionButton<&Score::Rate>(*actions, "Rate", "Valuta l'app", *score)->GetElement();
        score->ShareGO =
            &ActionButton<&Score::Share>(*actions, "Share", "Condividi", *score)->GetElement();
        score->IWantMoreGO =
            &ActionButton<&Score::IWantMore>(*actions, "IWantMore", "Voglio un seguito!", *score)
                 ->GetElement();
        score->FollowGO =
            &ActionButton<&Score::Follow>(*actions, "Follow", "Seguici", *score)->GetElement();
        score->CatalogGO =
            &ActionButton<&Score::Catalog>(*actions, "Catalog", "Altri libri", *score)
                 ->GetElement();

        Element* bottom =
            Box(root, "CloseBand", {0, 0}, {1, 0}, {0, CLOSE_BAND_HEIGHT}, {0, 0}, {0.5f, 0});
        bottom->AddComponent<CanvasGroup>();
        Paint(*bottom, Theme::BAND, true);
        Element* top = TopBand(*bottom, "Rule", 6);
        Paint(*top, Theme::GOLD);
        // The line belongs to the band's upper edge. Without this the column added next would
        // treat it as a first row above the button.
        top->AddComponent<LayoutElement>()->ignoreLayout = true;
        Column(*bottom, {Theme::PAGE_MARGIN, Theme::PAGE_MARGIN, 36, 36}, 0);
        // No reference is kept, because nothing hides or changes this button later.
        ActionButton<&Score::Close>(*bottom, "Close", "Chiudi", *score, ButtonKind::Primary);
    });
}

}  // namespace bivio::PlayerTemplates
