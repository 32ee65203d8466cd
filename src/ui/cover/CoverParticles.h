// The cover's particle effect: motes of the book's particle picture that rise slowly from the
// lower part of the cover, swaying and fading in and out. Moved once per frame; nothing here
// catches the pointer.
#pragma once

#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Picture.h"

namespace bivio {

class CoverParticles : public Behaviour {
  public:
    PictureRef sprite;
    int count = 28;

    void Start() override;
    void Update() override;
    bool Animating() const override { return true; }

  private:
    struct Mote {
        Ref<Element> element;
        Vec2 position;
        float speed = 0, sway = 0, phase = 0, size = 0, age = 0, life = 1;
    };
    void Spawn(Mote& m, bool anywhere);
    std::vector<Mote> motes;
    std::minstd_rand random{20260101};
};

}  // namespace bivio
