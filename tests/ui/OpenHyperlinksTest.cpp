// Links inside a rich text: a click on one opens its address through the opener, in the window
// (the renderer raises the label's link click) and in text mode (the links are numbered with
// the buttons); a text without the handler lists no links.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"
#include "front/text/TextPlayer.h"
#include "front/text/TextScreen.h"
#include "ui/OpenHyperlinks.h"
#include "ui/UrlOpener.h"

using namespace bivio;

namespace {

struct Credits {
    Engine engine;
    Application app{engine};
    RecordingUrlOpener opener;
    Label* text = nullptr;
    OpenHyperlinks* links = nullptr;

    Credits() {
        Element* root = engine.CreateRoot("Credits");
        text = root->AddChild("MainTxt")->AddComponent<Label>();
        text->text =
            "<b>Testi</b>\nLeggi la <link=https://example.org/privacy>nostra <i>privacy</i></link> "
            "o <link=mailto:libri@example.org>scrivici</link>.";
        links = text->GetElement().AddComponent<OpenHyperlinks>();
        links->opener = &opener;
        Element* close = root->AddChild("Close");
        close->AddChild("caption")->AddComponent<Label>()->text = "Chiudi";
        close->AddComponent<Button>();
        // Another text with links but no handler.
        root->AddChild("Plain")->AddComponent<Label>()->text = "<link=https://x.example>x</link>";
    }
};

}  // namespace

TEST(OpenHyperlinks, AClickOnALinkOpensItsAddressAndNothingElse) {
    Credits c;
    c.engine.Frame(1.0f / 60);
    c.text->OnLinkClicked.Invoke("https://example.org/privacy");
    c.text->OnLinkClicked.Invoke("");
    EXPECT_EQ(c.opener.opened, std::vector<std::string>{"https://example.org/privacy"});
    // Disabled, it no longer listens.
    c.links->SetEnabled(false);
    c.text->OnLinkClicked.Invoke("mailto:libri@example.org");
    EXPECT_EQ(c.opener.opened.size(), 1u);
    EXPECT_FALSE(c.text->OnLinkClicked.HasSubscribers());
}

TEST(OpenHyperlinks, TextModeNumbersTheLinksAfterTheButtonsAndOpensTheOneTyped) {
    Credits c;
    std::istringstream commands("3\n");
    std::ostringstream out;
    TextPlayerOptions options;
    options.commands = &commands;
    options.out = &out;
    TextPlayer player(c.engine, c.app, options);
    c.engine.Frame(1.0f / 60);
    EXPECT_EQ(player.Screen().Render(),
              "Testi\nLeggi la nostra privacy o scrivici.\nx\n"
              "[1] Chiudi\n[2] nostra privacy (link)\n[3] scrivici (link)\n");
    player.Run();
    EXPECT_EQ(c.opener.opened, std::vector<std::string>{"mailto:libri@example.org"});
}
