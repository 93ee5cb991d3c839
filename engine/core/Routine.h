#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class AsyncOperation;

// What a suspended routine waits for. Any wait is over at the earliest on the frame after it began.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, Routine, Async };
    Kind kind = Kind::None;
    double until = 0;                 // clock value for the seconds waits
    std::function<bool()> predicate;  // Until
    uint64_t routine = 0;             // Routine: id of the awaited routine
    std::shared_ptr<const void> async;  // Async: keeps the awaited operation's state alive
    std::function<bool()> asyncDone;
    int64_t frame = 0;                // frame the wait began
};

// Identifies a started routine; stays valid (IsRunning false) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The return type of a routine: a C++20 coroutine run by the engine once per frame (stage 5).
//
//   Routine DoorQv::Open() {
//       co_await WaitSeconds(0.5f);        // game time
//       co_await WaitRealSeconds(2);       // real time, runs at time scale 0
//       co_await WaitUntil([this] { return ready; });
//       co_await Blink();                  // runs a child routine to its end
//   }
//   StartRoutine(Open());
//
// A routine belongs to a component: it stops when the component's object is deactivated or
// destroyed. Stopped routines never resume; their frames are freed at a safe point.
//
// Compiler pitfall (g++ 12): a lambda temporary inside a co_await expression whose captures have
// destructors (a Ref, a shared_ptr, a string) is destroyed twice after the resume. Build such an
// awaitable as a named local first:  WaitUntil ready{[ref] { return !ref; }}; co_await ready;
// Captures of `this`, pointers and numbers are safe inline.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        uint64_t id = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames come from a pool of cells of their own: starting one asks no heap
        // once a routine of its size has run before.
        static void* operator new(std::size_t bytes);
        static void operator delete(void* frame, std::size_t bytes);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it at once as a child of the awaiting one (same owner); the
    // awaiting routine resumes as soon as the child ends.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Awaitables for routines.
struct WaitSeconds {
    float seconds;  // game time; 0 means the next frame
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;  // real (unscaled) time
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;  // checked once per frame, from the next frame on
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// Waits until a routine started elsewhere has ended (or was stopped).
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Runs routines for one Runtime.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine until its first wait. `owner` may be null (a routine of the engine itself).
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);        // also stops the routines it is running as children
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Resumes every routine whose wait is over, in start order (stage 5 of the frame).
    void ResumeReady(int64_t frame, double gameTime, double realTime);
    // Frees the frames of finished and stopped routines; call where no routine is executing.
    void Collect();
    // Stops and frees everything (runtime shutdown).
    void Clear();

    // Internals used by the awaitables.
    struct Entry;
    Entry* Find(uint64_t id) const;
    uint64_t Adopt(Routine::Handle h, const Entry* parent);
    static RoutineScheduler* Current();

private:
    void Kill(Entry& entry);
    std::vector<std::unique_ptr<Entry>> entries_;  // in start order, so in order of id
    std::vector<std::unique_ptr<Entry>> spare_;    // entries of freed routines, for the next ones
    uint64_t nextId_ = 1;
};

}  // namespace engine
