// What the character sheet's pages and the inventory and badge panels share: the main scroll
// area they are shown in, the making of the next page under the screen's canvas, the click of
// their buttons, and the name a character goes by.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Assert.h"
#include "base/Event.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/TemplateLibrary.h"
#include "model/Character.h"

namespace bivio {

class ScrollViewController;

namespace SheetPanel {

inline const std::string NO_SCROLL_VIEW =
    "No parent ScrollViewController for this character sheet!";

// The controller of the element tagged "ScrollViewMain"; none, with NO_SCROLL_VIEW logged,
// when the screen has none.
ScrollViewController* FindScrollView(Engine& engine);

// Makes `tmpl` under the element tagged "UICanvas" and gives the `T` on its root; none when
// the template cannot be made or does not carry one (a fault of ours, reported there).
Element* Instantiate(Engine& engine, const Template& tmpl);
template <class T>
T* Create(Engine& engine, const Template& tmpl) {
    Element* root = Instantiate(engine, tmpl);
    if (!root) return nullptr;
    auto* t = root->GetComponent<T>();
    if (!BIVIO_VERIFY(t, "the template " + tmpl.name + " does not carry what it is made for"))
        root->Destroy();
    return t;
}

// Back to the statistics page from another page or panel: a new one is made, then `close`
// closes the current one, then the new one shows `character` (the play state's when none)
// with the play state's inventory and badge list.
void OpenStats(Engine& engine, const Template& statsTemplate, const std::function<void()>& close,
               std::shared_ptr<Character> character = nullptr);

// What a page's button does: the click sound, then the event if anyone listens.
void Raise(const Event<>& event);

// The biography's name when it has one, the character's id otherwise.
std::string DisplayName(const Character& character);

}  // namespace SheetPanel

}  // namespace bivio
