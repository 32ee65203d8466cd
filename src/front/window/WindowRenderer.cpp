/*
 * Turns ImGui's mouse and keyboard state into actions on the element tree, and draws that tree
 * behind ImGui's own windows. The window loop calls `Frame`, which runs an engine frame, and the
 * engine calls back into `Input` and `Draw` on the same object. `Input` works out the page's scale
 * first, then tests the pointer and keys against the targets, links and list rows that the drawer
 * holds from the previous draw, so a click meets what was on the screen. `Draw` lays the tree out,
 * paints it and from time to time frees unused textures. Presses, drags and links span several
 * frames, so they are kept as members through `Ref`, whose `Get` is tested before use.
 */
#include "front/window/WindowRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "engine/Application.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/InputField.h"
#include "engine/controls/Label.h"
#include "engine/controls/NumberKeys.h"
#include "engine/controls/ScrollArea.h"
#include "engine/controls/Toggle.h"
#include "front/window/FontLibrary.h"
#include "front/window/SdlDrawRenderer.h"
#include "services/EngineServices.h"
#include "services/Resources.h"

namespace bivio {

namespace {

// Window units the pointer may move while pressed before the press becomes a drag.
constexpr float DRAG_THRESHOLD = 8;
// Rows an open drop-down list scrolls by for one step of the wheel.
constexpr float LIST_WHEEL_ROWS = 3;
// Frames between sweeps of textures and text layouts nothing uses any more.
constexpr std::uint64_t SWEEP_FRAMES = 120;

// The rectangle is left, top, right, bottom, and its right and bottom edges are outside. With rows
// at 0 to 20 and 20 to 40, a pointer at y = 20 is in the second row alone.
bool Inside(const ImVec4& r, ImVec2 p) {
    return p.x >= r.x && p.x < r.z && p.y >= r.y && p.y < r.w;
}

// A missing component and a disabled one both give null, so callers need a single test.
template <class T>
T* Enabled(const Element& e) {
    T* c = e.GetComponent<T>();
    return c && c->IsEnabled() ? c : nullptr;
}

// Climbs from the element itself to the nearest one with an enabled `Selectable`, so a hit on a
// button's label counts for the button. Null in gives null out.
Element* ControlAt(Element* e) {
    for (; e; e = e->Parent())
        if (Enabled<Selectable>(*e)) return e;
    return nullptr;
}

// The nearest enabled area wins, so the inner one of two nested areas scrolls.
ScrollArea* ScrollAt(Element* e) {
    for (; e; e = e->Parent())
        if (auto* s = Enabled<ScrollArea>(*e)) return s;
    return nullptr;
}

// Encodes one code point as one to four bytes. For 0xE9 the two-byte branch gives 0xC0 | 3 = 0xC3,
// then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

void ImGuiOverlay::BeginPass() {
    open = false;
}

// Begins the window at the first widget of a pass and does nothing for later ones, so a pass that
// draws nothing shows no empty window. The position has to be set before `Begin`, as it applies to
// the next window begun.
void ImGuiOverlay::Open() {
    if (open) return;
    ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Always);
    ImGui::Begin("##overlay", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    open = true;
}

// ImGui needs exactly one `End` for each `Begin`, hence the test: without a widget there was no
// `Begin`.
void ImGuiOverlay::EndPass() {
    if (open) ImGui::End();
    open = false;
}

bool ImGuiOverlay::Button(std::string_view label) {
    Open();
    ImFont* font =
        buttonFontSize > 0 ? fonts.Get(false, false, buttonFontSize * pixelScale) : nullptr;
    // For a button size of 20 at a pixel scale of 2, a font of 40 is asked for. If the one
    // returned has size 32, the window scale is 40 / 32 = 1.25.
    if (font) {
        ImGui::PushFont(font);
        // With the global scale of 1/pixelScale this draws the font at the asked size.
        ImGui::SetWindowFontScale(buttonFontSize * pixelScale / font->FontSize);
    }
    // ImGui wants a terminated string, which a `string_view` does not promise, so the label is
    // copied.
    bool pressed = ImGui::Button(std::string(label).c_str());
    if (font) {
        // The font scale belongs to the window and would otherwise stay on for the labels and
        // buttons that follow.
        ImGui::SetWindowFontScale(1);
        ImGui::PopFont();
    }
    return pressed;
}

void ImGuiOverlay::Label(std::string_view text) {
    Open();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

// For a reference of 1080 x 1920, a window of 1280 x 800 would give 1.19 and is held at 0.6: the
// column is 648 wide, `left` is 316 and the screen is 1080 x 1333. A window 540 wide gives 0.5 and
// no margin.
WindowRenderer::PageFit WindowRenderer::Fit(Vec2 w, Vec2 ref) {
    // A size of zero or less gets scale 1 and a screen of at least 1 x 1, so no division by zero
    // happens here or where the scale divides later.
    if (ref.x <= 0 || ref.y <= 0 || w.x <= 0 || w.y <= 0)
        return {1, 0, {std::max(w.x, 1.0f), std::max(w.y, 1.0f)}};
    PageFit fit;
    fit.scale = std::min(w.x / ref.x, MAX_SCALE);
    fit.left = std::max(0.0f, (w.x - ref.x * fit.scale) / 2);
    fit.screen = {ref.x, w.y / fit.scale};
    return fit;
}

// The overlay and the two lambdas are built before some members they refer to (`pixelScale`,
// `spriteCache`), so nothing may use them until construction ends. The overlay keeps a reference
// to `pixelScale` and so sees each update made in `Input`.
WindowRenderer::WindowRenderer(Engine& e, Application& a, Window& w, RendererOptions o)
    : engine(e),
      app(a),
      window(w),
      options(std::move(o)),
      measure(w.Fonts(), [this](std::string_view n) { return Sprite(n); }),
      layout(&measure),
      drawer(layout, w.Fonts(), this, [this](std::string_view n) { return Sprite(n); }),
      overlay(w.Fonts(), pixelScale) {
    engine.SetRenderer(this);
}

// Another renderer may have been set since, and it must stay. The textures are destroyed through
// the window, so the window has to outlive this object.
WindowRenderer::~WindowRenderer() {
    if (engine.GetRenderer() == this) engine.SetRenderer(nullptr);
    for (auto& [id, u] : uploaded) window.Renderer().DestroyTexture(u.texture);
}

PictureRef WindowRenderer::Sprite(std::string_view name) {
    if (!spritesLoaded) {
        // Set before loading, so the folder is read at most once, even when it holds no pictures.
        // Keys are lower-cased, as the lookup is; of two names that differ only in case, the later
        // picture stays.
        spritesLoaded = true;
        for (auto& p : GetResources(engine).LoadPictures(options.spriteFolder))
            spriteCache[Utf8::ToLower(p->name)] = p;
    }
    auto it = spriteCache.find(Utf8::ToLower(name));
    return it == spriteCache.end() ? nullptr : it->second;
}

// Uploads a texture on first use and finds it again by its id. Only a weak reference to the source
// is kept, so the cache does not hold the picture alive and `SweepTextures` can tell when it is
// gone.
ImTextureID WindowRenderer::TextureFor(const std::shared_ptr<const Texture>& t) {
    auto it = uploaded.find(t->id);
    if (it != uploaded.end()) return it->second.texture;
    SDL_Texture* tex = window.Renderer().CreateTexture(t->pixels.data(), t->width, t->height);
    uploaded[t->id] = {t, tex};
    return tex;
}

void WindowRenderer::SweepTextures() {
    // A texture no picture holds any more cannot be in this frame's draw lists.
    for (auto it = uploaded.begin(); it != uploaded.end();) {
        if (it->second.source.expired()) {
            window.Renderer().DestroyTexture(it->second.texture);
            // `erase` invalidates the iterator, so the loop goes on from the one it returns.
            it = uploaded.erase(it);
        } else {
            ++it;
        }
    }
}

void WindowRenderer::Frame(float dt) {
    engine.Frame(dt);
}

void WindowRenderer::Back() {
    app.PressBackKey();
}

bool WindowRenderer::QuitRequested() {
    app.Quit();
    return true;
}

bool WindowRenderer::Running() const {
    return !app.IsQuitting();
}

void WindowRenderer::Input(Engine& e) {
    ImGuiIO& io = ImGui::GetIO();
    pixelScale = window.PixelScale();
    Vec2 size{io.DisplaySize.x, io.DisplaySize.y};
    PageFit fit = Fit(size, options.referenceSize);
    // These scales must be set before `Pointer` runs, since dragging divides by `canvasScale`, and
    // the screen size before the layout in `Draw`.
    canvasScale = fit.scale;
    pageLeft = fit.left;
    e.screenSize = fit.screen;
    float ppu = canvasScale * pixelScale;
    // `ppu` is real pixels per tree unit: a canvas scale of 0.6 on a display of scale 2 gives 1.2.
    // With font generation 3, the number passed to the layout is 3 * 4099 + 1200 = 13497.
    if (ppu != measure.PixelsPerUnit()) measure.SetPixelsPerUnit(ppu);
    // Text measured with other fonts or at another scale is measured again.
    layout.SetMeasure(&measure, window.Fonts().Generation() * 4099u + std::uint32_t(ppu * 1000));
    // While ImGui wants the mouse for the overlay, the tree gets no pointer input. The keyboard is
    // read either way.
    if (!io.WantCaptureMouse) Pointer(e);
    Keyboard();
}

// Searches from the last target back, so the later of two overlapping targets wins. A target whose
// element is gone is passed over and the search goes on beneath it.
Element* WindowRenderer::HitElement(ImVec2 p) const {
    const auto& targets = drawer.Targets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (Inside(it->rect, p))
            if (Element* el = it->element.Get()) return el;
    return nullptr;
}

// A press is only remembered; the action comes at the release, if the pointer is still on the same
// control and did not drag. The open drop-down list comes first and returns early, so nothing
// under it sees that input.
void WindowRenderer::Pointer(Engine&) {
    ImGuiIO& io = ImGui::GetIO();
    ImVec2 m = io.MousePos;
    bool valid = ImGui::IsMousePosValid(&m);

    // An open drop-down list takes the wheel and the next click, wherever they land.
    const auto& open = drawer.OpenDropdown();
    if (auto* el = open.element.Get(); el && io.MouseWheel != 0)
        if (auto* d = Enabled<Dropdown>(*el); d && d->IsExpanded()) {
            // One step of the wheel up is +1 and passes -3 rows.
            d->ScrollList(int(std::lround(-io.MouseWheel * LIST_WHEEL_ROWS)));
            return;
        }
    if (auto* el = open.element.Get(); el && io.MouseClicked[0]) {
        if (auto* d = Enabled<Dropdown>(*el)) {
            int row = -1;
            // `rows` holds rectangles of rows, counted from `open.first`: with `first` at 5, a
            // click in `rows[2]` selects option 7. A click outside them closes the list.
            for (std::size_t i = 0; i < open.rows.size(); ++i)
                if (Inside(open.rows[i], m)) row = int(i);
            if (row >= 0)
                d->Select(open.first + row);
            else
                d->Hide();
        }
        // Without this, the release of the same click could act on a control pressed earlier.
        pressedControl = nullptr;
        return;
    }

    Element* hit = valid ? HitElement(m) : nullptr;
    Element* control = ControlAt(hit);
    drawer.hovered = control;
    // A link takes clicks as a button does: not under a layer that blocks the controls (a
    // dialog over the paragraph).
    if (valid)
        for (const auto& l : drawer.Links())
            if (const Element* el = l.element.Get();
                el && Inside(l.rect, m) && CanvasGroup::GroupsTakeInput(*el))
                ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);

    if (io.MouseClicked[0]) {
        pressedControl = control;
        pressPos = m;
        dragging = false;
        ScrollArea* s = ScrollAt(hit);
        dragScroll = s ? &s->GetElement() : nullptr;
        pressedLink.clear();
        pressedLinkElement = nullptr;
        // There is no break, so the last link under the pointer is kept.
        for (const auto& l : drawer.Links())
            if (Inside(l.rect, m)) {
                pressedLink = l.link;
                pressedLinkElement = l.element;
            }
        // A press away from a field takes the focus from it. A press on a field waits for the
        // release to set the focus.
        if (!control || !Enabled<InputField>(*control)) focus.Clicked(nullptr);
    }
    if (io.MouseDown[0] && !io.MouseClicked[0]) {
        float dx = m.x - pressPos.x, dy = m.y - pressPos.y;
        // Once set, `dragging` stays until the release, so moving back near the start does not
        // turn the drag into a click. A move of 6 by 6 is about 8.5 and passes the threshold.
        if (!dragging && dragScroll && std::hypot(dx, dy) > DRAG_THRESHOLD) dragging = true;
        // The movement is negated so that the content follows the pointer, and divided to get tree
        // units: 6 window units at scale 0.6 are 10.
        if (dragging)
            if (auto* el = dragScroll.Get())
                if (auto* s = Enabled<ScrollArea>(*el))
                    s->ScrollBy({-io.MouseDelta.x / canvasScale, -io.MouseDelta.y / canvasScale});
    }
    drawer.pressed = io.MouseDown[0] && !dragging ? pressedControl.Get() : nullptr;

    if (io.MouseReleased[0]) {
        Element* was = pressedControl.Get();
        if (!dragging && was && was == control) {
            if (auto* b = Enabled<Button>(*was)) b->Click();
            if (auto* t = Enabled<Toggle>(*was)) t->Click();
            if (auto* d = Enabled<Dropdown>(*was)) d->IsExpanded() ? d->Hide() : d->Show();
            if (Enabled<InputField>(*was)) focus.Clicked(was);
        }
        // Compares the link and its element, not the rectangle, so a link with several rectangles
        // can be pressed in one and released in another. The break after the call keeps it to one
        // call per release.
        if (!dragging && !pressedLink.empty())
            for (const auto& l : drawer.Links())
                if (Inside(l.rect, m) && l.link == pressedLink && l.element == pressedLinkElement)
                    if (auto* el = l.element.Get())
                        if (auto* label = Enabled<bivio::Label>(*el);
                            label && CanvasGroup::GroupsTakeInput(*el)) {
                            label->OnLinkClicked.Invoke(pressedLink);
                            break;
                        }
        pressedControl = nullptr;
        pressedLink.clear();
        dragging = false;
    }

    if ((io.MouseWheel != 0 || io.MouseWheelH != 0) && hit)
        if (ScrollArea* s = ScrollAt(hit))
            s->ScrollBy(
                {-io.MouseWheelH * s->scrollSensitivity, -io.MouseWheel * s->scrollSensitivity});
}

void WindowRenderer::Keyboard() {
    // Controls, number keys and the asking field are offered anew each frame, before any key is
    // passed on, so the focus works with what was last drawn.
    std::vector<Element*> controls;
    for (const auto& t : drawer.Targets())
        if (Element* c = ControlAt(t.element.Get())) controls.push_back(c);
    std::vector<NumberKeys*> numbered;
    for (const auto& n : drawer.Numbered())
        if (auto* keys = dynamic_cast<NumberKeys*>(n.Get())) numbered.push_back(keys);
    focus.Offer(std::move(controls), std::move(numbered),
                dynamic_cast<InputField*>(drawer.AskingField().Get()));

    ImGuiIO& io = ImGui::GetIO();
    auto pressed = [](int key) { return ImGui::IsKeyPressed(key); };
    using Key = KeyboardFocus::Key;
    if (pressed(ImGui::GetKeyIndex(ImGuiKey_Tab)))
        focus.Press(io.KeyShift ? Key::Previous : Key::Next);
    // The arrows move between controls; in a field, left and right are the text's.
    bool inField = focus.Field() != nullptr;
    if (pressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow)) ||
        (!inField && pressed(ImGui::GetKeyIndex(ImGuiKey_RightArrow))))
        focus.Press(Key::Next);
    if (pressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow)) ||
        (!inField && pressed(ImGui::GetKeyIndex(ImGuiKey_LeftArrow))))
        focus.Press(Key::Previous);
    std::string typed;
    for (ImWchar c : io.InputQueueCharacters) AppendUtf8(typed, c);
    // Space presses a control; in a field it is typed.
    if (!focus.Field() && pressed(ImGui::GetKeyIndex(ImGuiKey_Space))) {
        focus.Press(Key::Press);
        typed.erase(std::remove(typed.begin(), typed.end(), ' '), typed.end());
    }
    // Text goes in before Backspace and Enter, so characters typed in the same frame as Enter are
    // there when it submits.
    if (!typed.empty()) focus.Type(typed);
    if (pressed(ImGui::GetKeyIndex(ImGuiKey_Backspace))) focus.Press(Key::Backspace);
    if (pressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) ||
        pressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter)))
        focus.Press(Key::Submit);
    drawer.focused = focus.Field();
    // A field with the focus is outlined too: typing goes there.
    drawer.keyFocus = focus.Shown()   ? focus.Focused()
                      : focus.Field() ? &focus.Field()->GetElement()
                                      : nullptr;
}

void WindowRenderer::Draw(Engine& e) {
    // The layout runs first, since the drawer paints the places it works out.
    layout.Run(e);
    drawer.time = e.Time();
    if (pageLeft > 0) {
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        const Color& c = options.backdrop;
        ImU32 col = IM_COL32(int(c.r * 255), int(c.g * 255), int(c.b * 255), 255);
        // In the window 1280 wide, the right bar starts at 316 + 1080 * 0.6 = 964. The extra unit
        // on its width covers rounding.
        float right = pageLeft + e.screenSize.x * canvasScale;
        float h = e.screenSize.y * canvasScale + 1;  // to the last row, whatever the rounding
        list.AddRectFilled({0, 0}, {pageLeft, h}, col);
        list.AddRectFilled({right, 0}, {right + pageLeft + 1, h}, col);
    }
    drawer.Draw(e, *ImGui::GetBackgroundDrawList(), {canvasScale, e.screenSize.y, pageLeft},
                pixelScale);
    if (++frames % SWEEP_FRAMES == 0) {
        layout.Sweep();
        SweepTextures();
    }
}

}  // namespace bivio
