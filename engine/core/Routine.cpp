/*
 * Runs coroutines cooperatively, resuming each when the wait stored in its promise is over. Start
 * hands a coroutine to the scheduler and runs it to its first suspension; an awaitable then
 * records a RoutineWait, which ResumeReady tests on later passes. Awaiting a Routine makes it a
 * child with its own entry, and its normal end passes control straight back to the parent.
 * Stopping just marks entries; Collect destroys the coroutine frames, so it must run between
 * passes and not from inside a routine.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/CellPool.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

// One adopted coroutine. A parent of 0 means none. Once Collect has destroyed the coroutine, the
// handle dangles until Adopt resets the entry for reuse.
struct RoutineScheduler::Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    const Component* owner = nullptr;
    uint64_t parent = 0;
    bool killed = false;
    bool Finished() const { return killed || handle.done(); }
};

namespace {

bool WaitOver(const RoutineWait& wait, int64_t frame, double gameTime, double realTime,
              const RoutineScheduler& scheduler) {
    // Whatever its kind, a wait set in frame 7 is first tested in frame 8, so the frame passed in
    // must follow the same count as Time::FrameCount().
    if (frame <= wait.frame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameSeconds: return gameTime >= wait.until;
        case RoutineWait::Kind::RealSeconds: return realTime >= wait.until;
        case RoutineWait::Kind::Until:
        case RoutineWait::Kind::Async: return !wait.predicate || wait.predicate();
        // A killed or already collected target also ends the wait, so a parent whose child was
        // stopped goes on.
        case RoutineWait::Kind::Routine: {
            const RoutineScheduler::Entry* target = scheduler.Find(wait.routine);
            return !target || target->Finished();
        }
    }
    return true;
}

}  // namespace

// --- Routine -------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    const RoutineScheduler::Entry* parentEntry = scheduler->Find(parent.promise().id);
    Handle child = Release();
    uint64_t childId = scheduler->Adopt(child, parentEntry);
    RoutineWait& wait = parent.promise().wait;
    // Written before the child runs: a child that ends without suspending reaches FinalAwaiter at
    // once, which looks for exactly this wait.
    wait = {};
    wait.kind = RoutineWait::Kind::Routine;
    wait.routine = childId;
    wait.frame = Time::FrameCount();
    // The child of a killed parent was adopted as killed, so it is not started and Collect frees
    // it. The parentEntry pointer survives Adopt because the vector holds entries through
    // unique_ptr.
    if (parentEntry && !parentEntry->killed) return child;
    return std::noop_coroutine();
}

void* Routine::promise_type::operator new(std::size_t bytes) {
    return CellsOf<Routine>().Allocate(bytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) {
    CellsOf<Routine>().Free(frame, bytes);
}

// Logs and swallows the exception, so the routine ends as if it had finished and an awaiting
// parent goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("routine stopped by an exception: ", e.what()));
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (!scheduler) return std::noop_coroutine();
    RoutineScheduler::Entry* self = scheduler->Find(h.promise().id);
    if (!self || !self->parent) return std::noop_coroutine();
    RoutineScheduler::Entry* parent = scheduler->Find(self->parent);
    if (!parent || parent->Finished()) return std::noop_coroutine();
    RoutineWait& wait = parent->handle.promise().wait;
    // Resumes the parent only if it is still waiting for this very child.
    if (wait.kind != RoutineWait::Kind::Routine || wait.routine != self->id) return std::noop_coroutine();
    wait = {};
    return parent->handle;  // the parent goes on at once, in the same frame
}

// --- Awaitables ----------------------------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait& w = h.promise().wait;
    w = {};
    // Zero or negative seconds still give up one frame.
    w.kind = seconds > 0 ? RoutineWait::Kind::GameSeconds : RoutineWait::Kind::NextFrame;
    // At game time 10.0, a wait of 0.5 ends on the first later frame whose game time is at least
    // 10.5.
    w.until = Time::GameTimeD() + seconds;
    w.frame = Time::FrameCount();
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = seconds > 0 ? RoutineWait::Kind::RealSeconds : RoutineWait::Kind::NextFrame;
    w.until = Time::RealTimeD() + seconds;
    w.frame = Time::FrameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::FrameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Until;
    // The predicate is moved out, so this object serves a single wait. An empty predicate ends the
    // wait on the next frame.
    w.predicate = std::move(predicate);
    w.frame = Time::FrameCount();
}

bool WaitRoutine::await_ready() const {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    return !scheduler || !scheduler->IsRunning(routine);
}

// Makes no parent link, so the waiter is resumed by ResumeReady and not directly when the target
// ends.
void WaitRoutine::await_suspend(Routine::Handle h) const {
    RoutineWait& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Routine;
    w.routine = routine.id;
    w.frame = Time::FrameCount();
}

// --- Scheduler -----------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// Binary search, relying on entries_ being sorted by id. With ids 3, 5 and 8, looking for 6 lands
// on 8 and gives null.
RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

// Ids only grow and entries are appended, which keeps entries_ sorted for Find. A child takes its
// parent's owner, so StopAll reaches it too.
uint64_t RoutineScheduler::Adopt(Routine::Handle h, const Entry* parent) {
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = Entry{};
    }
    entry->id = nextId_++;
    entry->handle = h;
    h.promise().id = entry->id;
    if (parent) {
        entry->owner = parent->owner;
        entry->parent = parent->id;
        entry->killed = parent->killed;
    }
    entries_.push_back(std::move(entry));
    return entries_.back()->id;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = Adopt(h, nullptr);
    // Must precede resume(), which may start further routines and so change what back() refers to.
    entries_.back()->owner = owner;
    h.resume();
    return {id};
}

// Marks the entry and, recursively, its descendants. The coroutine is not destroyed here because
// it may be the one now running, as when a routine stops itself.
void RoutineScheduler::Kill(Entry& entry) {
    if (entry.killed) return;
    entry.killed = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->parent == entry.id) Kill(*entries_[i]);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = Find(handle.id)) Kill(*e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->owner == owner) Kill(*entries_[i]);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e && !e->Finished();
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e->Finished();
    return n;
}

void RoutineScheduler::ResumeReady(int64_t frame, double gameTime, double realTime) {
    // Routines started during this pass are appended beyond count and left for the next one.
    // Indexing is needed because such an append can reallocate entries_.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->Finished()) continue;
        RoutineWait& wait = e->handle.promise().wait;
        if (!WaitOver(wait, frame, gameTime, realTime, *this)) continue;
        // Cleared before resuming, since the routine writes its next wait while it runs.
        wait = {};
        e->handle.resume();
    }
}

void RoutineScheduler::Collect() {
    // Keeps the order (so the ids stay sorted); a freed routine's entry waits in spare_.
    size_t kept = 0;
    // Live entries are swapped forward over finished ones: ids 1, 2, 3 with 2 finished become 1,
    // 3, 2, and the tail goes to spare_. A finished entry moves only to a slot already visited, so
    // it is destroyed once.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->Finished()) {
            if (kept != i) std::swap(entries_[kept], entries_[i]);
            ++kept;
            continue;
        }
        entries_[i]->handle.destroy();
    }
    for (size_t i = kept; i < entries_.size(); ++i) spare_.push_back(std::move(entries_[i]));
    entries_.resize(kept);
}

// Marking everything killed first makes Collect destroy every coroutine, waiting ones included.
void RoutineScheduler::Clear() {
    for (auto& e : entries_) e->killed = true;
    Collect();
}

}  // namespace engine
