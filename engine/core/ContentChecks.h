#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Invariants of authored content that only the game knows (unique IDs, no link cycles, ...),
// run by the content validator after every asset has loaded. A check reports each problem
// through the log (warning or error); the validator fails on any.
class ContentChecks {
public:
    using Check = std::function<void()>;
    static void Add(std::string name, Check check);
    static const std::vector<std::pair<std::string, Check>>& All();
};

}  // namespace engine
