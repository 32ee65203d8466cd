// What the engine asks of a renderer each frame: read input, draw the element tree, offer the
// immediate-mode overlay for the `OnGui` pass, then finish the frame.
#pragma once

namespace bivio {

class Engine;
class ImmediateGui;

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Input phase: turn pending window or terminal events into clicks and keys.
    virtual void Input(Engine&) {}
    // Draw phase: the tree first.
    virtual void Draw(Engine& engine) = 0;
    // Then the overlay that the behaviours' `OnGui` draw into.
    virtual ImmediateGui& Overlay() = 0;
    // Then present what was drawn.
    virtual void EndDraw(Engine&) {}
};

}  // namespace bivio
