/*
 * Tallies the draw calls and triangles a frame would cost, adding to the counts already in the
 * stats it is given.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Mesh.h"

namespace engine {

void NullRenderBackend::Render(const RenderFrame& frame, RenderStats& stats) {
    auto count = [&](const std::vector<DrawBatch>& batches, int& calls, bool triangles) {
        for (const DrawBatch& b : batches) {
            // A batch of 50 boxes with 36 indices each is 1 call instanced or 50 without, and 600
            // triangles either way.
            calls += frame.instancing ? 1 : static_cast<int>(b.count);
            if (triangles)
                stats.triangles +=
                    static_cast<int64_t>(b.mesh->indices.size() / 3) * static_cast<int64_t>(b.count);
        }
    };
    count(frame.opaque, stats.drawCalls, true);
    count(frame.transparent, stats.drawCalls, true);
    // Shadow casters get their own call count and add no triangles.
    if (frame.shadows) count(frame.shadowCasters, stats.shadowDrawCalls, false);
    stats.drawCalls += static_cast<int>(frame.worldQuads.Commands().size());
    if (!frame.lines.empty()) ++stats.drawCalls;
    if (frame.ui) stats.uiDrawCalls = static_cast<int>(frame.ui->Commands().size());
    stats.drawCalls += stats.uiDrawCalls;
}

}  // namespace engine
