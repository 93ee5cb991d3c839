/*
 * Gives each object a unique id and a life token whose clearing empties its Refs.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextObjectId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextObjectId++) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
