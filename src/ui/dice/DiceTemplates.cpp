// The dice-test screen: over the dimmed book, a paper card with the title on top, the green
// cage where the dice fall, the throw button below it, and the result layer that covers the
// card once the dice have come to rest, with the sum, the verdict and the continue button.
#include "dice/DiceModule.h"
#include "dice/MinigameDiceController.h"
#include "engine/Element.h"
#include "engine/controls/Polygons.h"
#include "ui/PlayerTemplates.h"
#include "ui/ScreenTemplates.h"
#include "ui/Theme.h"
#include "ui/UiBuilder.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;

constexpr Color FELT = Color::FromRgba8(34, 92, 70);
constexpr Color FELT_EDGE = Color::FromRgba8(96, 62, 36);
constexpr float MARGIN = 40;
constexpr float TITLE_HEIGHT = 470;
// Below the cage: the throw button, then the result layer in its place.
constexpr float RESULT_HEIGHT = 600;

// A row that centres one button made by MakeButton.
Element* ButtonBar(Element& parent, const char* name, float bottom) {
    Element* bar = Box(parent, name, {0, 0}, {1, 0}, {-2 * MARGIN, Theme::BUTTON_HEIGHT},
                       {0, bottom}, {0.5f, 0});
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = Alignment::Center;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    return bar;
}

}  // namespace

void RegisterDice(TemplateLibrary& library) {
    library.Register(MINIGAME_DICE, [](Element& root) {
        ScreenTemplates::ModalPanel(root, Theme::DIM);
        auto* controller = root.AddComponent<MinigameDiceController>();

        Element* card = Fill(root, "Card", MARGIN);
        Paint(*card, Theme::PAPER, true);
        Paint(*TopBand(*card, "Rule", 10), Theme::GOLD);

        Element* title = Box(*card, "Title", {0, 1}, {1, 1}, {-2 * MARGIN, TITLE_HEIGHT - 40},
                             {0, -40}, {0.5f, 1});
        controller->MessageTxt = Text(*title, "", 56, Theme::INK, Alignment::Center);

        // The cage: a wooden rim around the felt the dice fall on.
        float cageHeight = TITLE_HEIGHT + RESULT_HEIGHT;
        Element* rim = Box(*card, "Rim", {0, 0}, {1, 1}, {-2 * MARGIN, -cageHeight},
                           {0, (RESULT_HEIGHT - TITLE_HEIGHT) / 2});
        Paint(*rim, FELT_EDGE);
        Element* cage = Fill(*rim, "Cage", 14);
        Paint(*cage, FELT);
        auto* shapes = cage->AddComponent<Polygons>();
        // Dice spread over the middle of the cage rather than from one point.
        if (const DiceModuleApi* dice = DiceModule::Get())
            dice->addCage(*cage, *shapes,
                          {.spawningRadius = 1.4f,
                           .spawnSpacing = 1.8f,
                           .forceMagnitude = 2,
                           .torqueMagnitude = 1.5f});

        Button* roll = MakeButton(*ButtonBar(*card, "Throw", RESULT_HEIGHT / 2 - 64), "ThrowButton",
                                  "Lancia i dadi");
        controller->ThrowBtn = roll;
        controller->ThrowTxt = ButtonLabel(*roll);

        // The result layer, under the cage in place of the throw button.
        Element* top =
            Box(*card, "CanvasTop", {0, 0}, {1, 0}, {0, RESULT_HEIGHT - 10}, {0, 0}, {0.5f, 0});
        Paint(*top, Theme::PAPER, true);
        Paint(*TopBand(*top, "Rule", 8), Theme::GOLD);
        controller->CanvasTop = top;
        Element* faces = Box(*top, "Faces", {0, 1}, {1, 1}, {-2 * MARGIN, 70}, {0, -30}, {0.5f, 1});
        controller->FacesTxt = Text(*faces, "", Theme::INFO, Theme::INK_SOFT, Alignment::Center);
        Element* result =
            Box(*top, "Result", {0, 1}, {1, 1}, {-2 * MARGIN, 280}, {0, -100}, {0.5f, 1});
        controller->ResultTxt = Text(*result, "", 64, Theme::INK, Alignment::Center);
        controller->ContinueBtn =
            MakeButton(*ButtonBar(*top, "Continue", 50), "ContinueButton", "Continua");
    });
}

}  // namespace bivio::PlayerTemplates
