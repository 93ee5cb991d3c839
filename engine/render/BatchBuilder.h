#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class Mesh;
class Material;

// Groups one frame's instances by mesh × material × shadow flags into draw batches over one
// shared instance array. Two passes (count, then place), a hash table cleared by a frame stamp:
// once its buffers have grown to the scene it allocates nothing.
class BatchBuilder {
public:
    void Begin();
    // `matrix` must stay valid until Finish; `distance` from the camera (a batch keeps its
    // nearest, for drawing front to back).
    void Add(const Mesh* mesh, const Material* material, bool castShadows, bool receiveShadows,
             const glm::mat4* matrix, float distance = 0);
    // Appends the batches to `out` (after what it holds), in order of their first Add, and
    // their instances to `instances`.
    void Finish(std::vector<DrawBatch>& out, std::vector<glm::mat4>& instances);

private:
    struct Slot {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        uint32_t flags = 0;
        uint32_t stamp = 0;  // a slot from an earlier frame counts as empty
        uint32_t batch = 0;
    };
    struct Item {
        uint32_t batch;
        const glm::mat4* matrix;
    };
    uint32_t FindOrAdd(const Mesh* mesh, const Material* material, uint32_t flags);
    void Grow();

    std::vector<Slot> table_;  // power-of-two size, at most half full
    std::vector<Item> items_;
    std::vector<DrawBatch> batches_;
    std::vector<uint32_t> cursor_;
    uint32_t stamp_ = 0;
};

}  // namespace engine
