#include "engine/navigation/NavWorld.h"

#include "engine/core/Runtime.h"

namespace engine {

NavWorld::NavWorld(Runtime& runtime)
    : runtime_(runtime),
      surfaces_(tiles_, links_, obstacles_),
      links_(runtime, tiles_, surfaces_, costs_),
      obstacles_(runtime, tiles_, surfaces_),
      tiles_(*this),
      queries_(*this),
      crowd_(*this) {}

NavWorld::~NavWorld() = default;

NavWorld* NavWorld::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<NavWorld>() : nullptr;
}

void NavWorld::Flush() {
    if (flushing_) return;
    flushing_ = true;
    // Links and obstacles are looked at once per frame; those added this frame at every flush
    // (their fields are often set just after the component is added).
    const int64_t frame = runtime_.Clock().frameCount;
    const bool onlyNew = frame == polledFrame_ && !surfaces_.BakesPending();
    polledFrame_ = frame;
    links_.Poll(onlyNew);
    obstacles_.Poll(onlyNew);
    surfaces_.BakePending();
    // Twice at most: a link end moved onto its polygon re-bakes a tile, then is checked again.
    for (int pass = 0; pass < 3; ++pass) {
        surfaces_.RebuildMarked();
        if (!tiles_.Changed() && !flagsDirty_) break;
        tiles_.ClearChanged();
        flagsDirty_ = false;
        links_.Refresh();
        ++version_;
    }
    surfaces_.SaveFresh();
    flushing_ = false;
    if (version_ != announcedVersion_) {
        announcedVersion_ = version_;
        const bool costs = costsChanged_;
        costsChanged_ = false;
        crowd_.OnMeshChanged(costs);
    }
}

void NavWorld::DrawDebug(const LineFn& line) {
    if (!tiles_.Mesh() || !line) return;
    queries_.DrawMesh(line);
    crowd_.DrawDebug(line);
}

}  // namespace engine
