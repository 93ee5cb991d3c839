#pragma once

class PlayerQv;

// Contracts through which world objects react to the player. The component implementing one must
// sit on the same object as the collider (the player's trigger manager and ground check look
// only there) and is handed the player; world objects never search for it themselves.

// The player's capsule started overlapping this trigger volume (also replayed after teleports).
class IPlayerEnterTriggerQv {
public:
    virtual ~IPlayerEnterTriggerQv() = default;
    virtual void OnPlayerEnter(PlayerQv& player) = 0;
};

// The capsule stopped overlapping this trigger volume.
class IPlayerExitTriggerQv {
public:
    virtual ~IPlayerExitTriggerQv() = default;
    virtual void OnPlayerExit(PlayerQv& player) = 0;
};

// Called at the trigger manager's stay interval while the capsule overlaps this volume and its
// collider is enabled.
class IPlayerStayTriggerQv {
public:
    virtual ~IPlayerStayTriggerQv() = default;
    virtual void OnPlayerStay(PlayerQv& player) = 0;
};

// A solid object the player stands on. Both are asked on every ground check whose cast hits this
// object's collider while the player moves downward (not only on the first contact).
class IGroundObjectQv {
public:
    virtual ~IGroundObjectQv() = default;
    virtual void OnPlayerLanded(PlayerQv& player) = 0;
    // True: the ground check stops for this frame without grounding the player.
    virtual bool IsSkipPlayerLanded(PlayerQv& player) = 0;
};
