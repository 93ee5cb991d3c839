/*
 * Creates blank RGBA images and decodes image files into the same layout.
 */
#include "engine/render/Texture.h"

#include <cstring>

#include "engine/core/Log.h"
#include "stb_image.h"

namespace engine {

Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

std::shared_ptr<Texture> Texture::Load(const std::string& file) {
    int w = 0, h = 0, n = 0;
    // stb_image returns the top row first by default; flipping makes row 0 the bottom one.
    stbi_set_flip_vertically_on_load(1);
    // Asking for 4 channels converts other layouts, so the copy below can count on w * h * 4
    // bytes.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error(Str("image ", file, ": ", stbi_failure_reason()));
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h);
    std::memcpy(tex->Pixels().data(), data, static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return tex;
}

}  // namespace engine
