/*
 * Measures elements from the leaves up, then sizes them from the root down, one axis at a time.
 * `Compute` fills `sizes` for the axis and `Apply` reads it, so an element has its final size
 * before it shares that out among its children. The x axis goes through both steps before y
 * begins, because the height of wrapped text and the rows of a flexible grid depend on the widths
 * just applied. Scroll content is placed last, once both axes are settled. `parts` holds component
 * pointers for a single pass, while `texts` lives across passes and is trimmed by `Sweep`.
 */
#include "engine/controls/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/controls/Image.h"
#include "engine/controls/LayoutGroup.h"
#include "engine/controls/ScrollArea.h"

namespace bivio {

namespace {

// Axis 0 is x and axis 1 is y throughout, so one body of code can serve both.
float Get(Vec2 v, int axis) {
    return axis ? v.y : v.x;
}
void Set(Vec2& v, int axis, float f) {
    (axis ? v.y : v.x) = f;
}
float GetScale(const Element& e, int axis) {
    return axis ? e.rect.localScale.y : e.rect.localScale.x;
}

// Bits, since one component type can be several kinds at once: a type that passes the casts for
// both LINEAR and VERTICAL has at least 4 + 8 = 12.
enum Kind : unsigned {
    GROUP = 1,
    GRID = 2,
    LINEAR = 4,
    VERTICAL = 8,
    LABEL = 16,
    IMAGE = 32,
    HINT = 64,
    FITTER = 128,
    SCROLL = 256
};

template <class T>
T* IfEnabled(T* c) {
    return c && c->IsEnabled() ? c : nullptr;
}

// Puts a child's edge `pos` units from its parent's left (x) or top (y) edge, anchored there,
// with `size` on that axis (its current size when negative).
void SetChildAlongAxis(Element& child, int axis, float pos, float size, float scale) {
    // Read before the anchors and `sizeDelta` are written, so that a negative `size` keeps what
    // the child measured on entry.
    float current = Get(child.Size(), axis);
    if (size < 0) size = current;
    RectTransform& r = child.rect;
    // With both anchors on one point the child does not stretch with its parent, and `sizeDelta`
    // is its size. The y axis points up, so the top edge is anchor 1.
    Set(r.anchorMin, axis, axis ? 1.0f : 0.0f);
    Set(r.anchorMax, axis, axis ? 1.0f : 0.0f);
    Set(r.sizeDelta, axis, size);
    // The anchored position is that of the pivot, not of the edge. With pos 10, size 100, pivot
    // 0.5 and scale 1, x is 10 + 50 = 60; on y the same numbers give -60, since distances down
    // from the top are negative.
    if (axis == 0)
        r.anchoredPosition.x = pos + size * r.pivot.x * scale;
    else
        r.anchoredPosition.y = -pos - size * (1 - r.pivot.y) * scale;
}

void SetOwnSize(Element& e, int axis, float size) {
    Vec2 s = e.Size();
    Set(s, axis, size);
    e.SetSize(s);
}

// The alignment's fraction along an axis measured from the left (x) or the top (y).
float AlignFromStart(Alignment a, int axis) {
    Vec2 f = AlignmentFractions(a);
    return axis ? 1 - f.y : f.x;
}

TextAlign HorizontalAlign(Alignment a) {
    float x = AlignmentFractions(a).x;
    // Thresholds rather than equality tests, so a fraction need not be exactly 0 or 1 to count as
    // an edge; 0.5 gives Center.
    return x < 0.25f ? TextAlign::Left : x > 0.75f ? TextAlign::Right : TextAlign::Center;
}

}  // namespace

RichColor ToRichColor(Color c) {
    // Clamped before the cast, as a byte would wrap: 1.2 would become 306 and end up as 50.
    // Rounding takes 0.5 to 128.
    auto b = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return RichRgba(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color FromRichColor(RichColor c) {
    // Red is in the top byte and alpha in the lowest: 0xFF8000FF gives 255, 128, 0, 255.
    return Color::FromRgba8(int(c >> 24), int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255));
}

TextStyle LabelStyle(const Label& label, float fontSize) {
    TextStyle s;
    s.size = fontSize;
    s.color = ToRichColor(label.color);
    return s;
}

// Looks the components up on the first question about an element and answers later ones from
// `parts`. References into an unordered_map survive insertions, so a caller may hold the result
// while nested calls add other elements; only the clearing in `Layout` ends it.
const UiLayout::Parts& UiLayout::PartsOf(const Element& e) {
    auto [it, fresh] = parts.try_emplace(&e);
    if (!fresh) return it->second;
    Parts& p = it->second;
    for (Component* c : e.Components()) {
        // Keyed by the component's dynamic type, so the casts run once per class and not once per
        // component. `kinds` is kept between passes because a class's bases do not change.
        auto kind = kinds.find(typeid(*c));
        if (kind == kinds.end()) {
            unsigned k = 0;
            if (dynamic_cast<LayoutGroup*>(c)) k |= GROUP;
            if (dynamic_cast<GridLayoutGroup*>(c)) k |= GRID;
            if (dynamic_cast<HorizontalOrVerticalLayoutGroup*>(c)) k |= LINEAR;
            if (dynamic_cast<VerticalLayoutGroup*>(c)) k |= VERTICAL;
            if (dynamic_cast<Label*>(c)) k |= LABEL;
            if (dynamic_cast<Image*>(c)) k |= IMAGE;
            if (dynamic_cast<LayoutElement*>(c)) k |= HINT;
            if (dynamic_cast<ContentSizeFitter*>(c)) k |= FITTER;
            if (dynamic_cast<ScrollArea*>(c)) k |= SCROLL;
            kind = kinds.emplace(typeid(*c), k).first;
        }
        unsigned k = kind->second;
        // The first of each kind, as GetComponent finds it.
        if ((k & GROUP) && !p.group) p.group = static_cast<LayoutGroup*>(c);
        if ((k & GRID) && !p.grid) p.grid = static_cast<GridLayoutGroup*>(c);
        if ((k & LINEAR) && !p.linear) {
            p.linear = static_cast<HorizontalOrVerticalLayoutGroup*>(c);
            p.vertical = k & VERTICAL;
        }
        if ((k & LABEL) && !p.label) p.label = static_cast<Label*>(c);
        if ((k & IMAGE) && !p.image) p.image = static_cast<Image*>(c);
        if ((k & HINT) && !p.hint) p.hint = static_cast<LayoutElement*>(c);
        if ((k & FITTER) && !p.fitter) p.fitter = static_cast<ContentSizeFitter*>(c);
        if ((k & SCROLL) && !p.scroll) p.scroll = static_cast<ScrollArea*>(c);
    }
    // The enabled test comes after the choice: when the first component of a kind is disabled the
    // slot is null, even if a later one of that kind is enabled.
    p.group = IfEnabled(p.group);
    p.grid = IfEnabled(p.grid);
    p.linear = IfEnabled(p.linear);
    p.label = IfEnabled(p.label);
    p.image = IfEnabled(p.image);
    p.hint = IfEnabled(p.hint);
    p.fitter = IfEnabled(p.fitter);
    p.scroll = IfEnabled(p.scroll);
    return p;
}

// Ignoring the layout only keeps a child out of its parent's group. `Compute` and `Apply` still
// visit it while it is active, so its own group or fitter goes on working.
bool UiLayout::TakesPart(const Element& child) {
    if (!child.ActiveSelf()) return false;
    auto* hint = PartsOf(child).hint;
    return !(hint && hint->ignoreLayout);
}

std::vector<Element*> UiLayout::LaidOutChildren(const Element& e) {
    std::vector<Element*> out;
    for (std::size_t i = 0; i < e.ChildCount(); ++i)
        if (Element* c = e.Child(i); TakesPart(*c)) out.push_back(c);
    return out;
}

void UiLayout::SetMeasure(const TextMeasure* m, std::uint32_t generation) {
    // Cached layouts were built with the old measure's widths, so a new measure or generation
    // drops them all, along with any reference `TextOf` has handed out.
    if (m != measure || generation != measureGeneration) texts.clear();
    measure = m;
    measureGeneration = generation;
}

// Returns a reference into the cache, which changes or ends when the entry is laid out again,
// swept or cleared. A width of 0 or less means no wrapping, and the height only matters for
// auto-sizing. The two entries per label keep the x and y measurements from evicting each other:
// instance 7 uses keys 14 and 15.
const TextLayout& UiLayout::TextOf(const Label& label, float width, float height) {
    static const TextLayout empty;
    if (!measure) return empty;
    bool wrap = label.wordWrap && width > 0;
    float box = wrap ? width : NO_WRAP;
    bool autoSize = label.autoSizeMax > 0 && height > 0;
    RichColor color = ToRichColor(label.color);
    // A label is measured unwrapped (its preferred width) and at its width: two entries.
    CachedText& c = texts[label.InstanceId() * 2 + (width > 0 ? 1 : 0)];
    // Set on hits as well as misses, or `Sweep` would drop text that is in use but unchanged.
    c.used = true;
    // The generation is stored plus one so that a new entry, which holds 0, does not pass for a
    // finished layout at generation 0. Height is compared only when auto-sizing, since otherwise
    // it does not affect the result.
    if (c.generation == measureGeneration + 1 && c.text == label.text &&
        c.fontSize == label.fontSize && c.width == box && c.wrap == wrap && c.color == color &&
        c.alignment == int(label.alignment) && (!autoSize || c.height == height))
        return c.layout;

    TextAlign align = HorizontalAlign(label.alignment);
    auto lay = [&](float size) {
        return LayoutText(ParseRichText(label.text, LabelStyle(label, size)), box, *measure, align);
    };
    if (autoSize) {
        // The largest size between the bounds at which the text fits the box.
        float lo = std::max(1.0f, label.autoSizeMin), hi = std::max(lo, label.autoSizeMax);
        // Wrapped text is already broken to the box, so only its height is tested. The 0.01
        // absorbs float rounding.
        auto fits = [&](const TextLayout& l) {
            return l.height <= height + 0.01f && (wrap || l.width <= width + 0.01f);
        };
        // The upper bound is tried first, which settles text that has room with one layout.
        // Otherwise the lower bound is the starting result, and it stays so even if it does not
        // fit either.
        TextLayout best = lay(hi);
        if (!fits(best)) {
            best = lay(lo);
            // Halves the range until it is 0.5 or less, with at most eight layouts. From 10 to 42
            // the range goes 32, 16, 8, 4, 2, 1, 0.5: six trials. `lo` and `best` move together,
            // so `best` is the last trial that fitted.
            for (int i = 0; i < 8 && hi - lo > 0.5f; ++i) {
                float mid = (lo + hi) / 2;
                TextLayout l = lay(mid);
                if (fits(l)) {
                    lo = mid;
                    best = std::move(l);
                } else {
                    hi = mid;
                }
            }
        }
        c.layout = std::move(best);
    } else {
        c.layout = lay(label.fontSize);
    }
    c.text = label.text;
    c.fontSize = label.fontSize;
    c.width = box;
    c.height = height;
    c.wrap = wrap;
    c.color = color;
    c.alignment = int(label.alignment);
    c.generation = measureGeneration + 1;
    return c.layout;
}

// Clears the mark on the entries it keeps, so each has to be asked for again before the next sweep
// to survive that one.
void UiLayout::Sweep() {
    for (auto it = texts.begin(); it != texts.end();) {
        if (!it->second.used) {
            it = texts.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

void UiLayout::Run(Engine& engine) {
    for (Element* root : engine.Roots())
        if (root->ActiveSelf()) Layout(*root);
}

void UiLayout::Layout(Element& root) {
    // Components may come and go between frames: found anew each pass.
    parts.clear();
    Axis(root, 0);
    Axis(root, 1);
    PlaceScrollContent(root);
    // Cleared again so that no component pointers are held between passes, when components may be
    // destroyed.
    parts.clear();
}

// `sizes` holds one axis at a time, so `Compute` and `Apply` must run as a pair before the other
// axis starts.
void UiLayout::Axis(Element& root, int axis) {
    sizes.clear();
    Compute(root, axis);
    Apply(root, axis);
}

// Children come before their parent because `GroupSizes` reads their entries in `sizes`. Inactive
// children get no entry.
void UiLayout::Compute(Element& e, int axis) {
    for (std::size_t i = 0; i < e.ChildCount(); ++i)
        if (Element* c = e.Child(i); c->ActiveSelf()) Compute(*c, axis);
    sizes[&e] = OwnSizes(e, axis);
}

// Works out an element's size from its group if it has one, else from its label and picture,
// whichever is larger. A LayoutElement then overrides single values, and the preferred size is
// raised to the minimum last, so min 50 with preferred 30 gives 50.
UiLayout::Sizes UiLayout::OwnSizes(Element& e, int axis) {
    Sizes s;
    const Parts& p = PartsOf(e);
    if (p.group) {
        s = GroupSizes(e, axis);
    } else {
        if (auto* label = p.label; label && measure) {
            // Text is as wide as its longest line, and as tall as it is at its width.
            float pref =
                axis == 0 ? TextOf(*label, 0).width : TextOf(*label, e.Size().x, e.Size().y).height;
            s.preferred = std::max(s.preferred, pref);
        }
        if (auto* image = p.image; image && image->picture)
            s.preferred = std::max(s.preferred, Get(image->picture->NativeSize(), axis));
    }
    if (auto* hint = p.hint) {
        float min = axis ? hint->minHeight : hint->minWidth;
        float pref = axis ? hint->preferredHeight : hint->preferredWidth;
        float flex = axis ? hint->flexibleHeight : hint->flexibleWidth;
        // A negative value means not set. Zero is a real value: a preferred width of 0 replaces
        // the width of the text.
        if (min >= 0) s.min = min;
        if (pref >= 0) s.preferred = pref;
        if (flex >= 0) s.flexible = flex;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

// A child whose size the group does not control reports its current size as both minimum and
// preferred, so shrinking the group cannot change its share. Forced expansion raises the flexible
// weight to at least 1.
UiLayout::Sizes UiLayout::ChildSizes(Element& child, int axis, bool controlSize,
                                     bool forceExpand) const {
    Sizes s;
    if (controlSize) {
        auto it = sizes.find(&child);
        if (it != sizes.end()) s = it->second;
    } else {
        s.min = s.preferred = Get(child.Size(), axis);
    }
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Expects the children's entries for this axis to be in `sizes`. An enabled group that is neither
// a grid nor linear asks for nothing.
UiLayout::Sizes UiLayout::GroupSizes(Element& e, int axis) {
    auto children = LaidOutChildren(e);
    const Parts& own = PartsOf(e);
    if (auto* grid = own.grid) {
        const Padding& p = grid->padding;
        float pad = axis ? p.top + p.bottom : p.left + p.right;
        int n = int(children.size());
        float cell = Get(grid->cellSize, axis), gap = Get(grid->spacing, axis);
        // There is one gap fewer than cells: 3 cells of 100 with gaps of 10 span 320.
        auto span = [&](int count) { return count <= 0 ? 0 : count * cell + (count - 1) * gap; };
        int cols = 1, rows = 1;
        using C = GridLayoutGroup::Constraint;
        if (axis == 0) {
            if (grid->constraint == C::FixedColumnCount) {
                cols = std::max(1, grid->constraintCount);
                return {pad + span(cols), pad + span(cols), 0};
            }
            if (grid->constraint == C::FixedRowCount) {
                rows = std::max(1, grid->constraintCount);
                // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
                cols = (n + rows - 1) / rows;
                return {pad + span(cols), pad + span(cols), 0};
            }
            // A flexible grid can shrink to one column and prefers a roughly square block: 7
            // children ask for 3 columns, as the root of 7 is about 2.65.
            return {pad + span(1), pad + span(int(std::ceil(std::sqrt(double(n))))), 0};
        }
        // The width is final by now, so a flexible grid can count the columns that fit. One gap is
        // added because the last column has none after it: 320 wide with cells of 100 and gaps of
        // 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down to 2.
        float width = e.Size().x - (p.left + p.right);
        if (grid->constraint == C::FixedColumnCount)
            cols = std::max(1, grid->constraintCount);
        else if (grid->constraint == C::FixedRowCount)
            cols =
                (n + std::max(1, grid->constraintCount) - 1) / std::max(1, grid->constraintCount);
        else
            cols = std::max(1, int(std::floor((width + grid->spacing.x + 0.001f) /
                                              (grid->cellSize.x + grid->spacing.x))));
        rows = (n + cols - 1) / std::max(1, cols);
        return {pad + span(rows), pad + span(rows), 0};
    }
    auto* group = own.linear;
    if (!group) return {};
    bool vertical = own.vertical;
    // True for x in a horizontal group and for y in a vertical one. Children add up along the main
    // axis, while across it the largest one decides.
    bool alongMain = (axis == 1) == vertical;
    const Padding& p = group->padding;
    float pad = axis ? p.top + p.bottom : p.left + p.right;
    bool control = axis ? group->childControlHeight : group->childControlWidth;
    bool expand = axis ? group->childForceExpandHeight : group->childForceExpandWidth;
    bool useScale = axis ? group->childScaleHeight : group->childScaleWidth;
    Sizes total{pad, pad, 0};
    for (Element* c : children) {
        Sizes s = ChildSizes(*c, axis, control, expand);
        float k = useScale ? GetScale(*c, axis) : 1;
        if (alongMain) {
            // Spacing is added after every child and the surplus one is taken off below the loop:
            // padding 20 and three children of 50 with spacing 10 give 20 + 180 - 10 = 190.
            total.min += s.min * k + group->spacing;
            total.preferred += s.preferred * k + group->spacing;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min * k + pad);
            total.preferred = std::max(total.preferred, s.preferred * k + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    if (alongMain && !children.empty()) {
        total.min -= group->spacing;
        total.preferred -= group->spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void UiLayout::Apply(Element& e, int axis) {
    const Parts& p = PartsOf(e);
    // The fitter comes first, as the group below divides up the element's size and must see the
    // fitted one.
    if (auto* fitter = p.fitter) {
        auto mode = axis ? fitter->verticalFit : fitter->horizontalFit;
        if (mode != ContentSizeFitter::FitMode::Unconstrained) {
            const Sizes& s = sizes[&e];
            SetOwnSize(e, axis, mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred);
        }
    }
    if (p.grid) {
        // `ApplyGrid` places both axes in one go and needs the final height to align its block, so
        // it waits for the y pass.
        if (axis == 1) ApplyGrid(e);
    } else if (p.linear) {
        ApplyLinear(e, axis);
    }
    // Visited after the group has sized them, so that each child divides its new size and not its
    // old one.
    for (std::size_t i = 0; i < e.ChildCount(); ++i)
        if (Element* c = e.Child(i); c->ActiveSelf()) Apply(*c, axis);
}

// Gives each child a slot on this axis. Across the main axis every child is placed on its own;
// along it they share the space one after another.
void UiLayout::ApplyLinear(Element& e, int axis) {
    const Parts& own = PartsOf(e);
    auto* group = own.linear;
    bool vertical = own.vertical;
    bool alongMain = (axis == 1) == vertical;
    const Padding& p = group->padding;
    float start = axis ? p.top : p.left;
    float pad = axis ? p.top + p.bottom : p.left + p.right;
    bool control = axis ? group->childControlHeight : group->childControlWidth;
    bool expand = axis ? group->childForceExpandHeight : group->childForceExpandWidth;
    bool useScale = axis ? group->childScaleHeight : group->childScaleWidth;
    float align = AlignFromStart(group->childAlignment, axis);
    float size = Get(e.Size(), axis);
    float inner = size - pad;
    auto children = LaidOutChildren(e);
    if (group->reverseArrangement) std::reverse(children.begin(), children.end());

    if (!alongMain) {
        for (Element* c : children) {
            Sizes s = ChildSizes(*c, axis, control, expand);
            float k = useScale ? GetScale(*c, axis) : 1;
            // A flexible child fills the space inside the padding, another takes its preferred
            // size up to that space, and neither goes below its minimum, even if it then
            // overflows. With 200 inside, a preferred 120 stays 120.
            float wanted =
                control ? std::max(s.min, std::min(inner, s.flexible > 0 ? size : s.preferred))
                        : Get(c->Size(), axis);
            // Splits the free space by the alignment: 200 inside and a child of 120 at 0.5 start
            // 40 in. A child too large gets a negative offset and sticks out on both sides when
            // centered.
            float pos = start + (inner - wanted * k) * align;
            SetChildAlongAxis(*c, axis, pos, control ? wanted : -1, k);
        }
        return;
    }

    // Group totals include the padding, so they are compared with the full `size` and not with
    // `inner`.
    const Sizes total = sizes[&e];
    float pos = start;
    float lerp = 0, perFlex = 0;
    // Short of the preferred total, all children move from minimum towards preferred by the same
    // fraction: totals of 100 and 300 in a size of 200 give 0.5, and a child of 20 to 80 gets 50.
    // Below the minimum total the fraction stays 0 and the children overflow. With room to spare,
    // 400 against a preferred 300 and a flexible total of 2 adds 50 per unit of weight.
    if (size < total.preferred) {
        if (total.preferred > total.min)
            lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    } else {
        lerp = 1;
        if (total.flexible > 0)
            perFlex = (size - total.preferred) / total.flexible;
        else
            pos += (size - total.preferred) * align;  // what is left goes by the alignment
    }
    for (Element* c : children) {
        Sizes s = ChildSizes(*c, axis, control, expand);
        float k = useScale ? GetScale(*c, axis) : 1;
        float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlex;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize, k);
        } else {
            // The child keeps its size and is aligned within its slot: 60 in a slot of 100 at 0.5
            // moves 20 along.
            float own = Get(c->Size(), axis);
            SetChildAlongAxis(*c, axis, pos + (childSize - own) * k * align, -1, k);
        }
        // Steps over the slot, not the child's own size, so forced expansion spreads out children
        // that are not resized too.
        pos += childSize * k + group->spacing;
    }
}

void UiLayout::ApplyGrid(Element& e) {
    auto* grid = PartsOf(e).grid;
    auto children = LaidOutChildren(e);
    int n = int(children.size());
    if (n == 0) return;
    const Padding& p = grid->padding;
    Vec2 size = e.Size();
    Vec2 cell = grid->cellSize, gap = grid->spacing;
    using C = GridLayoutGroup::Constraint;
    int cols = 1, rows = 1;
    if (grid->constraint == C::FixedColumnCount) {
        cols = std::max(1, grid->constraintCount);
        rows = (n + cols - 1) / cols;
    } else if (grid->constraint == C::FixedRowCount) {
        rows = std::max(1, grid->constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        cols = std::max(
            1, int(std::floor((size.x - p.left - p.right + gap.x + 0.001f) / (cell.x + gap.x))));
        rows = (n + cols - 1) / cols;
    }
    bool byRow = grid->startAxis == GridLayoutGroup::Axis::Horizontal;
    // The cells actually used along each axis, for aligning the block in the rectangle.
    int usedCols = byRow ? std::min(cols, n) : (n + rows - 1) / rows;
    // A short run uses fewer cells than the grid allows: 3 children filling rows of 5 columns use
    // 3 columns and 1 row, and are aligned as a block 3 wide.
    int usedRows = byRow ? (n + cols - 1) / cols : std::min(rows, n);
    if (!byRow) cols = usedCols;
    float blockW = usedCols * cell.x + (usedCols - 1) * gap.x;
    float blockH = usedRows * cell.y + (usedRows - 1) * gap.y;
    float x0 =
        p.left + (size.x - p.left - p.right - blockW) * AlignFromStart(grid->childAlignment, 0);
    float y0 =
        p.top + (size.y - p.top - p.bottom - blockH) * AlignFromStart(grid->childAlignment, 1);
    bool right = grid->startCorner == GridLayoutGroup::Corner::UpperRight ||
                 grid->startCorner == GridLayoutGroup::Corner::LowerRight;
    bool bottom = grid->startCorner == GridLayoutGroup::Corner::LowerLeft ||
                  grid->startCorner == GridLayoutGroup::Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // Cells are numbered from the upper left and then mirrored within the used block for other
        // corners. By row with 3 columns, child 3 is at column 0, row 1; starting from the right
        // it moves to column 2.
        int col = byRow ? i % cols : i / usedRows;
        int row = byRow ? i / cols : i % usedRows;
        if (right) col = usedCols - 1 - col;
        if (bottom) row = usedRows - 1 - row;
        SetChildAlongAxis(*children[i], 0, x0 + col * (cell.x + gap.x), cell.x, 1);
        SetChildAlongAxis(*children[i], 1, y0 + row * (cell.y + gap.y), cell.y, 1);
    }
}

// Runs after both axes so that positions come from final sizes. An outer scroll area is placed
// before the ones nested in it.
void UiLayout::PlaceScrollContent(Element& e) {
    if (auto* scroll = PartsOf(e).scroll) scroll->ApplyPosition();
    for (std::size_t i = 0; i < e.ChildCount(); ++i)
        if (Element* c = e.Child(i); c->ActiveSelf()) PlaceScrollContent(*c);
}

}  // namespace bivio
