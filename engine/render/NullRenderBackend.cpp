/*
 * Tallies draw calls and triangles from a frame's batches, quads, lines and UI. Counts add to what
 * stats already holds.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Mesh.h"

namespace engine {

void NullRenderBackend::Render(const RenderFrame& frame, RenderStats& stats) {
    auto count = [&](const std::vector<DrawBatch>& batches) {
        for (const DrawBatch& b : batches) {
            // Five instances cost one call with instancing and five without; the triangle count is
            // the same.
            int n = frame.instancing ? 1 : static_cast<int>(b.instances.size());
            stats.drawCalls += n;
            if (frame.shadows && b.castShadows) stats.shadowDrawCalls += n;
            stats.triangles +=
                static_cast<int64_t>(b.mesh->indices.size() / 3) * static_cast<int64_t>(b.instances.size());
        }
    };
    count(frame.opaque);
    count(frame.transparent);
    stats.drawCalls += static_cast<int>(frame.worldQuads.Commands().size());
    if (!frame.lines.empty()) ++stats.drawCalls;
    if (frame.ui) stats.uiDrawCalls = static_cast<int>(frame.ui->Commands().size());
    // UI calls are reported separately and also included in the total.
    stats.drawCalls += stats.uiDrawCalls;
}

}  // namespace engine
