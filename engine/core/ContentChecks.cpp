/*
 * Keeps named checks in one process-wide list, in order of first addition.
 */
#include "engine/core/ContentChecks.h"

namespace engine {
namespace {
std::vector<std::pair<std::string, ContentChecks::Check>>& List() {
    // Built on the first call, so Add also works during static initialisation.
    static std::vector<std::pair<std::string, ContentChecks::Check>> list;
    return list;
}
}  // namespace

void ContentChecks::Add(std::string name, Check check) {
    // A known name keeps its position and gets the new check.
    for (auto& [n, c] : List()) {
        if (n == name) {
            c = std::move(check);
            return;
        }
    }
    List().emplace_back(std::move(name), std::move(check));
}

const std::vector<std::pair<std::string, ContentChecks::Check>>& ContentChecks::All() { return List(); }

}  // namespace engine
