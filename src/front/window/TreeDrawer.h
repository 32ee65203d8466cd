// Draws the element tree into an ImGui draw list: images (picture, colour, fill amount),
// flat polygons, rich-text labels with inline sprites, the looks of buttons, toggles, drop-downs
// and input fields, scroll areas clipped to their viewport, canvas-group alpha multiplied down the
// tree. It notes where each element was drawn (`drawnRect`) and what catches the pointer, for
// the input of the next frame. Needs only an ImGui context: the benchmark draws headless.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <imgui.h>

#include "engine/Element.h"
#include "engine/Picture.h"
#include "engine/controls/TextLayout.h"

namespace bivio {

class Engine;
class FontLibrary;
class UiLayout;
class Label;
class Dropdown;
class Graphic;
class InputField;

// Textures for pictures; the headless drawer uses none (a null id).
class TextureSource {
  public:
    virtual ~TextureSource() = default;
    virtual ImTextureID TextureFor(const std::shared_ptr<const Texture>& texture) = 0;
};

using SpriteLookup = std::function<PictureRef(std::string_view name)>;

// Measures text with the library's fonts at the pixel size a unit of the tree is drawn at.
class ImGuiTextMeasure : public TextMeasure {
  public:
    ImGuiTextMeasure(FontLibrary& fonts, SpriteLookup sprites = {})
        : fonts(fonts), sprites(std::move(sprites)) {}
    void SetPixelsPerUnit(float p) { pixelsPerUnit = p; }
    float PixelsPerUnit() const { return pixelsPerUnit; }

    float Width(std::string_view text, const TextStyle& style) const override;
    FontMetrics Metrics(const TextStyle& style) const override;
    SpriteBox SpriteSize(std::string_view name, const TextStyle& style) const override;

  private:
    FontLibrary& fonts;
    SpriteLookup sprites;
    float pixelsPerUnit = 1;
};

// How the tree's units (y up, origin at the bottom left) map to the draw list's coordinates
// (y down): `scale` window units per tree unit, over a screen `height` tree units tall whose
// left edge is `left` window units from the window's.
struct TreeTransform {
    float scale = 1;
    float height = 0;
    float left = 0;
    ImVec2 ToWindow(Vec2 p) const { return {left + p.x * scale, (height - p.y) * scale}; }
};

class TreeDrawer {
  public:
    TreeDrawer(UiLayout& layout, FontLibrary& fonts, TextureSource* textures = nullptr,
               SpriteLookup sprites = {})
        : layout(layout), fonts(fonts), textures(textures), sprites(std::move(sprites)) {}

    // Draws every root (layers by canvas order, then tree order) with `pixelScale` pixels
    // per window unit.
    void Draw(Engine& engine, ImDrawList& list, const TreeTransform& transform, float pixelScale);

    // What the pointer can hit, in drawing order (the last one is on top).
    struct Target {
        Ref<Element> element;
        ImVec4 rect;  // window coordinates, clipped
    };
    const std::vector<Target>& Targets() const { return targets; }

    // The links drawn, with the label they belong to.
    struct LinkArea {
        Ref<Element> element;
        std::string link;
        ImVec4 rect;
    };
    const std::vector<LinkArea>& Links() const { return links; }

    // The open list of an expanded drop-down: one row per option shown, the first being
    // option `first` (a list taller than the screen shows the rows that fit).
    struct OpenList {
        Ref<Element> element;
        ImVec4 rect;
        std::vector<ImVec4> rows;
        int first = 0;
    };
    const OpenList& OpenDropdown() const { return openList; }

    // The groups the number keys press, drawn this frame (the topmost last), and the input
    // field drawn last that asks for the keyboard (a dialog's).
    const std::vector<Ref<Component>>& Numbered() const { return numbered; }
    const Ref<Component>& AskingField() const { return asking; }

    // The looks of the control under the pointer and of the one held down.
    const Element* hovered = nullptr;
    const Element* pressed = nullptr;
    const InputField* focused = nullptr;
    // The control the keyboard moved to: drawn with a ring around it.
    const Element* keyFocus = nullptr;
    double time = 0;  // for the caret's blink
    // Lines of text drawn in the last frame (the benchmark checks culling with it).
    int linesDrawn = 0;

  private:
    struct Clip {
        ImVec4 rect;
    };
    void Walk(Element& e, float parentAlpha, const ImVec4& clip);
    void DrawImage(Element& e, const class Image& image, const ImVec4& r, float alpha, ImU32 tint);
    void DrawPolygons(const class Polygons& shapes, const ImVec4& r, float alpha);
    void DrawLabel(Element& e, const Label& label, const ImVec4& r, float alpha,
                   const ImVec4& clip);
    void DrawCaret(const Label& label, const ImVec4& r);
    void DrawOpenList(Element& e, Dropdown& d, const ImVec4& r, float alpha);
    ImVec4 WindowRect(const Element& e) const;
    // To the nearest whole pixel.
    float Snap(float v) const;
    ImTextureID TextureOf(const Picture& p) const;

    UiLayout& layout;
    FontLibrary& fonts;
    TextureSource* textures;
    SpriteLookup sprites;
    ImDrawList* list = nullptr;
    TreeTransform transform;
    float pixelScale = 1;
    std::vector<Target> targets;
    std::vector<LinkArea> links;
    OpenList openList;
    std::unordered_set<const Element*> viewports;
    std::unordered_set<const Graphic*> hidden;
    std::function<void()> deferred;  // the open list, drawn above everything
    std::vector<Ref<Component>> numbered;
    Ref<Component> asking;
    std::vector<std::pair<ImVec4, ImVec4>> rings;  // the focus ring and its clip
};

}  // namespace bivio
