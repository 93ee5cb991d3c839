#pragma once

#include "engine/core/Behaviour.h"

// A level-building tool for spiral stairs: Sort() turns the children, in order, into steps
// stepHeight apart and stepAngle degrees round from one another. Nothing calls it during play;
// the content check "spiral stairs" reports a placed one whose steps are not where Sort() puts
// them.
class SpiralSortQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    void Sort();
    // True when every child already stands where Sort() would put it.
    bool IsSorted() const;

    float stepHeight = 0.3f;  // [units]
    float stepAngle = 20;     // [degrees]
};

// The content check: every SpiralSortQv in every world's scene is sorted.
void RunSpiralSortChecks();
