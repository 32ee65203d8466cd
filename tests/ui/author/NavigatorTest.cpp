// The paragraph navigator over a real game of a fixture book (fake screens, a fake panel):
// the natural order of the list, the two columns, a press that runs the whole page change,
// the ending's button that does nothing, following the reader's own page changes and
// letting go of them when destroyed.
#include <gtest/gtest.h>

#include "author/AlphanumComparator.h"
#include "base/Log.h"
#include "engine/controls/Button.h"
#include "engine/controls/LayoutGroup.h"
#include "front/text/TextScreen.h"
#include "testing/FlowHarness.h"
#include "ui/author/Navigator.h"
#include "ui/author/NavigatorView.h"

using namespace bivio;
using namespace bivio::test;
using Column = INavigatorView::Column;

namespace {

// Stands in for the panel: the setters overwrite plain fields, so a test reads the latest state
// the navigator pushed, and a test invokes the two events to play the author's picks and presses.
class FakeNavigatorView : public INavigatorView {
  public:
    std::vector<std::string> options;
    std::string caption;
    std::vector<std::string> leftLinks, rightLinks;
    // The counters tell a repeated set of equal labels from no set at all, which comparing the
    // vectors could not. linkSets goes up once per column, not once per page change.
    int optionSets = 0;
    int linkSets = 0;
    // Starts at the edge where y is 1, so the first stick toggle has to move to y 0 and the second
    // has to come back.
    Vec2 anchorMax{0.5f, 1}, anchorMin{0.5f, 1}, pivot{0.5f, 1};
    bool closed = false;
    Event<const std::string&> picked;
    Event<Column, std::size_t> pressed;

    void SetOptions(const std::vector<std::string>& labels) override {
        options = labels;
        ++optionSets;
    }
    void SetCaption(const std::string& label) override { caption = label; }
    void SetLinks(Column column, const std::vector<std::string>& labels) override {
        (column == Column::LEFT ? leftLinks : rightLinks) = labels;
        ++linkSets;
    }
    Vec2 AnchorMax() const override { return anchorMax; }
    // One vector goes to both anchors and the pivot, so the panel lies flush with the edge it is
    // moved to.
    void SetAnchorsAndPivot(Vec2 v) override { anchorMin = anchorMax = pivot = v; }
    void CloseLayer() override { closed = true; }
    Event<const std::string&>& OnPicked() override { return picked; }
    Event<Column, std::size_t>& OnLinkPressed() override { return pressed; }

    // The event carries a position, not a text, so the label is looked up among the links last
    // set. With equal labels the first one wins.
    void Press(Column column, const std::string& label) {
        const auto& links = column == Column::LEFT ? leftLinks : rightLinks;
        // Invoking the event may refill the very vector that links refers to, so the loop must
        // return at once and not go on to the next index.
        for (std::size_t i = 0; i < links.size(); ++i)
            if (links[i] == label) return pressed.Invoke(column, i);
        // Not fatal: the calling test runs on, and its later checks on the label or the history
        // may fail as well.
        ADD_FAILURE() << "no link " << label;
    }
};

class NavigatorTest : public FlowTest {
  protected:
    // Each test calls this first. The game has to be started before the navigator is added, since
    // the navigator enters the current paragraph again, and the view has to be set before the last
    // frame, after which the list, caption and columns are expected to be filled.
    void Open() {
        flow.emplace(Fixture("navigator"));
        ASSERT_TRUE(flow->game->NewGame());
        flow->Frames(2);
        navigator = flow->engine.CreateRoot("Navigator")->AddComponent<Navigator>();
        navigator->SetView(&view);
        flow->Frames(1);
    }
    std::optional<Flow> flow;
    FakeNavigatorView view;
    Navigator* navigator = nullptr;
    LogCapture quiet;
};

}  // namespace

TEST(AlphanumComparator, ComparesDigitRunsByValueAndTheRestByCollation) {
    AlphanumComparator natural;
    struct Case {
        const char* x;
        const char* y;
        int expected;
    };
    // Expected is the sign of x against y. For "x9" and "x10" the letters tie and 9 is below 10,
    // so -1, where comparing characters would put '9' after '1'. 4294967297 is 2^32 + 1: cut to 32
    // bits it would be 1 and tie with "1".
    const Case cases[] = {
        {"1", "2", -1},
        {"2", "10", -1},
        {"10", "2-bis", 1},
        {"2", "2-bis", -1},
        {"01", "1", 0},
        {"007", "7", 0},
        {"10-a", "10b", -1},
        {"10b", "11", -1},
        {"a", "B", -1},
        {"b", "A", 1},
        {"è", "f", -1},
        {"", "", 0},
        {"", "1", -1},
        {"a1", "a", 1},
        {"x9", "x10", -1},
        // Beyond 32 bits, still by value.
        {"99999999999", "100000000000", -1},
        {"4294967297", "1", 1},
        // Digits of another script count by their value.
        {"\u0662", "10", -1},
        {"\u0661\u0660", "10", 0},
    };
    for (const Case& c : cases) {
        // Names the pair in a failure message, as all the cases share the same two checks.
        SCOPED_TRACE(std::string(c.x) + " vs " + c.y);
        EXPECT_EQ(natural.Compare(c.x, c.y), c.expected);
        // Swapping the arguments must flip the sign and leave a tie at 0; a sort that uses the
        // comparison relies on this.
        EXPECT_EQ(natural.Compare(c.y, c.x), -c.expected);
    }
    // Digits of different scripts form one run, and a hyphen goes with letters, so "10-a" splits
    // into "10" and "-a".
    EXPECT_TRUE(AlphanumComparator::InChunk(U'3', U'\u0663'));
    EXPECT_TRUE(AlphanumComparator::InChunk(U'a', U'-'));
    EXPECT_FALSE(AlphanumComparator::InChunk(U'a', U'3'));
}

TEST_F(NavigatorTest, ListsEveryLabelInNaturalOrderWithEqualLabelsInBookOrder) {
    Open();
    // 01 equals 1 and is written last in the book: it stays after it.
    EXPECT_EQ(view.options, (std::vector<std::string>{"1", "01", "2", "2-bis", "10", "20"}));
    EXPECT_EQ(view.optionSets, 2);  // emptied, then filled once
    EXPECT_EQ(view.caption, "1");
}

TEST_F(NavigatorTest, OpeningEntersTheCurrentParagraphAgain) {
    Open();
    // The new game entered 1, the navigator entered it once more.
    EXPECT_EQ(flow->HistoryLabels(), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(view.rightLinks, (std::vector<std::string>{"10", "2"}));  // 2 once
    // The left column holds the paragraphs that lead here, the right one those this paragraph
    // leads to. Neither is in the list's natural order: 10 comes before 01 and before 2.
    EXPECT_EQ(view.leftLinks, (std::vector<std::string>{"10", "01"}));
}

TEST_F(NavigatorTest, ALinkRunsTheWholePageChange) {
    Open();
    view.Press(Column::RIGHT, "10");
    EXPECT_EQ(flow->Label(), "10");
    EXPECT_EQ(view.leftLinks, (std::vector<std::string>{"1", "2"}));
    // Back along the left column to 2: its modifier and its badge apply.
    view.Press(Column::LEFT, "2");
    EXPECT_EQ(flow->Label(), "2");
    // The character's 5 plus the 1 that paragraph 2 adds on entry.
    EXPECT_EQ(flow->Stat("Forza"), 6);
    ASSERT_EQ(flow->popups.badges.size(), 1u);
    EXPECT_EQ(flow->popups.badges[0]->id, "coraggio");
    EXPECT_EQ(view.caption, "2");
    EXPECT_EQ(view.rightLinks, (std::vector<std::string>{"2-bis", "10"}));
    // A press in the left column is a page change like any other: it adds to the history and takes
    // nothing back.
    EXPECT_EQ(flow->HistoryLabels(), (std::vector<std::string>{"1", "1", "10", "2"}));
}

TEST_F(NavigatorTest, TheEndingsButtonDoesNothing) {
    Open();
    // Picking from the list goes straight to a paragraph, with no link from the current one
    // needed.
    view.picked.Invoke("20");
    ASSERT_EQ(view.rightLinks, (std::vector<std::string>{"End"}));
    const auto before = flow->HistoryLabels();
    // Entering 20 again would leave the label as it is, so the history and the number of renders
    // are compared too.
    const int renders = static_cast<int>(flow->view.renders.size());
    view.Press(Column::RIGHT, "End");
    EXPECT_EQ(flow->Label(), "20");
    EXPECT_EQ(flow->HistoryLabels(), before);
    EXPECT_EQ(static_cast<int>(flow->view.renders.size()), renders);
    EXPECT_EQ(flow->game->GetState(), GameState::STARTED);
}

TEST_F(NavigatorTest, FollowsTheReadersOwnChangesUntilDestroyed) {
    Open();
    view.picked.Invoke("10");
    EXPECT_EQ(flow->Label(), "10");
    EXPECT_EQ(view.caption, "10");
    // A choice on the reader's own page, not a navigator link; the panel must still follow.
    flow->Click("Indietro");
    EXPECT_EQ(view.caption, "1");
    EXPECT_EQ(view.rightLinks, (std::vector<std::string>{"10", "2"}));
    // The list itself is left as it is.
    EXPECT_EQ(view.optionSets, 2);

    BookController& controller = *flow->controller;
    // Taken while the navigator is alive. After the destruction and a frame exactly one listener
    // must be gone, so those of the rest of the game are kept.
    const std::size_t listening = controller.OnCurrentPageChanged.Count();
    navigator->GetElement().Destroy();
    flow->Frames(1);
    EXPECT_EQ(controller.OnCurrentPageChanged.Count(), listening - 1);
    const int sets = view.linkSets;
    // The game moves from 1 to 10, while the caption and the count of link sets stay where the
    // navigator left them.
    flow->Click("Al dieci");
    EXPECT_EQ(view.caption, "1");
    EXPECT_EQ(view.linkSets, sets);
    // A panel event that comes after the navigator is gone reaches nothing.
    view.picked.Invoke("2");
    EXPECT_EQ(flow->Label(), "10");
}

TEST_F(NavigatorTest, StickToggleMovesBetweenTheEdgesAndCloseTakesTheLayer) {
    Open();
    navigator->StickToggle();
    EXPECT_EQ(view.anchorMax, (Vec2{0.5f, 0}));
    EXPECT_EQ(view.pivot, (Vec2{0.5f, 0}));
    navigator->StickToggle();
    EXPECT_EQ(view.anchorMin, (Vec2{0.5f, 1}));
    EXPECT_EQ(view.anchorMax, (Vec2{0.5f, 1}));
    navigator->Close();
    EXPECT_TRUE(view.closed);
}

// The panel over real controls, as its template makes it, read as the text mode prints it.
TEST_F(FlowTest, TheNavigatorsPanelOverRealControls) {
    LogCapture quiet;
    Flow flow(Fixture("navigator"));
    ASSERT_TRUE(flow.game->NewGame());
    Element* layer = flow.engine.CreateRoot("NavigatorLayer");
    Element* panel = layer->AddChild("Navigator");
    auto* dropdown = panel->AddChild("Dropdown")->AddComponent<Dropdown>();
    dropdown->captionText = dropdown->GetElement().AddChild("Caption")->AddComponent<Label>();
    Element* left = panel->AddChild("LeftPanel");
    Element* right = panel->AddChild("RightPanel");
    for (Element* column : {left, right}) {
        // The heading shares its parent with the link buttons, so replacing the links must leave
        // it in place as child 0.
        Element* heading = column->AddChild("Heading");
        heading->AddComponent<LayoutElement>();
        heading->AddComponent<Label>()->text = column == left ? "Da" : "Verso";
    }
    auto* view = panel->AddComponent<NavigatorView>();
    view->dropdown = dropdown;
    view->leftPanel = left;
    view->rightPanel = right;
    // Builds one link button: the button sits on the root and its label on a child.
    view->linkButton = {"Link", [](Element& root) {
                            root.AddComponent<Button>();
                            root.AddChild("Text")->AddComponent<Label>();
                        }};
    panel->AddComponent<Navigator>()->SetView(view);
    flow.Frames(1);
    // Composes the screen anew at each call, so it shows the controls as they are at that moment.
    auto controls = [&] {
        std::vector<std::string> lines;
        for (const auto& c : ComposeTextScreen(flow.engine, false).controls)
            lines.push_back(c.line);
        return lines;
    };
    // The dropdown prints its caption, then its options numbered from 1. Links are numbered
    // through both columns: 1 and 2 are on the left, 3 and 4 on the right.
    EXPECT_EQ(controls(),
              (std::vector<std::string>{"<1> (1: 1 | 2: 01 | 3: 2 | 4: 2-bis | 5: 10 | 6: 20)",
                                        "[1] 10", "[2] 01", "[3] 10", "[4] 2"}));
    EXPECT_EQ(left->ChildCount(), 3u);  // the heading and two links

    // A link button, then the list, each with the whole page change.
    right->Child(2)->GetComponent<Button>()->Click();
    // Child 0 is the heading and child 1 the link to 10, so child 2 was the link to 2.
    EXPECT_EQ(flow.Label(), "2");
    EXPECT_EQ(flow.Stat("Forza"), 6);
    // Select counts from 0: index 5 is 20, printed as option 6.
    dropdown->Select(5);
    EXPECT_EQ(flow.Label(), "20");
    flow.Frames(1);
    EXPECT_EQ(controls(),
              (std::vector<std::string>{"<20> (1: 1 | 2: 01 | 3: 2 | 4: 2-bis | 5: 10 | 6: 20)",
                                        "[1] 10", "[2] 2-bis", "[3] End"}));
    EXPECT_EQ(left->Child(0)->name, "Heading");
    right->Child(1)->GetComponent<Button>()->Click();  // "End"
    EXPECT_EQ(flow.Label(), "20");

    panel->GetComponent<Navigator>()->Close();
    flow.Frames(1);
    const auto roots = flow.engine.Roots();
    // Closing takes the root layer, not just the panel in it. The pointer is only compared here,
    // since its element may no longer exist.
    EXPECT_EQ(std::find(roots.begin(), roots.end(), layer), roots.end());
}
