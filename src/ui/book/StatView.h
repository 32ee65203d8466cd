// One statistic in the footer's strip: its icon, name and value. When the statistic changes
// it bounces: it grows and shrinks back, its icon and labels flash to the configured colour
// and back to white, and it punches upwards. `body` is the part that moves, so the strip's
// layout keeps its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Tween.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "ui/book/StatAnimSO.h"

namespace bivio {

// Pictures by resource path, loaded once for a whole strip: a character of many statistics
// would otherwise read and decode the same placeholder once per statistic and render.
using IconCache = std::unordered_map<std::string, PictureRef>;

class StatView : public Behaviour {
  public:
    static inline const std::string ICON_FOLDER = "Book/UI/Footer/";
    static inline const std::string PLACEHOLDER_PATH = "_Common/UI/Footer/placeholder";

    Ref<Label> StatName;
    Ref<Label> StatValue;
    Ref<bivio::Image> Image;
    std::shared_ptr<const StatAnimSO> StatAnimConfig;
    // What scales and punches (the view's own element when not set).
    Ref<Element> body;

    // The name and the value in decimal; the icon "Book/UI/Footer/<name in lower case>", or
    // the placeholder, at its own size. With `icons`, pictures already loaded are taken from
    // there and new ones kept there.
    void Render(const std::string& name, std::int32_t value, IconCache* icons = nullptr);
    void Animate();
    void Punch(Element& tr);

  private:
    Element& Body();
    std::vector<TweenHandle> running;
    Vec2 rest;
    bool hasRest = false;
};

}  // namespace bivio
