#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// The small state machine every computer-driven character runs: one per owner, each state object
// created the first time it is asked for and kept for the machine's lifetime (so a state's fields
// keep their values between visits and a transition allocates nothing once every state has been
// visited).

template <class TOwner>
class StateMachine;

// Base of every state. The hooks do nothing here; a state overrides the ones it needs.
template <class TOwner>
class BaseState {
public:
    virtual ~BaseState() = default;

    // Binds the state to the machine that created it (before OnCreated).
    void Init(StateMachine<TOwner>& machine) { stateMachine = &machine; }
    TOwner& Owner() const { return stateMachine->Owner(); }

    // Once, right after the state object is created and bound.
    virtual void OnCreated() {}
    // When the state becomes current.
    virtual void Enter() {}
    // Decisions (transitions), at the owner's logic interval.
    virtual void HandleLogic() {}
    // Once per frame: continuous work.
    virtual void FrameUpdate() {}
    // On each physics step (enemy bots only).
    virtual void PhysicsUpdate() {}
    // When the state stops being current.
    virtual void Exit() {}

protected:
    StateMachine<TOwner>* stateMachine = nullptr;
};

// The full name of a type as the compiler spells it ("OruBot::MoveState"), for the machine's keys.
template <class T>
constexpr std::string_view StateTypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    const size_t start = name.find(marker) + marker.size();
    const size_t end = name.find_first_of(";]", start);
    return name.substr(start, end - start);
}

template <class TOwner>
class StateMachine {
public:
    // The machine starts in a neutral state that does nothing (entered at once); nothing happens
    // until the owner changes state. With `handleLogicInterval` n the logic of FrameUpdate runs on
    // every (n + 1)-th call.
    StateMachine(TOwner& owner, int handleLogicInterval)
        : owner_(&owner), handleLogicInterval_(handleLogicInterval) {
        neutral_[0].Init(*this);
        neutral_[1].Init(*this);
        prevState_ = &neutral_[0];
        currentState_ = &neutral_[1];
        currentState_->Enter();
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Exit the current state, enter TState (created on first use). There is no same-state check:
    // changing to the current state exits and re-enters it.
    template <class TState>
    void ChangeState() {
        CurrentStateName = StateTypeName<TState>();
        currentState_->Exit();
        BaseState<TOwner>* next = &GetState<TState>();
        prevState_ = currentState_;
        currentState_ = next;
        currentState_->Enter();
    }

    // The machine's instance of TState, created, bound and OnCreated on first use.
    template <class TState>
    TState& GetState() {
        constexpr std::string_view key = StateTypeName<TState>();
        for (auto& [name, state] : states_) {
            if (name == key) return static_cast<TState&>(*state);
        }
        auto created = std::make_unique<TState>();
        TState& state = *created;
        states_.emplace_back(key, std::move(created));
        state.Init(*this);
        state.OnCreated();
        return state;
    }

    // Exit the current state and enter the previous one, which becomes current; PrevState is not
    // changed (so both are then the same object).
    void BackToPrevState() {
        currentState_->Exit();
        prevState_->Enter();
        currentState_ = prevState_;
    }

    // The per-frame driver: the current state's FrameUpdate, then its HandleLogic when the
    // interval has passed.
    void FrameUpdate() {
        currentState_->FrameUpdate();
        if (frameCount_ < handleLogicInterval_) {
            ++frameCount_;
        } else {
            frameCount_ = 0;
            currentState_->HandleLogic();
        }
    }

    BaseState<TOwner>* CurrentState() const { return currentState_; }
    BaseState<TOwner>* PrevState() const { return prevState_; }
    TOwner& Owner() const { return *owner_; }
    int HandleLogicInterval() const { return handleLogicInterval_; }
    // Whether the machine's TState object is the current state.
    template <class TState>
    bool IsIn() const {
        constexpr std::string_view key = StateTypeName<TState>();
        for (const auto& [name, state] : states_) {
            if (name == key) return state.get() == currentState_;
        }
        return false;
    }

    // Full type name of the current state ("" in the neutral state); for inspection only.
    std::string_view CurrentStateName;

private:
    TOwner* owner_;
    int handleLogicInterval_;
    int frameCount_ = 0;
    BaseState<TOwner> neutral_[2];
    BaseState<TOwner>* currentState_;
    BaseState<TOwner>* prevState_;
    std::vector<std::pair<std::string_view, std::unique_ptr<BaseState<TOwner>>>> states_;
};
