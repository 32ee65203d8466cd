/*
 * Walks the element tree once per call and turns it into ImGui draw commands, collecting on the
 * way what input handling reads: hit rectangles, link areas, drop-down rows, number-key groups and
 * the field asking for the keyboard. Draw resets this state, sorts the roots and starts Walk,
 * which visits parents before children and hands down the multiplied alpha and the narrowing clip.
 * On its way Walk marks graphics to hide and scroll viewports for elements it reaches later. Focus
 * rings and the open list wait until the tree is done, so they lie on top. Measuring and drawing
 * round font sizes alike, so laid-out widths fit the glyphs.
 */
#include "front/window/TreeDrawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/ControlLook.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/Image.h"
#include "engine/controls/InputField.h"
#include "engine/controls/Label.h"
#include "engine/controls/NumberKeys.h"
#include "engine/controls/Polygons.h"
#include "engine/controls/ScrollArea.h"
#include "engine/controls/Toggle.h"
#include "engine/controls/UiLayout.h"
#include "front/window/FontLibrary.h"

namespace bivio {

namespace {

// A missing component and a disabled one both give null, so callers test a single pointer. Whether
// the element itself is active is checked apart, at the top of Walk.
template <class T>
T* Enabled(const Element& e) {
    T* c = e.GetComponent<T>();
    return c && c->IsEnabled() ? c : nullptr;
}

ImU32 ToImColor(float r, float g, float b, float a) {
    // Clamping comes first because IM_COL32 only shifts the channels into place: a value above 255
    // would spill into its neighbour. For example 0.5 becomes 127.5 and rounds to 128.
    auto c = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(c(r), c(g), c(b), c(a));
}

// RichColor keeps red in the top byte and alpha in the lowest, and IM_COL32 repacks them in
// ImGui's own order. 0xFF000080 at alpha 0.5 gives red with an alpha of 64.
ImU32 RichToIm(RichColor c, float alpha) {
    return IM_COL32(c >> 24, (c >> 16) & 255, (c >> 8) & 255,
                    int(std::lround((c & 255) * std::clamp(alpha, 0.0f, 1.0f))));
}

// Rectangles are left, top, right, bottom in x, y, z, w. Disjoint inputs give an inverted result
// (0..10 and 20..30 give left 20, right 10), so test it with Empty before use.
ImVec4 Intersect(const ImVec4& a, const ImVec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Zero width or height counts as empty too, so rectangles that merely touch do not overlap.
bool Empty(const ImVec4& r) {
    return r.z <= r.x || r.w <= r.y;
}

using ControlLook::DISABLED_ALPHA;
using ControlLook::DISABLED_TINT;
using ControlLook::HOVER_TINT;
using ControlLook::PRESSED_TINT;

// The open list of a drop-down.
constexpr ImU32 LIST_BACKGROUND = IM_COL32(255, 255, 255, 255);
constexpr ImU32 LIST_BORDER = IM_COL32(120, 120, 120, 255);
constexpr ImU32 LIST_HOVER = IM_COL32(200, 220, 245, 255);
constexpr ImU32 LIST_CHOSEN = IM_COL32(230, 230, 230, 255);

// The keyboard's focus: an amber ring that shows on paper, on blue and on the dark bands.
constexpr ImU32 FOCUS_RING = IM_COL32(232, 150, 20, 255);
constexpr float FOCUS_RING_WIDTH = 3;

}  // namespace

float ImGuiTextMeasure::Width(std::string_view text, const TextStyle& style) const {
    // Measured at the size it is drawn at.
    float px = FontLibrary::BakedSize(style.size * pixelsPerUnit);
    // The width is taken in pixels and divided back into tree units, so the size rounding is
    // already in the result. FLT_MAX and 0 switch off the width limit and the wrapping.
    ImFont* font = fonts.Get(style.bold, style.italic, px);
    // Without a font each byte counts as half the size: "abcd" at size 20 measures 40 units.
    if (!font) return float(text.size()) * style.size * 0.5f;
    return font->CalcTextSizeA(px, FLT_MAX, 0, text.data(), text.data() + text.size()).x /
           pixelsPerUnit;
}

FontMetrics ImGuiTextMeasure::Metrics(const TextStyle& style) const {
    float px = FontLibrary::BakedSize(style.size * pixelsPerUnit);
    ImFont* font = fonts.Get(style.bold, style.italic, px);
    // The fixed proportions also keep the divisions below away from a zero font size or scale.
    if (!font || font->FontSize <= 0 || pixelsPerUnit <= 0)
        return {style.size * 0.8f, style.size * 0.2f, style.size * 1.2f};
    // Turns the font's own units into tree units: a font of size 24 drawn at 24 pixels with 2
    // pixels per unit gives k = 0.5, so an ascent of 18 becomes 9.
    float k = px / font->FontSize / pixelsPerUnit;
    // ImGui stores the descent as a negative number; here it is a positive distance below the
    // baseline.
    float ascent = font->Ascent * k, descent = -font->Descent * k;
    return {ascent, descent, ascent + descent};
}

// A sprite is as tall as the text's ascent plus descent and keeps its picture's proportions: 32x16
// on a height of 20 gives 40 wide. An unknown sprite takes a square, so the line still has a place
// for it.
SpriteBox ImGuiTextMeasure::SpriteSize(std::string_view name, const TextStyle& style) const {
    FontMetrics m = Metrics(style);
    float h = m.ascent + m.descent;
    PictureRef p = sprites ? sprites(name) : nullptr;
    float aspect = p && p->rect.height > 0 ? p->rect.width / p->rect.height : 1.0f;
    return {h * aspect, h};
}

// At 2 pixels per unit 10.3 becomes 20.6 pixels, rounds to 21 and returns as 10.5. A scale of zero
// leaves the value alone.
float TreeDrawer::Snap(float v) const {
    return pixelScale > 0 ? std::round(v * pixelScale) / pixelScale : v;
}

ImVec4 TreeDrawer::WindowRect(const Element& e) const {
    RectF w = e.WorldRect();
    // The tree's y points up, so the top left corner in the window comes from y plus height. With
    // a screen 100 units tall at scale 2, y 10 and height 20 give a top of 140 and a bottom of
    // 180.
    ImVec2 a = transform.ToWindow({w.x, w.y + w.height});
    ImVec2 b = transform.ToWindow({w.x + w.width, w.y});
    return {a.x, a.y, b.x, b.y};
}

ImTextureID TreeDrawer::TextureOf(const Picture& p) const {
    return textures && p.texture ? textures->TextureFor(p.texture) : ImTextureID{};
}

// The hovered, pressed, focused and keyFocus pointers and the time are read during this call, so
// the caller sets them first. The collected lists stay as they are until the next Draw clears
// them.
void TreeDrawer::Draw(Engine& engine, ImDrawList& l, const TreeTransform& t, float px) {
    list = &l;
    transform = t;
    pixelScale = px;
    targets.clear();
    links.clear();
    openList = {};
    viewports.clear();
    hidden.clear();
    deferred = nullptr;
    numbered.clear();
    asking = nullptr;
    rings.clear();
    linesDrawn = 0;
    std::vector<Element*> roots = engine.Roots();
    // The stable sort keeps tree order among roots of equal order; a root without a Canvas counts
    // as 0.
    std::stable_sort(roots.begin(), roots.end(), [](Element* a, Element* b) {
        auto order = [](Element* e) {
            auto* c = e->GetComponent<Canvas>();
            return c ? c->sortingOrder : 0;
        };
        return order(a) < order(b);
    });
    ImVec4 screen{t.left, 0, t.left + engine.screenSize.x * t.scale, engine.screenSize.y * t.scale};
    for (Element* root : roots) Walk(*root, 1, screen);
    for (const auto& [r, clip] : rings) {
        // The clip is widened by the ring's width, or a control flush with its viewport's edge
        // would lose that side of the ring.
        list->PushClipRect({clip.x - FOCUS_RING_WIDTH, clip.y - FOCUS_RING_WIDTH},
                           {clip.z + FOCUS_RING_WIDTH, clip.w + FOCUS_RING_WIDTH}, true);
        // A stroke is centred on its path, so moving it out by half its width puts the ring's
        // inner edge on the control's edge.
        float d = FOCUS_RING_WIDTH / 2;
        list->AddRect({r.x - d, r.y - d}, {r.z + d, r.w + d}, FOCUS_RING, 0, 0, FOCUS_RING_WIDTH);
        list->PopClipRect();
    }
    // There is one slot, so with several drop-downs expanded the one walked last is drawn. It must
    // run before `list` is cleared.
    if (deferred) deferred();
    list = nullptr;
}

// The order inside matters: marks for hiding and clipping first, then the element's own graphics,
// its hit target, and last its children, which therefore cover it. An inactive element returns
// before its drawnRect is touched.
void TreeDrawer::Walk(Element& e, float parentAlpha, const ImVec4& clip) {
    if (!e.ActiveSelf()) return;
    float alpha = parentAlpha;
    // Alphas multiply down the tree, but ignoreParentGroups starts again from 1: a group at 0.8
    // under a parent at 0.5 gives 0.8 instead of 0.4.
    if (auto* g = Enabled<CanvasGroup>(e)) alpha = (g->ignoreParentGroups ? 1 : alpha) * g->Alpha();
    ImVec4 r = WindowRect(e);
    e.drawnRect = {r.x, r.y, r.z - r.x, r.w - r.y};
    // A fully transparent element ends its branch here: no graphics, no hit targets and no visit
    // to its children, though its own drawnRect is up to date.
    if (alpha <= 0) return;

    if (auto* t = Enabled<Toggle>(e); t && !t->IsOn())
        if (auto* mark = t->checkmark.Get()) hidden.insert(mark);
    if (auto* f = Enabled<InputField>(e)) {
        // The placeholder shows while the field is empty, the text otherwise.
        if (auto* p = f->placeholder.Get(); p && !f->ShowsPlaceholder()) hidden.insert(p);
        // The focused field keeps its text component even while empty, because DrawLabel draws the
        // caret along with it.
        if (auto* tc = f->textComponent.Get(); tc && f->ShowsPlaceholder() && f != focused)
            hidden.insert(tc);
    }
    // A scroll area without a viewport clips at its own rectangle. The mark is looked up further
    // down, when the walk stands on the viewport.
    if (auto* s = Enabled<ScrollArea>(e)) viewports.insert(s->viewport ? s->viewport.Get() : &e);
    if (auto* n = Enabled<NumberKeys>(e)) numbered.emplace_back(n);
    if (auto* f = Enabled<InputField>(e); f && f->focused && f->TakesInput()) asking = f;
    if (keyFocus == &e && !Empty(Intersect(r, clip))) rings.push_back({r, clip});

    float tint = 1, tintAlpha = 1;
    // The first match wins: a disabled control shows neither press nor hover, and a pressed one
    // does not also show hover.
    if (auto* sel = Enabled<Selectable>(e)) {
        if (!sel->IsInteractable()) {
            tint = DISABLED_TINT;
            tintAlpha = DISABLED_ALPHA;
        } else if (pressed == &e) {
            tint = PRESSED_TINT;
        } else if (hovered == &e) {
            tint = HOVER_TINT;
        }
    }

    bool target = false;
    bool painted = false;  // the control has a picture of its own that its tint shows on
    for (Graphic* g : e.GetComponents<Graphic>()) {
        if (!g->IsEnabled() || hidden.count(g)) continue;
        if (auto* image = dynamic_cast<Image*>(g)) {
            Color c = image->color;
            // An image without a picture and with almost no alpha serves only to catch the
            // pointer, so a tint on it would not be seen.
            painted = painted || image->picture || c.a > 0.05f;
            DrawImage(e, *image, r, alpha,
                      ToImColor(c.r * tint, c.g * tint, c.b * tint, c.a * tintAlpha * alpha));
        } else if (auto* label = dynamic_cast<Label*>(g)) {
            DrawLabel(e, *label, r, alpha, clip);
        } else if (auto* shapes = dynamic_cast<Polygons*>(g)) {
            DrawPolygons(*shapes, r, alpha);
        }
        target = target || g->raycastTarget;
    }
    // A control drawn only by its content (the menu's bars on the header) lights up instead.
    if (tint < 1 && tintAlpha == 1 && !painted) {
        // The darker the tint would be, the stronger the light: a tint of 0.8 lays white at 20
        // percent over the visible part.
        ImVec4 lit = Intersect(r, clip);
        if (!Empty(lit))
            list->AddRectFilled({lit.x, lit.y}, {lit.z, lit.w},
                                ToImColor(1, 1, 1, (1 - tint) * alpha));
    }
    if (target && CanvasGroup::GroupsBlockInput(e)) {
        // Only the visible part catches the pointer, and an element scrolled wholly out of view
        // gets no target. Parents are added before their children, so the last match is the
        // topmost.
        ImVec4 hit = Intersect(r, clip);
        if (!Empty(hit)) targets.push_back({Ref<Element>(&e), hit});
    }
    // The rectangle and alpha are copied, since this call's locals are gone by the time the list
    // is drawn.
    if (auto* d = Enabled<Dropdown>(e); d && d->IsExpanded())
        deferred = [this, &e, d, r, alpha] { DrawOpenList(e, *d, r, alpha); };

    ImVec4 childClip = clip;
    bool clips = viewports.count(&e) > 0;
    if (clips) {
        childClip = Intersect(clip, r);
        list->PushClipRect({childClip.x, childClip.y}, {childClip.z, childClip.w}, true);
    }
    // When nothing of the viewport shows, its whole content is skipped. The clip pushed above
    // still has to be popped.
    if (!clips || !Empty(childClip))
        for (Element* child : e.Children()) Walk(*child, alpha, childClip);
    if (clips) list->PopClipRect();
}

void TreeDrawer::DrawImage(Element&, const Image& image, const ImVec4& rect, float, ImU32 col) {
    ImVec4 r = rect;
    const Picture* pic = image.picture.get();
    ImVec2 uv0(0, 0), uv1(1, 1);
    ImTextureID tex{};
    if (pic && pic->texture && pic->texture->width > 0 && pic->texture->height > 0) {
        float tw = float(pic->texture->width), th = float(pic->texture->height);
        // The picture may be a part of a larger texture: x 64 and width 32 in a texture 128 wide
        // give u from 0.5 to 0.75.
        uv0 = {pic->rect.x / tw, pic->rect.y / th};
        uv1 = {(pic->rect.x + pic->rect.width) / tw, (pic->rect.y + pic->rect.height) / th};
        tex = TextureOf(*pic);
        if (image.preserveAspect && pic->rect.width > 0 && pic->rect.height > 0) {
            float w = r.z - r.x, h = r.w - r.y;
            float aspect = pic->rect.width / pic->rect.height;
            // A box wider than the picture keeps its height and centres the picture: a square one
            // in 200x100 becomes 100 wide, moved in by 50. Otherwise the width stays and the
            // height shrinks.
            if (w / std::max(h, 1e-6f) > aspect) {
                float nw = h * aspect;
                r.x += (w - nw) / 2;
                r.z = r.x + nw;
            } else {
                float nh = w / aspect;
                r.y += (h - nh) / 2;
                r.w = r.y + nh;
            }
        }
    }
    bool textured = pic != nullptr;
    if (!textured) {
        // A plain colour: the atlas's white pixel stands for the picture.
        tex = ImGui::GetIO().Fonts->TexID;
        uv0 = uv1 = ImGui::GetIO().Fonts->TexUvWhitePixel;
    }
    float f = image.FillAmount();
    if (image.fillMethod == FillMethod::None || f >= 1) {
        list->AddImage(tex, {r.x, r.y}, {r.z, r.w}, uv0, uv1, col);
        return;
    }
    if (f <= 0) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal: {
            // Rectangle and texture coordinates are cut by the same fraction, so the picture is
            // uncovered and not squeezed: 0.25 of a box 200 wide draws 50 units with the picture's
            // left quarter.
            float x = r.x + (r.z - r.x) * f;
            list->AddImage(tex, {r.x, r.y}, {x, r.w}, uv0, {uv0.x + (uv1.x - uv0.x) * f, uv1.y},
                           col);
            return;
        }
        case FillMethod::Vertical: {
            // The fill rises from the bottom, so the top edge moves: 0.25 of a box from 0 to 100
            // starts at y 75.
            float y = r.w - (r.w - r.y) * f;
            list->AddImage(tex, {r.x, y}, {r.z, r.w}, {uv0.x, uv1.y - (uv1.y - uv0.y) * f}, uv1,
                           col);
            return;
        }
        default:
            break;
    }
    // Radial: a fan from the centre, from twelve o'clock clockwise over `f` of the turn.
    int segments = std::max(4, int(std::ceil(96 * f)));
    ImVec2 c((r.x + r.z) / 2, (r.y + r.w) / 2);
    float hw = (r.z - r.x) / 2, hh = (r.w - r.y) / 2;
    // Maps a point of the box linearly to the texture, so the fan shows the same picture as the
    // full quad would.
    auto uvAt = [&](ImVec2 p) {
        float u = hw > 0 ? (p.x - r.x) / (r.z - r.x) : 0.5f;
        float v = hh > 0 ? (p.y - r.y) / (r.w - r.y) : 0.5f;
        return ImVec2(uv0.x + (uv1.x - uv0.x) * u, uv0.y + (uv1.y - uv0.y) * v);
    };
    list->PushTextureID(tex);
    // The reserved counts must match what is written below: the centre plus segments + 1 rim
    // points, and three indices per triangle.
    list->PrimReserve(segments * 3, segments + 2);
    // Read after PrimReserve, which may restart the vertex numbering, and before the first
    // PrimWriteVtx, which advances it.
    auto base = ImDrawIdx(list->_VtxCurrentIdx);
    list->PrimWriteVtx(c, uvAt(c), col);
    for (int i = 0; i <= segments; ++i) {
        // With y down, minus a quarter turn points up and growing angles run clockwise. At f =
        // 0.25 the last point lies at angle 0, three o'clock.
        float a = -std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * f * i / segments;
        float dx = std::cos(a), dy = std::sin(a);
        // Length of the ray from the centre to the nearest side of the box: with both halves 50, a
        // ray at 45 degrees runs 70.7 and meets the corner. FLT_MAX drops the sides a ray runs
        // parallel to.
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : FLT_MAX,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : FLT_MAX);
        ImVec2 p(c.x + dx * t, c.y + dy * t);
        list->PrimWriteVtx(p, uvAt(p), col);
    }
    for (int i = 0; i < segments; ++i) {
        list->PrimWriteIdx(base);
        list->PrimWriteIdx(ImDrawIdx(base + 1 + i));
        list->PrimWriteIdx(ImDrawIdx(base + 2 + i));
    }
    list->PopTextureID();
}

void TreeDrawer::DrawPolygons(const Polygons& shapes, const ImVec4& r, float alpha) {
    std::vector<ImVec2> points;
    // Shapes stay inside their element (a die leaning out of the cage's view is cut).
    list->PushClipRect({r.x, r.y}, {r.z, r.w}, true);
    for (const Polygons::Polygon& p : shapes.polygons) {
        if (p.points.size() < 3) continue;
        points.clear();
        // Fractions with y from the bottom to window coordinates with y down.
        for (Vec2 f : p.points)
            points.push_back({r.x + f.x * (r.z - r.x), r.w - f.y * (r.w - r.y)});
        // ImGui smooths the edges of clockwise polygons only.
        float area = 0;
        // The shoelace sum gives twice the signed area. With y down it is positive for clockwise
        // points: (0,0), (1,0), (1,1) give 1.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
            area += points[j].x * points[i].y - points[i].x * points[j].y;
        if (area < 0) std::reverse(points.begin(), points.end());
        Color c = p.fill;
        list->AddConvexPolyFilled(points.data(), int(points.size()),
                                  ToImColor(c.r, c.g, c.b, c.a * alpha));
        if (p.outlineWidth > 0 && p.outline.a > 0) {
            Color o = p.outline;
            list->AddPolyline(points.data(), int(points.size()),
                              ToImColor(o.r, o.g, o.b, o.a * alpha), ImDrawFlags_Closed,
                              p.outlineWidth * transform.scale);
        }
    }
    list->PopClipRect();
}

void TreeDrawer::DrawLabel(Element& e, const Label& label, const ImVec4& r, float alpha,
                           const ImVec4& clip) {
    Vec2 units = e.Size();
    float k = transform.scale * e.WorldScale().x;  // window units per unit of the label
    const TextLayout& text = layout.TextOf(label, units.x, units.y);
    Vec2 fa = AlignmentFractions(label.alignment);
    // Space left above the text block. A height of 100 with 40 of text leaves 0 for a fraction of
    // 1 (top), 30 for 0.5 and 60 for 0 (bottom).
    float offset = (units.y - text.height) * (1 - fa.y);
    // Lines run top to bottom: start at the first that reaches the clip, stop past it, so a
    // long text costs what shows of it.
    auto first = std::partition_point(text.lines.begin(), text.lines.end(), [&](const TextLine& l) {
        // The binary search relies on the lines' bottom edges running in ascending order.
        return r.y + (offset + l.top + l.height) * k < clip.y;
    });
    for (auto it = first; it != text.lines.end(); ++it) {
        const TextLine& line = *it;
        float y0 = r.y + (offset + line.top) * k;
        float y1 = y0 + line.height * k;
        if (y0 > clip.w) break;
        if (y1 < clip.y) continue;
        ++linesDrawn;
        float baseline = r.y + (offset + line.baseline) * k;
        for (const TextPiece& p : line.pieces) {
            const TextStyle& st = text.StyleOf(p);
            float x = r.x + p.x * k;
            if (!st.link.empty())
                links.push_back({Ref<Element>(&e), st.link, {x, y0, x + p.width * k, y1}});
            if (p.sprite) {
                // An unknown sprite draws nothing, but its gap stays, as each piece carries its
                // own x.
                PictureRef pic = sprites ? sprites(p.text) : nullptr;
                if (!pic) continue;
                float top = baseline - p.ascent * k;
                ImVec4 box{x, top, x + p.width * k, top + (p.ascent + p.descent) * k};
                Image stand;
                stand.picture = pic;
                // Only the alpha of the text's colour applies; white leaves the sprite its own
                // colours.
                float a = std::clamp(alpha * float(st.color & 255) / 255.0f, 0.0f, 1.0f);
                DrawImage(e, stand, box, alpha, ToImColor(1, 1, 1, a));
                continue;
            }
            // At a whole pixel size, from a whole pixel: every renderer draws such glyphs
            // alike (one that rounds each glyph's place on its own would space the letters
            // unevenly).
            float px = FontLibrary::BakedSize(st.size * k * pixelScale);
            ImFont* font = fonts.Get(st.bold, st.italic, px);
            if (!font || font->FontSize <= 0) continue;
            float size = px / pixelScale;
            // AddText takes the top of the glyphs, so the scaled ascent is taken off the baseline.
            // Pieces of different sizes thus stand on one line.
            float ascent = font->Ascent * size / font->FontSize;
            list->AddText(font, size, {Snap(x), Snap(baseline - ascent)}, RichToIm(st.color, alpha),
                          p.text.data(), p.text.data() + p.text.size());
        }
    }
    // The caret shows in the first half of each second, and only on the label that is the focused
    // field's text.
    if (focused && focused->textComponent.Get() == &label && std::fmod(time, 1.0) < 0.5) {
        // The caret at the end of the text.
        float x = r.x, top = r.y + offset * k, h = label.fontSize * k;
        // Without lines the caret stands at the label's left edge, as tall as its font size; an
        // empty last line also puts it at the left.
        if (!text.lines.empty()) {
            const TextLine& last = text.lines.back();
            float lineX = last.pieces.empty() ? 0 : last.pieces.back().x + last.pieces.back().width;
            x = r.x + lineX * k;
            top = r.y + (offset + last.top) * k;
            h = last.height * k;
        }
        list->AddRectFilled({x + 1, top}, {x + 1 + std::max(1.0f, 2 * k), top + h},
                            RichToIm(ToRichColor(label.color), alpha));
    }
}

void TreeDrawer::DrawOpenList(Element& e, Dropdown& d, const ImVec4& r, float alpha) {
    const auto& options = d.Options();
    float rowH = r.w - r.y, width = r.z - r.x;
    float screenH = transform.height * transform.scale;
    // Only the rows that fit on the screen are drawn; the rest scroll into them.
    d.FitList(rowH > 0 ? int(screenH / rowH) : int(options.size()));
    // Read only after FitList has been told how many rows fit: a screen of 600 with rows of 50
    // holds 12.
    const int first = d.ListTop(), shown = d.ListRows();
    float total = rowH * float(shown);
    float top = r.w;
    // Closed control from 500 to 550 on a screen of 600, with 200 of rows: the end at 750 does not
    // fit, so the list opens at 300. If it does not fit above either, it is pushed up from the
    // screen's bottom edge and covers the control.
    if (top + total > screenH) {
        top = r.y - total;  // no room below: open up
        if (top < 0) top = std::max(0.0f, screenH - total);
    }
    openList.element = Ref<Element>(&e);
    openList.rect = {r.x, top, r.x + width, top + total};
    openList.first = first;
    list->PushClipRectFullScreen();
    list->AddRectFilled({r.x, top}, {r.x + width, top + total}, LIST_BACKGROUND);
    const Label* caption = d.captionText.Get();
    float size = (caption ? caption->fontSize : rowH / transform.scale * 0.5f) * transform.scale;
    ImFont* font = fonts.Get(false, false, size * pixelScale);
    ImVec2 mouse = ImGui::GetIO().MousePos;
    for (int i = 0; i < shown; ++i) {
        const int option = first + i;
        ImVec4 row{r.x, top + rowH * i, r.x + width, top + rowH * (i + 1)};
        openList.rows.push_back(row);
        // The right and bottom edges are left out, so a pointer on the border of two rows lights
        // just one.
        bool over = mouse.x >= row.x && mouse.x < row.z && mouse.y >= row.y && mouse.y < row.w;
        if (over || option == d.Value())
            list->AddRectFilled({row.x, row.y}, {row.z, row.w}, over ? LIST_HOVER : LIST_CHOSEN);
        if (font)
            list->AddText(
                font, size, {row.x + size * 0.4f, row.y + (rowH - size) / 2},
                RichToIm(caption ? ToRichColor(caption->color) : RichRgba(0, 0, 0), alpha),
                options[std::size_t(option)].c_str());
    }
    if (shown < int(options.size()) && !options.empty()) {
        // Where the rows shown lie in the whole list.
        float bar = std::max(4.0f, total * float(shown) / float(options.size()));
        // The bar travels over the height it leaves free. With 10 options, 4 shown from the third
        // index on and a height of 200, the bar is 80 tall and starts 120 * 3 / 6 = 60 down. The
        // check above keeps the divisor from being zero.
        float at = top + (total - bar) * float(first) / float(int(options.size()) - shown);
        float barW = std::max(3.0f, width * 0.015f);
        list->AddRectFilled({r.x + width - barW, at}, {r.x + width, at + bar}, LIST_BORDER);
    }
    // Drawn last, or the row highlights would cover the border.
    list->AddRect({r.x, top}, {r.x + width, top + total}, LIST_BORDER);
    list->PopClipRect();
}

}  // namespace bivio
