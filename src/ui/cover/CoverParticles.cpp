/*
 * Keeps a fixed set of motes rising. Start makes them and gives each a random state through Spawn;
 * Update ages and moves them, and calls Spawn again for a mote whose life is over, so elements are
 * reused. Without a sprite there are no motes and Update has nothing to move.
 */
#include "ui/cover/CoverParticles.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/controls/Image.h"

namespace bivio {

namespace {
float Between(std::minstd_rand& r, float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(r);
}
}  // namespace

void CoverParticles::Start() {
    if (!sprite) return;
    for (int i = 0; i < count; ++i) {
        Element* e = GetElement().AddChild("Mote");
        e->rect.anchorMin = e->rect.anchorMax = {0, 0};
        auto* image = e->AddComponent<Image>();
        image->picture = sprite;
        image->preserveAspect = true;
        image->raycastTarget = false;
        Mote m;
        m.element = e;
        Spawn(m, true);
        motes.push_back(m);
    }
    Update();
}

void CoverParticles::Spawn(Mote& m, bool anywhere) {
    Vec2 area = GetElement().Size();
    m.position = {Between(random, 0, area.x), anywhere ? Between(random, 0, area.y * 0.7f)
                                                       : Between(random, -40, area.y * 0.2f)};
    m.speed = Between(random, 25, 80);
    m.sway = Between(random, 8, 30);
    m.phase = Between(random, 0, 6.28f);
    m.size = Between(random, 10, 34);
    m.life = Between(random, 5, 10);
    // Drawn after life, which bounds it. The first motes get mixed ages, so they do not all fade
    // in together.
    m.age = anywhere ? Between(random, 0, m.life) : 0;
}

void CoverParticles::Update() {
    float dt = GetEngine().DeltaTime();
    for (Mote& m : motes) {
        Element* e = m.element.Get();
        if (!e) continue;
        m.age += dt;
        if (m.age >= m.life) Spawn(m, false);
        m.position.y += m.speed * dt;
        float t = m.age / m.life;
        // The sway is added to an unchanged x and not stored, so it cannot build up.
        float x = m.position.x + m.sway * std::sin(m.phase + m.age * 0.9f);
        e->rect.anchoredPosition = {x, m.position.y};
        e->rect.sizeDelta = {m.size, m.size};
        // In over the first fifth of its life, out over the last half.
        float alpha = std::min(1.0f, t * 5) * std::min(1.0f, (1 - t) * 2);
        // At t = 0.1 and at t = 0.75 alpha is 0.5; it nears 0 at both ends, which hides the jump
        // to a new place.
        if (auto* image = e->GetComponent<Image>()) image->color = {1, 0.92f, 0.7f, 0.8f * alpha};
    }
}

}  // namespace bivio
