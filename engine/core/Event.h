#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Unsubscribes its listener when destroyed or reset. Move-only; an empty one does nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id) : state_(std::move(state)), id_(id) {}
    Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)), id_(other.id_) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            id_ = other.id_;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto s = state_.lock()) s->Remove(id_);
        state_.reset();
    }
    bool Active() const { return !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    uint64_t id_ = 0;
};

// A typed multicast callback. Listeners run synchronously, in subscription order. A listener
// removed during a raise is not called afterwards; one added during a raise is first called by
// the next raise. Raising from a listener (re-entrancy) is allowed.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The listener stays subscribed until the returned token is destroyed or reset.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        uint64_t id = state_->nextId++;
        state_->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(listener), true}));
        return Subscription(state_, id);
    }

    void Raise(Args... args) const {
        std::shared_ptr<State> keep = state_;  // a listener may destroy the event's owner
        ++keep->depth;
        const size_t count = keep->slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot* slot = keep->slots[i].get();
            if (slot->alive) slot->fn(args...);
        }
        if (--keep->depth == 0 && keep->dirty) keep->Compact();
    }
    void operator()(Args... args) const { Raise(args...); }

    // Removes every listener (their tokens become inert).
    void Clear() {
        for (auto& slot : state_->slots) slot->alive = false;
        state_->dirty = true;
        if (state_->depth == 0) state_->Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& slot : state_->slots) n += slot->alive;
        return n;
    }

private:
    struct Slot {
        uint64_t id;
        Listener fn;
        bool alive;
    };
    struct State : detail::EventStateBase {
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t nextId = 1;
        int depth = 0;
        bool dirty = false;
        void Remove(uint64_t id) override {
            for (auto& slot : slots) {
                if (slot->id == id) slot->alive = false;
            }
            dirty = true;
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const std::unique_ptr<Slot>& s) { return !s->alive; });
            dirty = false;
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
