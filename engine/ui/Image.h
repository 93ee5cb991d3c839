#pragma once

#include <memory>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or a plain rectangle) on a canvas. Sliced keeps the sprite's 9-slice borders at
// their size; Filled shows `fillAmount` (0..1) of the picture: horizontal and vertical fills
// grow from the origin edge (fillOrigin 0 = left/bottom, 1 = right/top), radial fills sweep
// from the top (fillOrigin 0 = top, 1 = right, 2 = bottom, 3 = left), clockwise unless told. A
// horizontal or vertical fill of a sliced sprite shows that part of the sliced shape (its rounded
// ends stay round: a fill never leaves the outline of the shape at full).
class Image final : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;  // "type" names the component in JSON
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Populate(UiGeometry& out, glm::vec4 rect) const override;
};

}  // namespace engine

ENGINE_ENUM(engine::ImageType, {"Simple", 0}, {"Sliced", 1}, {"Filled", 2});
ENGINE_ENUM(engine::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2});
