#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "engine/controls/LayoutGroup.h"
#include "engine/controls/ScrollArea.h"
#include "engine/controls/UiLayout.h"

using namespace bivio;

namespace {

// Characters 0.5 x the size wide; lines exactly the size tall.
class HalfMeasure : public TextMeasure {
  public:
    float Width(std::string_view text, const TextStyle& style) const override {
        // This counts bytes, so the texts in these tests must stay within ASCII for the widths to
        // be right.
        return float(text.size()) * style.size * 0.5f;
    }
    FontMetrics Metrics(const TextStyle& style) const override {
        return {style.size * 0.8f, style.size * 0.2f, style.size};
    }
};

// A root filling a 1000 x 1000 screen.
struct Screen {
    Engine engine;
    // Declared before the layout, which keeps a pointer to it, so that it is built first and
    // destroyed last.
    HalfMeasure measure;
    UiLayout layout{&measure};
    Element* root;
    Screen() {
        engine.screenSize = {1000, 1000};
        root = engine.CreateRoot("root");
        root->rect.Stretch();
    }
    // The rectangle as x, y of the top-left corner from the screen's top-left, width, height.
    static RectF TopDown(const Element& e, float screenHeight = 1000) {
        RectF w = e.WorldRect();
        // World rectangles have y growing upwards from the bottom edge. A box 100 tall with its
        // lower edge at 870 has its top at 1000 - 970 = 30.
        return {w.x, screenHeight - (w.y + w.height), w.width, w.height};
    }
};

Element* Sized(Element& parent, const char* name, float w, float h) {
    Element* e = parent.AddChild(name);
    // sizeDelta is the size itself only while the anchors coincide; with stretched anchors it is
    // added to the stretched size.
    e->rect.sizeDelta = {w, h};
    return e;
}

}  // namespace

TEST(UiLayout, VerticalGroupStacksChildrenWithPaddingSpacingAndExpansion) {
    Screen s;
    auto* group = s.root->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    // Without this the spare height would be shared out among the children, and a would not stay
    // at 100.
    group->childForceExpandHeight = false;
    Element* a = Sized(*s.root, "a", 0, 0);
    a->AddComponent<LayoutElement>()->preferredHeight = 100;
    Element* b = Sized(*s.root, "b", 0, 0);
    auto* hb = b->AddComponent<LayoutElement>();
    hb->preferredHeight = 50;
    hb->flexibleHeight = 1;  // takes what is left
    Element* hidden = Sized(*s.root, "hidden", 0, 0);
    // An inactive child must take neither room nor spacing; counting it would cost b another 5.
    hidden->SetActive(false);
    s.layout.Run(s.engine);

    // The padding reads left, right, top, bottom: x is 10, the width 1000 - 10 - 20 = 970, and the
    // top 30.
    EXPECT_EQ(Screen::TopDown(*a), (RectF{10, 30, 970, 100}));
    // 1000 - 30 - 40 padding - 100 - 5 spacing = 825 for b.
    EXPECT_EQ(Screen::TopDown(*b), (RectF{10, 135, 970, 825}));
}

TEST(UiLayout, HorizontalGroupAlignsFixedChildrenAndShrinksTowardsMinimum) {
    Screen s;
    auto* group = s.root->AddComponent<HorizontalLayoutGroup>();
    // With control off, the group only places its children and leaves the sizes they were given.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = Alignment::Center;
    group->spacing = 100;
    Element* a = Sized(*s.root, "a", 200, 100);
    Element* b = Sized(*s.root, "b", 300, 50);
    s.layout.Run(s.engine);
    // 600 wide together, centred in 1000: from 200.
    EXPECT_EQ(Screen::TopDown(*a), (RectF{200, 450, 200, 100}));
    // b follows a and the gap, 200 + 200 + 100 = 500, and is centred on its own height, (1000 -
    // 50) / 2 = 475.
    EXPECT_EQ(Screen::TopDown(*b), (RectF{500, 475, 300, 50}));

    // A second screen keeps the default control of sizes, so here the widths come from the hints
    // and not from sizeDelta.
    Screen t;
    auto* row = t.root->AddComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    for (const char* n : {"x", "y"}) {
        auto* hint = Sized(*t.root, n, 0, 0)->AddComponent<LayoutElement>();
        hint->minWidth = 200;
        hint->preferredWidth = 800;
    }
    t.layout.Run(t.engine);
    // 1000 lies halfway between the minimum (400) and the preferred (1600) total: 500 each.
    EXPECT_FLOAT_EQ(t.root->Child(0)->Size().x, 500);
    EXPECT_FLOAT_EQ(Screen::TopDown(*t.root->Child(1)).x, 500);
}

TEST(UiLayout, ContentSizedTextGrowsWithItsWrappedLinesAndScrolls) {
    Screen s;
    Element* view = Sized(*s.root, "viewport", 400, 300);
    auto* scroll = view->AddComponent<ScrollArea>();
    Element* content = view->AddChild("content");
    // Anchored across the viewport's top edge with the pivot at the top, the content takes the
    // viewport's 400 width and grows downwards as its height changes.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, 0};
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Element* text = content->AddChild("text");
    auto* label = text->AddComponent<Label>();
    label->fontSize = 20;  // 10 wide a character: 40 to a 400-wide line
    label->text = std::string(100, 'a') + " " + std::string(30, 'b') + "\n\nend";
    Element* picture = content->AddChild("picture");
    auto* image = picture->AddComponent<Image>();
    auto texture = std::make_shared<Texture>();
    texture->width = 200;
    texture->height = 50;
    image->picture = Picture::FromTexture(texture);  // as tall as its 50 pixels
    scroll->content = content;
    scroll->viewport = view;
    s.layout.Run(s.engine);

    // 100 a's broken into 40 + 40 + 20, then the b's, an empty line and "end": 6 lines.
    EXPECT_FLOAT_EQ(text->Size().y, 120);
    EXPECT_FLOAT_EQ(picture->Size().y, 50);
    // The column's preferred height, 120 of text and 50 of picture, becomes the content's own
    // height through the fitter.
    EXPECT_FLOAT_EQ(content->Size().y, 170);
    EXPECT_FLOAT_EQ(content->Size().x, 400);
    // Fits: no overflow; a longer text overflows and the top stays in view at position 1.
    EXPECT_EQ(scroll->Overflow().y, 0);
    // The c's join "end" into one word of 1203 characters, which fills 30 lines and puts 3 on
    // another: 31 lines where there was 1, so 30 more of 20 each.
    label->text += std::string(40 * 30, 'c');
    // Only the text field was changed, so the second run has to notice the new text itself;
    // reusing the earlier lines would leave the height at 170.
    s.layout.Run(s.engine);
    EXPECT_FLOAT_EQ(content->Size().y, 170 + 30 * 20);
    EXPECT_FLOAT_EQ(Screen::TopDown(*content).y, Screen::TopDown(*view).y);
    // Position 0 is the bottom end: the content's lower edge meets the viewport's, 300 below its
    // top.
    scroll->SetVerticalNormalizedPosition(0);
    s.layout.Run(s.engine);
    EXPECT_NEAR(Screen::TopDown(*content).y + content->Size().y, Screen::TopDown(*view).y + 300,
                1e-3);
}

TEST(UiLayout, GridFillsRowsOfCells) {
    Screen s;
    Element* box = Sized(*s.root, "box", 330, 500);
    box->rect.anchorMin = box->rect.anchorMax = {0, 1};
    // Anchors and pivot in the top left corner put the box's origin at 0, 0, so the cell positions
    // below need no offset.
    box->rect.pivot = {0, 1};
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    for (int i = 0; i < 5; ++i) box->AddChild("cell" + std::to_string(i));
    s.layout.Run(s.engine);
    // Three cells fit in 330: rows of 3 and 2.
    EXPECT_EQ(Screen::TopDown(*box->Child(2)), (RectF{220, 0, 100, 50}));
    // The fifth cell is second in the second row: one step of 110 across and one of 50 + 20 down.
    EXPECT_EQ(Screen::TopDown(*box->Child(4)), (RectF{110, 70, 100, 50}));
}

TEST(UiLayout, AutoSizedLabelShrinksToFitItsBox) {
    Screen s;
    Element* e = Sized(*s.root, "title", 200, 40);
    auto* label = e->AddComponent<Label>();
    label->text = "abcdefghij";  // 10 characters
    // Kept on one line, the text is bounded by the box's width and height together; wrapping could
    // let a larger size fit the width.
    label->wordWrap = false;
    label->autoSizeMin = 10;
    label->autoSizeMax = 80;
    const TextLayout& fitted = s.layout.TextOf(*label, 200, 40);
    // 200 wide and 40 tall allow at most size 40 (10 x 20 = 200 wide, 40 tall).
    EXPECT_NEAR(fitted.lines.at(0).height, 40, 0.6);
    // The size may fall slightly short of 40 but hardly exceed it: at 5 wide per point, 200.01
    // allows only 0.002 more.
    EXPECT_LE(fitted.width, 200.01f);
}
