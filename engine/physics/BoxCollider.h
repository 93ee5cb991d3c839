#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box of `size` (full extents, local units) around the collider's centre.
class BoxCollider final : public Collider {
public:
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size);

    bool Describe(ShapeDesc& out, std::string& problem) const override;
    void Fields(FieldVisitor& v) override;

private:
    glm::vec3 size_{1};
};

}  // namespace engine
