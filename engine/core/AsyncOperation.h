#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// The progress of something that finishes on a later frame (an asset or scene load).
// Copies share one state. A routine can wait for it: `co_await operation;`.
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    bool IsDone() const { return state_->done; }
    bool Failed() const { return state_->failed; }
    float Progress() const { return state_->done ? 1.0f : state_->progress; }
    // Runs `fn` when the operation completes (at once if it already has).
    void OnCompleted(std::function<void()> fn) const {
        if (state_->done) {
            fn();
        } else {
            state_->completed.push_back(std::move(fn));
        }
    }

    // For the producer.
    void SetProgress(float p) const { state_->progress = p; }
    void Complete(bool failed = false) const {
        if (state_->done) return;
        state_->done = true;
        state_->failed = failed;
        auto callbacks = std::move(state_->completed);
        for (auto& fn : callbacks) fn();
    }

    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(Routine::Handle h) const {
        WaitUntil wait{[s = state_] { return s->done; }};
        wait.await_suspend(h);
    }
    void await_resume() const noexcept {}

private:
    struct State {
        bool done = false;
        bool failed = false;
        float progress = 0;
        std::vector<std::function<void()>> completed;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
