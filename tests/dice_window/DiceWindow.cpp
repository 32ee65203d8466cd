// The dice-test screen alone in a window, for the screenshot test: run under xvfb-run with
// --screenshot FILE --frames N [--seed S]. The dice are thrown in the first frame.
#include <CLI/CLI.hpp>

#include <iostream>

#include "base/Random.h"
#include "dice/MinigameDiceController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "front/window/Window.h"
#include "front/window/WindowRenderer.h"
#include "ui/PlayerTemplates.h"

int main(int argc, char** argv) {
    using namespace bivio;
    CLI::App cli{"Shows the dice test in a window"};
    WindowOptions options;
    std::uint64_t seed = 1;
    cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG");
    cli.add_option("--frames", options.frames, "Frames to render before the screenshot");
    cli.add_option("--seed", seed, "Fixes the throw");
    CLI11_PARSE(cli, argc, argv);
    Random::InitState(seed);
    Engine engine;
    Application app(engine);
    PlayerTemplates::RegisterAll(engine.Templates());
    Element* root = engine.Instantiate(PlayerTemplates::MINIGAME_DICE);
    auto* dice = root ? root->GetComponent<MinigameDiceController>() : nullptr;
    if (!dice) return 1;
    dice->Init("Destrezza", 4, 10, 3, 6, 0);
    Ref<MinigameDiceController> ref(dice);
    engine.Post([ref] {
        if (ref) ref->Throw();
    });
    try {
        Window window(options);
        RendererOptions look;
        // The bundled book's pictures of its statistics and of the dice.
        look.spriteFolder = "Book/UI/Footer";
        WindowRenderer renderer(engine, app, window, look);
        return window.Run(renderer);
    } catch (const WindowError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
