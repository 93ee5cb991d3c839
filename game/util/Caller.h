#pragma once

namespace KeloExtension {

// A timer kept in a field and polled by its owner: Call() is true once the game clock (seconds
// since start, scaled) has passed nextTime, and then re-arms. The base never re-arms by itself,
// so a fresh Caller fires on every Call() once the clock has passed 0. Needs a running Runtime.
class Caller {
public:
    Caller() = default;
    virtual ~Caller() = default;

    // The game clock is past nextTime.
    bool CanCall() const;
    // When CanCall(): re-arms through ResetNextTime() and returns true; otherwise false.
    bool Call();
    void SetNextTime(float time) { nextTime = time; }
    // Re-arms from now, as a successful Call() does (the base leaves nextTime as it is).
    void ReArm() { ResetNextTime(); }
    // nextTime minus the game clock [s]; negative once it may fire.
    float GetTimeLeft() const;

    float nextTime = 0;  // game-clock second after which Call() fires

protected:
    // Sets the next firing time after a successful Call(); the base leaves it unchanged.
    virtual void ResetNextTime() {}
};

}  // namespace KeloExtension
