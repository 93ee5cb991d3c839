#pragma once

#include <cstdint>
#include <vector>

class dtQueryFilter;

namespace engine {

// What travel over each polygon area costs, for the filters of queries and agents. Polygon area
// a + 1 is the authored area a (0..14); links with a cost of their own get a polygon area per
// different cost, from 16 up, so that one filter prices every link right.
class NavAreaCosts {
public:
    NavAreaCosts();

    // Travel cost per metre of an area (0..14), kept ≥ 0.01 (not finite: 1). False, with a
    // warning, for an area that does not exist.
    bool Set(int area, float cost);
    // 1 for an area that does not exist.
    float Get(int area) const;
    // The polygon area of a link: a class of its own when `cost` > 0, else that of `area`.
    // Past the last free class a new cost logs once and uses the area's cost.
    uint8_t LinkPolyArea(float cost, int area);
    // Walkable areas of the mask, disabled polygons excluded, every area priced.
    void FillFilter(dtQueryFilter& filter, int areaMask) const;

private:
    static constexpr int kFirstLinkCostArea = 16;
    static constexpr int kMaxLinkCostClasses = 48;

    float areaCost_[64];            // by polygon area
    std::vector<float> linkCosts_;  // cost of polygon area kFirstLinkCostArea + i
};

}  // namespace engine
