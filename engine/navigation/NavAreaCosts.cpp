/*
 * Keeps travel costs in a table by polygon area plus a list of distinct link costs, and copies
 * both into Detour query filters. LinkPolyArea turns a link's cost into the area number for its
 * polygon and FillFilter prices that same number, so a filter filled before a new link class
 * appears has to be filled again to charge it.
 */
#include "engine/navigation/NavAreaCosts.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBaker.h"

namespace engine {

NavAreaCosts::NavAreaCosts() {
    std::fill(std::begin(areaCost_), std::end(areaCost_), 1.0f);
}

bool NavAreaCosts::Set(int area, float cost) {
    if (area < 0 || area > NavGeometry::kMaxArea) {
        Log::Warning(Str("Navigation: area ", area, " does not exist (0..", NavGeometry::kMaxArea, ")"));
        return false;
    }
    // Area 3 lands in entry 4. A cost of 0 becomes 0.01; NaN or infinity becomes 1.
    areaCost_[area + 1] = std::isfinite(cost) ? std::max(0.01f, cost) : 1.0f;
    return true;
}

float NavAreaCosts::Get(int area) const {
    return area >= 0 && area <= NavGeometry::kMaxArea ? areaCost_[area + 1] : 1.0f;
}

uint8_t NavAreaCosts::LinkPolyArea(float cost, int area) {
    if (cost > 0 && std::isfinite(cost)) {
        auto it = std::find(linkCosts_.begin(), linkCosts_.end(), cost);
        if (it == linkCosts_.end()) {
            if (static_cast<int>(linkCosts_.size()) < kMaxLinkCostClasses) {
                linkCosts_.push_back(cost);
                it = linkCosts_.end() - 1;
            } else {
                Log::WarningOnce(
                    "navlinkcost",
                    "Navigation: too many different link costs; extra ones cost what their area costs");
                return static_cast<uint8_t>(area + 1);
            }
        }
        // The third distinct cost gets 16 + 2 = 18. Classes are never removed, so numbers already
        // handed out keep their cost.
        return static_cast<uint8_t>(kFirstLinkCostArea + (it - linkCosts_.begin()));
    }
    return static_cast<uint8_t>(area + 1);
}

void NavAreaCosts::FillFilter(dtQueryFilter& f, int areaMask) const {
    f.setIncludeFlags(
        static_cast<unsigned short>(static_cast<unsigned>(areaMask) & NavMeshBaker::kAreaFlagsMask));
    f.setExcludeFlags(NavMeshBaker::kDisabledFlag);
    // Resets every entry first, since the filter may hold prices from an earlier fill.
    for (int a = 0; a < 64; ++a) f.setAreaCost(a, 1.0f);
    for (int a = 0; a <= NavGeometry::kMaxArea; ++a) f.setAreaCost(a + 1, areaCost_[a + 1]);
    for (size_t i = 0; i < linkCosts_.size(); ++i)
        f.setAreaCost(kFirstLinkCostArea + static_cast<int>(i), linkCosts_[i]);
}

}  // namespace engine
