/*
 * Keeps the element tree and computes placement from it on demand. A parent owns its children
 * through shared pointers, the engine's root list owns the parentless elements, and the parent
 * pointer is a plain back reference, so list and pointer must change together. Sizes, positions
 * and scales are not stored but derived up the parent chain at each call, so a change to an
 * ancestor shows at once. Changes in hierarchy activity and new behaviours are reported to the
 * engine, which runs the hooks.
 */
#include "engine/Element.h"

#include <algorithm>
#include <cassert>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace bivio {

Element::Element(Engine& e, std::string n) : name(std::move(n)), engine(&e) {}
Element::~Element() = default;

bool Element::ActiveInHierarchy() const {
    for (const Element* e = this; e; e = e->parent)
        if (!e->activeSelf) return false;
    return true;
}

void Element::SetActive(bool active) {
    if (activeSelf == active || tornDown) return;
    // Under an inactive parent the element's effective state cannot change, so the flag is stored
    // and the engine is not told.
    bool parentActive = !parent || parent->ActiveInHierarchy();
    activeSelf = active;
    if (!parentActive) return;
    if (active)
        engine->OnActivated(*this);
    else
        engine->OnDeactivated(*this);
}

Element* Element::Child(std::size_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

std::vector<Element*> Element::Children() const {
    std::vector<Element*> out;
    out.reserve(children.size());
    for (auto& c : children) out.push_back(c.get());
    return out;
}

Element* Element::AddChild(std::string childName) {
    // The constructor is private, which rules out std::make_shared here.
    auto child = std::shared_ptr<Element>(new Element(*engine, std::move(childName)));
    child->parent = this;
    children.push_back(child);
    return child.get();
}

bool Element::IsChildOf(const Element* ancestor) const {
    for (const Element* e = parent; e; e = e->parent)
        if (e == ancestor) return true;
    return false;
}

// Anchors and `sizeDelta` stay as they are even when the world position is kept, so a stretched
// element takes its size from the new parent.
void Element::SetParent(Element* newParent, bool worldPositionStays) {
    if (newParent == parent || tornDown) return;
    // Moving an element under itself would cut the subtree off the tree: a caller's bug.
    assert(!newParent || (newParent != this && !newParent->IsChildOf(this)));
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;

    // Taken before the move, since these values depend on the old parent chain.
    Vec3 world = WorldPosition();
    Vec3 worldScale = WorldScale();
    bool wasActive = ActiveInHierarchy();

    std::shared_ptr<Element> self;
    auto& from = parent ? parent->children : engine->roots;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& c) { return c.get() == this; });
    // Holds a reference across the erase, which could otherwise drop the last owner and delete
    // this element.
    self = *it;
    from.erase(it);
    parent = newParent;
    (parent ? parent->children : engine->roots).push_back(self);

    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->WorldScale() : Vec3{1, 1, 1};
        // Under a parent scaled to zero no local scale can restore the old one, so the world value
        // is used as it is. Otherwise world scale 2 under a parent of 0.5 becomes local 4.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        rect.localScale = {safeDiv(worldScale.x, parentScale.x),
                           safeDiv(worldScale.y, parentScale.y),
                           safeDiv(worldScale.z, parentScale.z)};
        SetWorldPosition(world);
    }
    // Only a real change is reported; moving between two active parents sends no notification.
    bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) engine->OnDeactivated(*this);
    if (!wasActive && nowActive) engine->OnActivated(*this);
}

std::size_t Element::SiblingIndex() const {
    auto& list = parent ? parent->children : engine->roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Element::SetSiblingIndex(std::size_t index) {
    auto& list = parent ? parent->children : engine->roots;
    std::size_t from = SiblingIndex();
    auto self = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C. Too
    // large an index means last.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), self);
}

void Element::SetAsLastSibling() {
    // -1 converts to the largest size, which SetSiblingIndex clamps to the end.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}
void Element::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Follows the first child matching each part and never backtracks: with two children named "a",
// "a/b" fails if the first has no "b". Inactive children are found too, and an empty path gives
// null.
Element* Element::Find(std::string_view path) const {
    const Element* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const Element* next = nullptr;
        for (auto& c : at->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Element*>(at);
}

std::vector<Component*> Element::Components() const {
    std::vector<Component*> out;
    for (auto& c : components)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

Component* Element::Attach(std::shared_ptr<Component> component) {
    // Set before the engine hears of the behaviour, as its hooks may ask for their element.
    component->element = this;
    components.push_back(component);
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) engine->OnComponentAdded(*b);
    return component.get();
}

RectF Element::ParentRect() const {
    // Measured from the parent's pivot, whereas a root's rectangle starts at the screen's corner.
    if (parent) return parent->LocalRect();
    return {0, 0, engine->screenSize.x, engine->screenSize.y};
}

Vec2 Element::Size() const {
    RectF p = ParentRect();
    // Zero when the anchors coincide, making `sizeDelta` the size itself. With anchors 0 and 1 in
    // a parent 800 wide, a `sizeDelta` of -20 gives 780.
    Vec2 area = (rect.anchorMax - rect.anchorMin).Scale(p.Size());
    return area + rect.sizeDelta;
}

void Element::SetSize(Vec2 size) {
    RectF p = ParentRect();
    Vec2 area = (rect.anchorMax - rect.anchorMin).Scale(p.Size());
    rect.sizeDelta = size - area;
}

RectF Element::LocalRect() const {
    Vec2 size = Size();
    return {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
}

namespace {
// The point of the anchor area that the pivot fractions name, in the parent's space.
Vec2 AnchorReference(const RectTransform& r, RectF parentRect) {
    // In a parent 200 wide with a centred pivot, x runs from -100 to 100; anchors 0.5 and 1 span 0
    // to 100, and a pivot of 0.5 names 50.
    Vec2 aMin = parentRect.Min() + r.anchorMin.Scale(parentRect.Size());
    Vec2 aMax = parentRect.Min() + r.anchorMax.Scale(parentRect.Size());
    return aMin + (aMax - aMin).Scale(r.pivot);
}
}  // namespace

Vec3 Element::LocalPosition() const {
    Vec2 p = AnchorReference(rect, ParentRect()) + rect.anchoredPosition;
    return {p, rect.localZ};
}

void Element::SetLocalPosition(Vec3 position) {
    // The inverse of LocalPosition: the anchors stay and the offset from them absorbs the move.
    rect.anchoredPosition = position.XY() - AnchorReference(rect, ParentRect());
    rect.localZ = position.z;
}

Vec3 Element::WorldScale() const {
    Vec3 s = rect.localScale;
    for (const Element* e = parent; e; e = e->parent) s = s.Scale(e->rect.localScale);
    return s;
}

Vec3 Element::WorldPosition() const {
    if (!parent) return LocalPosition();
    // The offset is scaled by the ancestors, not by the element's own scale: a parent at 100 with
    // scale 2 puts local 10 at 120.
    return parent->WorldPosition() + LocalPosition().Scale(parent->WorldScale());
}

void Element::SetWorldPosition(Vec3 position) {
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    Vec3 origin = parent->WorldPosition();
    Vec3 s = parent->WorldScale();
    // On an axis scaled to zero every local value lands on the parent's position, so 0 is as good
    // as any and avoids dividing by zero.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0 : a / b; };
    Vec3 d = position - origin;
    SetLocalPosition({safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)});
}

RectF Element::WorldRect() const {
    RectF local = LocalRect();
    Vec3 s = WorldScale();
    Vec3 w = WorldPosition();
    // Scaling is about the pivot, as the local rectangle's corner is measured from it.
    return {w.x + local.x * s.x, w.y + local.y * s.y, local.width * s.x, local.height * s.y};
}

void Element::Destroy() {
    engine->Destroy(this);
}

}  // namespace bivio
