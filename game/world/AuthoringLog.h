#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// "Parent/Child/Object": an object named by its place in the scene, for log lines.
std::string ObjectPath(const engine::GameObject& go);

// Reports authored content that cannot work (a mover without a path, a zero speed): one error
// line "<Type> on '<path>': <what>". Logged when the object wakes, so the content validator,
// which builds every template and scene, fails on it too.
void LogAuthoringError(const engine::Component& component, std::string_view what);
