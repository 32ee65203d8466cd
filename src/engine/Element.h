// A node of the element tree, the one model of what is on screen: a name, a tag, an active
// flag, its parent and ordered children, a rectangle placed by anchors, pivot, position, size
// and scale, and the components it carries. The renderers draw the tree; nothing here draws.
//
// Placement follows anchored rectangles: the anchors (`anchorMin`, `anchorMax`, fractions of
// the parent's rectangle) span a reference area; the element's size is that area's size plus
// `sizeDelta`; its pivot sits at `anchoredPosition` from the point of the area given by the
// pivot fractions. Positions are in UI units with y upwards; a root element is placed in the
// screen rectangle (origin at the lower-left corner, size `Engine::ScreenSize`).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace bivio {

class Component;
class Behaviour;
class Engine;

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    float localZ = 0;

    // Fills the parent: anchors at the corners, no extra size, centred pivot.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

class Element final : public Object {
  public:
    std::string name;
    std::string tag;
    RectTransform rect;
    // The rectangle the renderer last drew this element in, in window pixels with y downwards
    // (filled by the renderer, read for hit tests and by tests of the drawn screen).
    RectF drawnRect;

    ~Element() override;

    Engine& GetEngine() const { return *engine; }

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Element* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    Element* Child(std::size_t index) const;
    // A copy of the child list (safe to walk while children are added or moved).
    std::vector<Element*> Children() const;
    // Creates an element as the last child.
    Element* AddChild(std::string childName);
    // Moves under `newParent` (null: a root). With `worldPositionStays` the element keeps its
    // world position and scale; otherwise it keeps its local values.
    void SetParent(Element* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Element* ancestor) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or by a path of names separated by "/".
    Element* Find(std::string_view path) const;
    // Depth-first, this element first.
    template <class F>
    void ForEachInHierarchy(F&& f);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first `T` on this element or below, depth-first in child order; inactive elements
    // are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first `T` on this element or an ancestor.
    template <class T>
    T* GetComponentInParent() const;
    std::vector<Component*> Components() const;

    // Placement (see the header comment).
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // The rectangle in the element's own space, relative to its pivot.
    RectF LocalRect() const;
    // The pivot's position in the parent's space, relative to the parent's pivot.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Vec3 WorldScale() const;
    // The element's rectangle in world units (scale applied).
    RectF WorldRect() const;

    // Asks for the removal of this element and everything under it at the end of the frame.
    void Destroy();

  private:
    friend class Engine;
    friend class Component;
    explicit Element(Engine& engine, std::string name);
    Component* Attach(std::shared_ptr<Component> component);
    RectF ParentRect() const;
    template <class T>
    T* FindInChildren(bool includeInactive) const;

    Engine* engine;
    Element* parent = nullptr;
    bool activeSelf = true;
    std::vector<std::shared_ptr<Element>> children;
    std::vector<std::shared_ptr<Component>> components;
};

}  // namespace bivio

// Components must be complete for the member templates below.
#include "engine/Component.h"

namespace bivio {

template <class T, class... Args>
T* Element::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
}

template <class T>
T* Element::GetComponent() const {
    for (auto& c : components)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Element::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Element::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !activeSelf) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children)
        if (auto* t = child->FindInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Element::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Element::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    auto walk = [&](auto& self, const Element& e) -> void {
        if (!includeInactive && !e.activeSelf) return;
        for (auto* t : e.GetComponents<T>()) out.push_back(t);
        for (auto& child : e.children) self(self, *child);
    };
    walk(walk, *this);
    return out;
}

template <class T>
T* Element::GetComponentInParent() const {
    for (const Element* e = this; e; e = e->parent)
        if (auto* t = e->GetComponent<T>()) return t;
    return nullptr;
}

template <class F>
void Element::ForEachInHierarchy(F&& f) {
    f(*this);
    for (auto* child : Children()) child->ForEachInHierarchy(f);
}

}  // namespace bivio
