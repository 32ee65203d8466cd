// The author's previewer screen and the app's own picker. The screen is a page of paper under a
// dark band: the folder's buttons (choose, read again, remember), one row per book file with
// its button to read that file alone and its result button (red-orange "!!!" with messages,
// green "OK" without), the button that plays the book, and the version. A result button opens
// the file's messages on a card over the dimmed screen. The picker is a card of its own over
// whatever screen is shown.
#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/controls/InputField.h"
#include "engine/controls/ScrollArea.h"
#include "engine/controls/Toggle.h"
#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/FadingUIController.h"
#include "ui/PlayerTemplates.h"
#include "ui/ScreenTemplates.h"
#include "ui/Theme.h"
#include "ui/UiBuilder.h"
#include "ui/author/PickerPanel.h"
#include "ui/author/PreviewerController.h"
#include "ui/author/PreviewerView.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;

constexpr float CARD_WIDTH = 940;
constexpr float ROW_HEIGHT = 112;
constexpr float RESULT_WIDTH = 220;
// What a result button shows before its file has been read.
constexpr const char* NOT_READ = "–";

// The controls under the band, as tall as they are.
Element* Body(Element& root) {
    Element* body =
        Box(root, "Body", {0, 1}, {1, 1}, {0, 0}, {0, -Theme::HEADER_HEIGHT}, {0.5f, 1});
    Column(*body, {Theme::PAGE_MARGIN, Theme::PAGE_MARGIN, 56, 56}, 28);
    body->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    return body;
}

Label* Heading(Element& parent, const char* name, const char* text) {
    Element* e = parent.AddChild(name);
    e->AddComponent<LayoutElement>()->minHeight = 64;
    return Text(*e, text, Theme::TITLE, Theme::INK, Alignment::BottomLeft);
}

// The remember toggle: a box with its mark, and its text.
Toggle* RememberToggle(Element& parent) {
    Element* row = parent.AddChild("ShouldSave");
    row->AddComponent<LayoutElement>()->minHeight = ROW_HEIGHT;
    Paint(*row, Color::Clear(), true);
    auto* toggle = row->AddComponent<Toggle>();
    Element* box = Box(*row, "Box", {0, 0.5f}, {0, 0.5f}, {64, 64}, {32, 0});
    Paint(*box, Theme::BUTTON_SECONDARY);
    Element* mark = Fill(*box, "Checkmark", 12);
    toggle->checkmark = Paint(*mark, Theme::BUTTON);
    Element* text = Box(*row, "Label", {0, 0}, {1, 1}, {-96, 0}, {48, 0});
    Text(*text, "Ricorda la cartella al prossimo avvio", Theme::DIALOG_BODY, Theme::INK,
         Alignment::Left);
    return toggle;
}

// A book file's row: the button that reads it alone, and its result button, whose ground is a
// child of its own so that the renderer's grey for a button that cannot be clicked leaves it.
void FileRow(Element& body, PreviewerView& view, BookFile file, PreviewerButton pick,
             PreviewerButton result, const char* fileName) {
    Element* row = body.AddChild(fileName);
    row->AddComponent<LayoutElement>()->minHeight = ROW_HEIGHT;
    Element* open =
        Box(*row, "Open", {0, 0}, {1, 1}, {-RESULT_WIDTH - 28, 0}, {-(RESULT_WIDTH + 28) / 2, 0});
    view.buttons[pick] =
        StyleButton(*open, std::string("Leggi ") + fileName, ButtonKind::Secondary);
    open->AddComponent<AudioBtn>();

    Element* button = Box(*row, "Result", {1, 0}, {1, 1}, {RESULT_WIDTH, 0}, {0, 0}, {1, 0.5f});
    Paint(*button, Color::Clear(), true);
    auto* b = button->AddComponent<Button>();
    b->interactable = false;
    button->AddComponent<AudioBtn>();
    Element* ground = Fill(*button, "Ground");
    auto& slot = view.results[static_cast<std::size_t>(file)];
    slot.button = b;
    slot.ground = Paint(*ground, Theme::INK_SOFT);
    slot.text =
        Text(*Fill(*button, "Text"), NOT_READ, Theme::TITLE, Theme::BUTTON_TEXT, Alignment::Center);
    view.buttons[result] = b;
}

// The message list: a card over the dimmed screen with the messages in a scrolling area.
void MessageList(Element& root, PreviewerView& view) {
    // The panel object and the panel are one: a layer over the screen's content, which it
    // blocks while it is shown.
    Element* panel = root.AddChild("ValidatorGO");
    ScreenTemplates::ModalPanel(*panel, Theme::DIM);
    view.validatorGO = panel;
    view.validatorPanel = panel;
    Element* card = Box(*panel, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {CARD_WIDTH, 1500});
    Paint(*card, Theme::PAPER, true);
    Element* rule = TopBand(*card, "Rule", 10);
    Paint(*rule, Theme::GOLD);
    Text(*Box(*card, "Heading", {0, 1}, {1, 1}, {-128, 90}, {0, -70}), "Messaggi",
         Theme::DIALOG_TITLE, Theme::INK, Alignment::Left);

    Element* scroll = Box(*card, "Scroll", {0, 0}, {1, 1}, {-128, -360}, {0, 20});
    Paint(*scroll, Color::Clear(), true);
    auto* area = scroll->AddComponent<ScrollArea>();
    Element* viewport = Fill(*scroll, "Viewport");
    Element* content = Box(*viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    Column(*content, {0, 0, 0, 0}, 0);
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    area->viewport = viewport;
    area->content = content;
    view.validatorText = Text(*content->AddChild("Text"), "", Theme::INFO, Theme::INK);

    Element* close =
        Box(*card, "Close", {0.5f, 0}, {0.5f, 0}, {CARD_WIDTH - 128, 112}, {0, 56}, {0.5f, 0});
    view.validatorClose = StyleButton(*close, "Chiudi", ButtonKind::Primary);
    close->AddComponent<AudioBtn>();
    panel->SetActive(false);
}

void RegisterScreen(TemplateLibrary& library) {
    library.Register(PREVIEWER_SCREEN, [](Element& root) {
        ScreenTemplates::Screen<PreviewerUIController>(root);
        Paint(root, Theme::PAPER, true);
        auto* view = root.AddComponent<PreviewerView>();
        // The controls sit on a layer of their own, which the message list and the picker
        // block while they are up.
        Element* content = Fill(root, "Content");
        content->AddComponent<CanvasGroup>();
        Element* band = TopBand(*content, "Header", Theme::HEADER_HEIGHT);
        Paint(*band, Theme::BAND);
        Text(*Fill(*band, "Title", 24), "Anteprima del libro", Theme::TITLE, Theme::BAND_TEXT,
             Alignment::Center);

        Element* body = Body(*content);
        Text(*body->AddChild("Intro"),
             "Scegli la cartella di un libro: Capitolo.txt, Personaggi.txt e Meta.txt vengono "
             "letti e controllati.",
             Theme::INFO, Theme::INK_SOFT);
        view->buttons[PreviewerButton::FROM_DIR] =
            MakeButton(*body, "FromDir", "Scegli la cartella del libro");
        view->buttons[PreviewerButton::RELOAD] =
            MakeButton(*body, "Reload", "Rileggi la cartella", ButtonKind::Secondary);
        view->shouldSaveToggle = RememberToggle(*body);

        Heading(*body, "Files", "I file");
        FileRow(*body, *view, BookFile::CHAPTER, PreviewerButton::CHAPTER,
                PreviewerButton::CHAPTER_VALIDATOR, "Capitolo.txt");
        FileRow(*body, *view, BookFile::CHARACTERS, PreviewerButton::CHARACTER,
                PreviewerButton::CHARACTER_VALIDATOR, "Personaggi.txt");
        FileRow(*body, *view, BookFile::META, PreviewerButton::META,
                PreviewerButton::META_VALIDATOR, "Meta.txt");

        Element* gap = body->AddChild("Gap");
        gap->AddComponent<LayoutElement>()->minHeight = 24;
        view->buttons[PreviewerButton::PREVIEW] =
            MakeButton(*body, "Preview", "Gioca il libro dal paragrafo 1");

        Element* version = Box(*content, "VersionText", {0, 0}, {1, 0},
                               {-2 * Theme::PAGE_MARGIN, 80}, {0, 56}, {0.5f, 0});
        view->versionText = Text(*version, "", Theme::SMALL, Theme::INK_SOFT, Alignment::Left);

        MessageList(root, *view);
        root.AddComponent<PreviewerController>()->SetView(view);
    });
}

void RegisterPicker(TemplateLibrary& library) {
    library.Register(IN_APP_PICKER, [](Element& root) {
        ScreenTemplates::ModalPanel(root, Theme::DIM);
        auto* parts = root.AddComponent<PickerParts>();
        Element* card = Box(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {CARD_WIDTH, 1640});
        Paint(*card, Theme::PAPER, true);
        Element* rule = TopBand(*card, "Rule", 10);
        Paint(*rule, Theme::GOLD);
        Element* top = Box(*card, "Top", {0, 1}, {1, 1}, {-128, 380}, {0, -36}, {0.5f, 1});
        Column(*top, {0, 0, 0, 0}, 16);
        top->GetComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
        top->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        parts->title = Text(*top->AddChild("Title"), "", Theme::DIALOG_TITLE, Theme::INK);
        parts->path = Text(*top->AddChild("Path"), "", Theme::SMALL, Theme::INK_SOFT);
        parts->problem =
            Text(*top->AddChild("Problem"), "", Theme::SMALL, Color::FromRgba8(211, 47, 47));

        Element* field = top->AddChild("PathField");
        Paint(*field, Color::White(), true);
        auto* hint = field->AddComponent<LayoutElement>();
        hint->minHeight = hint->preferredHeight = 100;
        auto* input = field->AddComponent<InputField>();
        input->focused = true;
        auto* placeholder =
            Text(*Fill(*field, "Placeholder", 0), "Scrivi un percorso e premi Invio", Theme::SMALL,
                 Theme::PLACEHOLDER, Alignment::Left, false);
        placeholder->GetElement().rect.sizeDelta = {-48, 0};
        auto* typed =
            Text(*Fill(*field, "Text", 0), "", Theme::SMALL, Theme::INK, Alignment::Left, false);
        typed->GetElement().rect.sizeDelta = {-48, 0};
        input->placeholder = placeholder;
        input->textComponent = typed;
        parts->field = input;
        parts->up = MakeButton(*top, "Up", "Cartella superiore", ButtonKind::Secondary, 90);

        Element* scroll = Box(*card, "Entries", {0, 0}, {1, 1}, {-128, -628}, {0, -126});
        Paint(*scroll, Theme::PAPER_SHADE, true);
        auto* area = scroll->AddComponent<ScrollArea>();
        Element* viewport = Fill(*scroll, "Viewport");
        Element* content = Box(*viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
        Column(*content, {16, 16, 16, 16}, 8);
        content->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        area->viewport = viewport;
        area->content = content;
        parts->list = content;
        parts->entryButton = {"PickerEntry", [](Element& entry) {
                                  StyleButton(entry, "", ButtonKind::Secondary, 80);
                                  entry.AddComponent<AudioBtn>();
                                  if (Label* l = entry.GetComponentInChildren<Label>()) {
                                      l->alignment = Alignment::Left;
                                      l->fontSize = Theme::SMALL;
                                  }
                              }};

        Element* row = Box(*card, "Buttons", {0, 0}, {1, 0}, {-128, 112}, {0, 56}, {0.5f, 0});
        Element* cancel = Box(*row, "Cancel", {0, 0}, {0.5f, 1}, {-14, 0}, {-7, 0});
        parts->cancel = StyleButton(*cancel, "Annulla", ButtonKind::Secondary);
        cancel->AddComponent<AudioBtn>();
        Element* confirm = Box(*row, "Confirm", {0.5f, 0}, {1, 1}, {-14, 0}, {7, 0});
        parts->confirm = StyleButton(*confirm, "Conferma");
        confirm->AddComponent<AudioBtn>();
    });
}

}  // namespace

void RegisterPreviewer(TemplateLibrary& library) {
    RegisterScreen(library);
    RegisterPicker(library);
}

}  // namespace bivio::PlayerTemplates
