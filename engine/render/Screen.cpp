/*
 * Keeps the surface size in two file-local integers, at least 1 each, so callers can divide by
 * them.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int width = 1280;
int height = 720;
}  // namespace

int Screen::Width() {
    return width;
}
int Screen::Height() {
    return height;
}
void Screen::SetSize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
}

}  // namespace engine
