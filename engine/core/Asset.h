#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;

// Something loaded from the asset root by resource path and shared: records (tuning and data
// lists), templates, scenes, and the media types of other modules (sprites, clips, meshes).
class Asset : public Object {
public:
    // The resource path it was loaded from ("Datas/_List/Worlds"), or "" if made in code.
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    // Authored fields of a JSON asset. Overrides call the base first.
    virtual void Fields(FieldVisitor& /*visitor*/) {}
    // Called once after the fields were filled (and references to other assets loaded).
    virtual void OnLoaded() {}

private:
    std::string path_;
};

}  // namespace engine
