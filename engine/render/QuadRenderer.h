#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class QuadList;
struct RenderFrame;

// A component drawn as alpha-blended quads in the world (sprites, labels, particles, blob
// shadows). It joins the renderer's list while live, so the renderer asks only these.
class QuadRenderer : public Behaviour {
public:
    // Adds this frame's quads; called once per drawn frame, after the camera is known.
    virtual void AppendTo(QuadList& quads, const RenderFrame& frame) const = 0;

    // Subclasses that override these call them first.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
