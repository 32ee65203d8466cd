// The game manager's own operations: entities, the single instance, saving rules, the
// debug overlay and the save logs.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "saves/Persistence.h"
#include "testing/FlowHarness.h"

using namespace bivio;
using namespace bivio::test;

// The lookup answers from the play state, so all three kinds come back empty before NewGame;
// afterwards the character and the inventory must equal what Status() holds.
TEST_F(FlowTest, GetEntityGivesThePlayStatesEntitiesOrNone) {
    Flow flow(Fixture("flow"));
    for (auto type : {EntityType::PERSONAGGIO, EntityType::INVENTARIO, EntityType::DISTINTIVO})
        EXPECT_FALSE(flow.game->GetEntity(type));  // no game yet
    flow.game->NewGame();
    EXPECT_EQ(flow.game->GetEntity(EntityType::PERSONAGGIO), flow.Status().Character);
    EXPECT_EQ(flow.game->GetEntity(EntityType::INVENTARIO), flow.Status().Inventory);
    EXPECT_FALSE(flow.game->GetEntity(EntityType::DISTINTIVO));  // no badge earned yet
    try {
        // The lookup must refuse 7 and carry the number in its text. FAIL returns from the test,
        // so a call that throws nothing cannot pass.
        flow.game->GetEntity(static_cast<EntityType>(7));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Entity 7 non prevista");
    }
}

TEST_F(FlowTest, ASecondGameManagerDestroysItselfAndLeavesTheFirst) {
    Flow flow(Fixture("flow"));
    // A Ref turns false once its element is destroyed, so it can still be tested after the frame,
    // where a plain pointer would dangle.
    Ref<Element> second = flow.engine.CreateRoot("another");
    second->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance, flow.game);
    // Instance is checked on both sides of this frame: the second manager must not take over even
    // for the time until its element is removed.
    flow.Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(flow.engine.Roots().size(), 1u);
    EXPECT_EQ(GameManager::Instance, flow.game);
}

TEST_F(FlowTest, SavingNeedsAStartedGame) {
    Flow flow(Fixture("flow"));
    LogCapture log;
    EXPECT_FALSE(flow.game->SaveCurrent());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"SAVE CALLED WHEN STATE <> STARTED!"});
    // Still false after the refused save, which shows that nothing was stored.
    EXPECT_FALSE(flow.game->HasContinue());
    flow.game->NewGame();
    EXPECT_TRUE(flow.game->SaveCheckpoint());
    EXPECT_TRUE(flow.game->HasCheckpoint());
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "HISTORY SAVED WITH KEY lumeriacorvane.checkpoint.key"));
}

TEST_F(FlowTest, LoadWritesItsDiagnosticsOnlyWithTheSerializationSwitch) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.game->SaveCurrent();
    {
        LogCapture log;
        ASSERT_TRUE(flow.game->Load(GameManager::CONTINUE_KEY));
        EXPECT_TRUE(log.Lines().empty());
    }
    debugger->SERIALIZATION = true;
    // Opened after the first capture has ended, so it holds only what the loads below write.
    LogCapture log;
    ASSERT_TRUE(flow.game->Load(GameManager::CONTINUE_KEY));
    auto lines = log.Texts(LogLevel::Info);
    // Must stop the test on failure, because the next lines index the first two entries. Further
    // lines may follow them.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "lumeriacorvane.continue.key");
    EXPECT_EQ(lines[1], "lumeriacorvane.continue.key history is not null");
    EXPECT_FALSE(flow.game->Load("nessuna.chiave"));
}

TEST_F(FlowTest, TheGameStatusOverlayShowsThePlayState) {
    Flow flow(Fixture("flow"));
    flow.game->NewGame();
    flow.Frames(1);
    EXPECT_TRUE(flow.engine.HeadlessGui().labels.empty());  // switch off: nothing drawn
    debugger->GAME_STATUS = true;
    flow.Frames(1);
    // Held by reference, so it also shows the later frame. The labels are those of the latest
    // frame alone: the second comparison finds two entries, not five.
    const RecordingGui& gui = flow.engine.HeadlessGui();
    EXPECT_EQ(gui.labels, (std::vector<std::string>{"CharacterId eroe", "CurrentLabel 1",
                                                    "IsCharacterShown True"}));
    EXPECT_EQ(gui.buttonFontSize, 30);
    flow.Click("Cambio");
    flow.Click("Entrambi");  // no character: no id line
    flow.game->SetFooterShown(false);
    flow.Frames(1);
    EXPECT_EQ(gui.labels, (std::vector<std::string>{"CurrentLabel 10", "IsCharacterShown False"}));
}

TEST_F(FlowTest, ScreensAndHeadersAreOptional) {
    // Headless without any screen (an explorer, a tool): the flow still plays.
    Flow flow(Fixture("flow"), {.screens = false});
    ASSERT_TRUE(flow.game->NewGame());
    flow.Click("Avanti");
    EXPECT_EQ(flow.Label(), "2");
    EXPECT_TRUE(flow.header.renders.empty());
    // One render for the opening paragraph and one for paragraph 2.
    EXPECT_EQ(flow.view.renders.size(), 2u);
    flow.Frames(3);
}
