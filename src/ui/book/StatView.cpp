/*
 * Shows a statistic's texts and icon and animates them on demand. Render writes the labels, then
 * looks for a picture named after the statistic and falls back to the placeholder. Animate stops
 * the tweens kept in running, puts the body back at rest and starts the scale, the flashes and the
 * punch together, keeping their handles for the next call to stop.
 */
#include "ui/book/StatView.h"

#include "base/Utf8.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "services/EngineServices.h"
#include "services/Resources.h"

namespace bivio {

Element& StatView::Body() {
    Element* e = body.Get();
    return e ? *e : GetElement();
}

void StatView::Render(const std::string& name, std::int32_t value, IconCache* icons) {
    if (auto* label = StatName.Get()) label->text = name;
    if (auto* label = StatValue.Get()) label->text = std::to_string(value);
    auto* image = Image.Get();
    if (!image) return;
    Resources& resources = GetResources(GetEngine());
    auto load = [&](const std::string& path) {
        if (!icons) return resources.TryLoadPicture(path);
        auto it = icons->find(path);
        // A failed load is kept too, as a null picture, so a statistic without its own icon is not
        // looked up again on each render.
        if (it == icons->end()) it = icons->emplace(path, resources.TryLoadPicture(path)).first;
        return it->second;
    };
    PictureRef icon = load(ICON_FOLDER + Utf8::ToLower(name));
    if (!icon) icon = load(PLACEHOLDER_PATH);
    // Without even the placeholder the slot stays empty (the colour alone is not drawn).
    image->SetEnabled(icon != nullptr);
    image->picture = std::move(icon);
    image->SetNativeSize();
}

void StatView::Animate() {
    static const StatAnimSO defaults;
    const StatAnimSO& config = StatAnimConfig ? *StatAnimConfig : defaults;
    const float d = config.Duration;
    Engine& engine = GetEngine();
    Element& moving = Body();
    // A change during the last bounce starts again from rest, so bounces never add up.
    for (auto& t : running)
        if (t) t->Kill();
    running.clear();
    // Read once, before the first bounce: taken in the middle of a later punch, a displaced
    // position would become the rest.
    if (!hasRest) {
        rest = moving.rect.anchoredPosition;
        hasRest = true;
    }
    moving.rect.anchoredPosition = rest;
    moving.rect.localScale = {1, 1, 1};

    // Up in d, down in 0.6 d: a Duration of 0.5 gives 0.8 in all, while each flash below takes
    // 1.0.
    auto scale = NewSequence(engine, &moving);
    scale->Append(TweenScale(moving, config.Scale, d));
    scale->Append(TweenScale(moving, 1.0f, d * 0.6f));
    running.push_back(scale);

    auto flash = [&](Graphic* graphic) {
        if (!graphic) return;
        auto seq = NewSequence(engine, graphic);
        TweenHandle to = TweenColor(*graphic, config.FinalColor, d);
        to->SetEase(Ease::OutQuad);
        TweenHandle back = TweenColor(*graphic, Color::White(), d);
        back->SetEase(Ease::OutQuad);
        seq->Append(to);
        seq->Append(back);
        running.push_back(seq);
    };
    flash(Image.Get());
    flash(StatName.Get());
    flash(StatValue.Get());
    Punch(moving);
}

void StatView::Punch(Element& tr) {
    static const StatAnimSO defaults;
    const StatAnimSO& config = StatAnimConfig ? *StatAnimConfig : defaults;
    // Kept in running so that Animate can stop it; Punch itself does not stop an earlier one.
    running.push_back(PunchPosition(tr, {0, float(config.Distance), 0}, config.Duration,
                                    config.Vibrato, config.Elasticity, false));
}

}  // namespace bivio
