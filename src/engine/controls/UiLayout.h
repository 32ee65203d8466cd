// The layout pass over the element tree, run by the windowed renderer before drawing: layout
// groups place and size their children, content-size fitters size their element to what it
// holds (a label's text, a picture, a group's children), and scroll areas place their content.
// Widths are settled over the whole tree first, then heights, so a label's height follows
// the width it was given. The text of labels is laid out here once and kept until it changes.
#pragma once

#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/Element.h"
#include "engine/controls/Label.h"
#include "engine/controls/TextLayout.h"

namespace bivio {

class Engine;
class Image;
class LayoutGroup;
class GridLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class ScrollArea;

// A label's markup in the label's own style.
TextStyle LabelStyle(const Label& label, float fontSize);
RichColor ToRichColor(Color c);
Color FromRichColor(RichColor c);

class UiLayout {
  public:
    // Without a measure labels have no size of their own (the text player's case).
    explicit UiLayout(const TextMeasure* measure = nullptr) : measure(measure) {}

    void SetMeasure(const TextMeasure* m, std::uint32_t generation);

    // Lays out every root of the engine.
    void Run(Engine& engine);
    // Lays out one subtree (its root keeps its own rectangle).
    void Layout(Element& root);

    // The label's text laid out for a box of `width`, with auto-sizing applied when the
    // label asks for it and `height` is known (> 0). Kept until text, size or width change.
    const TextLayout& TextOf(const Label& label, float width, float height = 0);

    // Entries of labels not asked for since the last sweep are dropped.
    void Sweep();

    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };

  private:
    // The components of an element the layout reads, each the first of its kind and only
    // when enabled: found once per pass rather than by a search of the components for each
    // question, which on a page of many buttons was most of the frame.
    struct Parts {
        LayoutGroup* group = nullptr;
        GridLayoutGroup* grid = nullptr;
        HorizontalOrVerticalLayoutGroup* linear = nullptr;
        bool vertical = false;
        Label* label = nullptr;
        Image* image = nullptr;
        LayoutElement* hint = nullptr;
        ContentSizeFitter* fitter = nullptr;
        ScrollArea* scroll = nullptr;
    };
    const Parts& PartsOf(const Element& e);
    bool TakesPart(const Element& child);
    std::vector<Element*> LaidOutChildren(const Element& e);

    void Axis(Element& root, int axis);
    void Compute(Element& e, int axis);
    Sizes OwnSizes(Element& e, int axis);
    Sizes GroupSizes(Element& e, int axis);
    Sizes ChildSizes(Element& child, int axis, bool controlSize, bool forceExpand) const;
    void Apply(Element& e, int axis);
    void ApplyLinear(Element& e, int axis);
    void ApplyGrid(Element& e);
    void PlaceScrollContent(Element& e);

    struct CachedText {
        std::string text;
        float fontSize = 0;
        float width = 0;
        float height = 0;
        RichColor color = 0;
        int alignment = 0;
        bool wrap = true;
        std::uint32_t generation = 0;
        bool used = true;
        TextLayout layout;
    };

    const TextMeasure* measure;
    std::uint32_t measureGeneration = 0;
    std::unordered_map<const Element*, Sizes> sizes;
    std::unordered_map<const Element*, Parts> parts;
    // What each component type is to the layout (a bit per kind of Parts), worked out once.
    std::unordered_map<std::type_index, unsigned> kinds;
    std::unordered_map<std::uint64_t, CachedText> texts;
};

}  // namespace bivio
