/*
 * Keeps each clock's tweens in a list of their own and steps them from runtime hooks. Add hands a
 * tween to its list, or to added_ while updating_ is above zero, because growing a list during its
 * walk could move its storage. Update steps and compacts a list in one pass, and bulk calls such
 * as Kill act on a snapshot; both raise updating_, and whichever brings it back to zero runs
 * Flush.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {
    hooks_[0] = runtime.AddStageHook(Stage::Tweens, 0, [this] {
        Update(TweenUpdate::Game, Time::DeltaTime());
        Update(TweenUpdate::Real, Time::UnscaledDeltaTime());
    });
    // Before the physics simulation (order 100) so moved bodies are synced into this step.
    hooks_[1] = runtime.AddStageHook(Stage::FixedStep, 0,
                                     [this] { Update(TweenUpdate::Fixed, Time::FixedDeltaTime()); });
}

TweenManager::~TweenManager() {
    // The hooks capture this, so they must not outlive the manager.
    for (int id : hooks_) runtime_.RemoveStageHook(id);
}

TweenManager& TweenManager::Current() {
    return *Runtime::Current().Get<TweenManager>();
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (tween->ease == Ease::Unset) tween->ease = defaultEase_;
    Tween handle(tween);
    if (updating_) {
        added_.push_back(std::move(tween));
    } else {
        ListOf(tween->update).push_back(std::move(tween));
    }
    return handle;
}

void TweenManager::Update(TweenUpdate clock, float dt) {
    List& list = ListOf(clock);
    // A counter, not a flag: a callback in this walk may call Kill, whose own decrement must not
    // flush into the list being walked.
    ++updating_;
    // One pass: advance, and keep what is still alive and still ours, in order.
    size_t kept = 0;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = list[i].get();
        if (t->IsAlive() && !t->InSequence()) {
            if (t->update != clock) {
                added_.push_back(std::move(list[i]));  // its clock was changed after it was made
                continue;
            }
            t->Step(dt);
        }
        // Tested again because a callback in Step may have killed it. From A, B, C with B dead, C
        // moves to slot 1 and the list shrinks to 2.
        if (t->IsAlive() && !t->InSequence()) {
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
    }
    list.resize(kept);
    --updating_;
    if (updating_ == 0) Flush();
}

void TweenManager::Flush() {
    for (auto& t : added_) {
        // A tween made in a callback may be killed or placed in a sequence before it gets here.
        if (t->IsAlive() && !t->InSequence()) ListOf(t->update).push_back(std::move(t));
    }
    added_.clear();
}

template <class Fn>
int TweenManager::ForEachMatching(Fn&& match, void (*action)(TweenCore&)) {
    // Callbacks run by the action may add or kill tweens; work on a snapshot. (Called from a
    // callback during an advance, the lists have empty slots where the pass moved tweens.)
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (auto* list : {&lists_[0], &lists_[1], &lists_[2], &added_}) {
        for (auto& t : *list) {
            if (t && t->IsAlive() && !t->InSequence() && match(*t)) hits.push_back(t);
        }
    }
    ++updating_;
    // hits shares ownership, so a tween stays valid even if an earlier action's callback killed
    // it; it still counts in the result.
    for (auto& t : hits) action(*t);
    --updating_;
    if (updating_ == 0) Flush();
    return static_cast<int>(hits.size());
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    // An empty id would equal the id of every tween that has none.
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return ForEachMatching(
        [&](TweenCore& t) { return t.id == id; },
        complete ? [](TweenCore& t) { t.Kill(true); } : [](TweenCore& t) { t.Kill(false); });
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Null is the default target, so it would match tweens with none set.
    if (!target) return 0;
    return ForEachMatching(
        [&](TweenCore& t) { return t.target == target; },
        complete ? [](TweenCore& t) { t.Kill(true); } : [](TweenCore& t) { t.Kill(false); });
}

int TweenManager::KillAll(bool complete) {
    return ForEachMatching([](TweenCore&) { return true; }, complete ? [](TweenCore& t) { t.Kill(true); }
                                                                     : [](TweenCore& t) { t.Kill(false); });
}

// A paused tween keeps its place in the list, so Play can find it later.
int TweenManager::Pause(const TweenId& id) {
    return ForEachMatching([&](TweenCore& t) { return t.id == id; }, [](TweenCore& t) { t.Pause(); });
}

int TweenManager::Play(const TweenId& id) {
    return ForEachMatching([&](TweenCore& t) { return t.id == id; }, [](TweenCore& t) { t.Play(); });
}

// Completing also kills these tweens, so a later Update or Flush drops them.
int TweenManager::Complete(const TweenId& id) {
    return ForEachMatching([&](TweenCore& t) { return t.id == id; }, [](TweenCore& t) { t.Complete(); });
}

// Paused tweens do not count, but one still in its start delay does. added_ is searched too, so a
// tween created in a callback is found at once.
bool TweenManager::IsTweening(const TweenId& id) const {
    for (auto* list : {&lists_[0], &lists_[1], &lists_[2], &added_}) {
        for (auto& t : *list) {
            if (t && t->IsPlaying() && !t->InSequence() && t->id == id) return true;
        }
    }
    return false;
}

bool TweenManager::IsTweeningTarget(const void* target) const {
    for (auto* list : {&lists_[0], &lists_[1], &lists_[2], &added_}) {
        for (auto& t : *list) {
            if (t && t->IsPlaying() && !t->InSequence() && t->target == target) return true;
        }
    }
    return false;
}

// Counts paused tweens as well, and a sequence as one.
size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto* list : {&lists_[0], &lists_[1], &lists_[2], &added_}) {
        for (auto& t : *list) n += t && t->IsAlive() && !t->InSequence();
    }
    return n;
}

}  // namespace engine
