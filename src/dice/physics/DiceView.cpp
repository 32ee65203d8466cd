/*
 * Redraws the dice as flat polygons every frame, relying on drawing order instead of a depth test.
 * Dice are sorted from far to near, and each adds its shadow, then its visible faces, each
 * followed by its pips. World points pass through the dice camera, so the results are fractions of
 * the view. The spawner's dice are only read, while the polygon list is cleared and refilled on
 * each pass.
 */
#include "dice/physics/DiceView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dice/physics/DiceSpawner.h"
#include "engine/Element.h"
#include "engine/controls/Polygons.h"

namespace bivio {

namespace {

struct FaceAxes {
    btVector3 normal, u, v;
};
// Each face's outward normal and two axes across it.
const FaceAxes FACES[] = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                          {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                          {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}}};

struct Pip {
    float u, v;
};
// The pips of each value, on a grid of -1, 0, 1 across the face.
const std::vector<Pip>& PipsOf(int value) {
    static const std::vector<Pip> layouts[7] = {
        {},
        {{0, 0}},
        {{-1, -1}, {1, 1}},
        {{-1, -1}, {0, 0}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
        {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}}};
    // The value is the index into the layouts. Clamping keeps the lookup in range, and 0, which
    // SixFacedValue returns for an unknown axis, draws no pips.
    return layouts[std::clamp(value, 0, 6)];
}

constexpr int PIP_SEGMENTS = 12;
// Unit length makes the dot product with a face normal the cosine of the angle between them.
const btVector3 LIGHT = btVector3(-0.35f, 1, 0.45f).normalized();

Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

void DiceView::Awake() {
    // A reference set beforehand is kept; the lookup only fills one that is missing.
    if (!spawner) spawner = GetComponent<DiceSpawner>();
    if (!shapes) shapes = GetComponent<Polygons>();
}

void DiceView::Update() {
    Refresh();
}

void DiceView::Refresh() {
    DiceSpawner* s = spawner.Get();
    Polygons* out = shapes.Get();
    // Without a source or a target the polygons stay as they were.
    if (!s || !out) return;
    out->polygons.clear();
    const DiceCamera& camera = s->CageCamera;
    auto project = [&](const btVector3& w) {
        btVector3 v = camera.WorldToViewport(w);
        return Vec2(v.x(), v.y());
    };

    // Farther dice first, so nearer ones cover them.
    std::vector<const Die*> order;
    for (const auto& d : s->Dice()) order.push_back(d.get());
    auto distance = [&](const Die* d) {
        return d->rb->getWorldTransform().getOrigin().distance(camera.position);
    };
    // Dice at equal distance keep their order in the list, so they do not swap places from frame
    // to frame.
    std::stable_sort(order.begin(), order.end(),
                     [&](const Die* a, const Die* b) { return distance(a) > distance(b); });

    const Adjust& ground = s->CageElement(Adjust::Position::GROUND);
    // The position is the slab's centre and the scale its full thickness: a centre at y 2 with
    // thickness 1 puts the surface at 2.5.
    float floorY = ground.WorldPosition().y() + ground.LocalScale().y() / 2;
    for (const Die* d : order) {
        const btTransform& t = d->rb->getWorldTransform();
        float half = d->Size() / 2;
        // A soft shadow on the floor under the die.
        {
            btVector3 c = t.getOrigin();
            float r = half * 1.25f;
            Polygons::Polygon shade;
            shade.fill = shadow;
            for (int i = 0; i < PIP_SEGMENTS * 2; ++i) {
                float a = 2 * std::numbers::pi_v<float> * float(i) / (PIP_SEGMENTS * 2);
                shade.points.push_back(project({c.x() + r * std::cos(a) + half * 0.2f, floorY,
                                                c.z() + r * std::sin(a) + half * 0.2f}));
            }
            out->polygons.push_back(std::move(shade));
        }
        for (const FaceAxes& f : FACES) {
            btVector3 n = t.getBasis() * f.normal;
            btVector3 centre = t(f.normal * half);
            // A face shows only if the camera is on its outer side. For an upright die straight
            // below the camera, just the top passes.
            if ((camera.position - centre).dot(n) <= 0) continue;  // faces away
            btVector3 u = t.getBasis() * f.u * half, v = t.getBasis() * f.v * half;
            // Brightness runs from 0.55 for faces turned from the light to 1 for one facing it
            // squarely.
            float light = 0.55f + 0.45f * std::max(0.0f, float(n.dot(LIGHT)));
            Polygons::Polygon face;
            face.fill = Shade(body, light);
            face.outline = edge;
            face.outlineWidth = 2;
            // The corners go round the face in turn; another order would make the outline cross
            // itself.
            for (btVector3 corner :
                 {centre - u - v, centre + u - v, centre + u + v, centre - u + v})
                face.points.push_back(project(corner));
            out->polygons.push_back(std::move(face));

            // The normal is in the die's own axes, so the value stays with the face however the
            // die turns, and the exact comparison finds it.
            int value = DieTemplate::SixFacedValue(f.normal);
            // Both are fractions of half the edge, as u and v are already scaled by it. On a die
            // of size 1, outer pips sit 0.25 from the centre along each axis with radius 0.08,
            // inside the face's 0.5.
            float spacing = 0.5f, radius = value == 1 ? 0.24f : 0.16f;
            for (const Pip& p : PipsOf(value)) {
                Polygons::Polygon dot;
                dot.fill = Shade(value == 1 ? ace : pip, 0.7f + 0.3f * light);
                btVector3 at = centre + n * 0.002f + u * (p.u * spacing) + v * (p.v * spacing);
                for (int i = 0; i < PIP_SEGMENTS; ++i) {
                    float a = 2 * std::numbers::pi_v<float> * float(i) / PIP_SEGMENTS;
                    dot.points.push_back(
                        project(at + u * (radius * std::cos(a)) + v * (radius * std::sin(a))));
                }
                out->polygons.push_back(std::move(dot));
            }
        }
    }
}

}  // namespace bivio
