#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Continuations waiting for the next frame's service pump, so a service never calls its user
// back from inside the call that started the work. Main thread only.
class CallbackQueue {
public:
    void Post(std::function<void()> fn) { pending_.push_back(std::move(fn)); }
    // Runs what was posted before this call; work posted meanwhile waits for the next Run.
    void Run() {
        std::vector<std::function<void()>> now;
        now.swap(pending_);
        for (auto& fn : now) fn();
    }
    bool Empty() const { return pending_.empty(); }

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
