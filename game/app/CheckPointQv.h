#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine
class RoomDataZ;

// The start of one room of a world scene: where the player is placed for the room, and the
// marker whose first touch reaches the room (saved, counted, announced). Two looks: locked and
// reached; the look only ever changes to reached while the scene runs.
class CheckPointQv : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Shows the saved state of the room.
    void Start() override;

    // The player touched the checkpoint: reaches the room when it is still locked; nothing
    // otherwise.
    void OnPlayerEnter(PlayerQv& player) override;
    // The reached (true) or locked (false) look; nothing without an animator.
    void Toggle(bool toggle);
    bool IsMine(const RoomDataZ& data) const;
    bool IsMine(const std::string& roomID) const;

    std::shared_ptr<RoomDataZ> Data;
    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleSystem> effect;
    engine::Ref<engine::ParticleSystem> offEffect;  // shown only while the room is locked
    std::shared_ptr<engine::AudioClip> sound;
    std::vector<engine::Ref<engine::GameObject>> changeMat;  // renderers that show the state
    std::shared_ptr<engine::Material> unlockCheckPoint;
    std::shared_ptr<engine::Material> lockCheckPoint;
    // Decoration only.
    engine::Ref<engine::GameObject> onGroup, offGroup, main, rotateMain;

    // Argument: the room reached.
    static inline engine::Event<const std::shared_ptr<RoomDataZ>&> OnReachRoom;
    // Opens the checkpoint screen; connected by that screen's code (0.4 s of real time after the
    // touch). Nothing opens while it is empty.
    static inline std::function<void()> OpenCheckPointScreen;
    // Saved count of checkpoints reached.
    static constexpr const char* CHECK_POINT_COUNT = "check_point_count";
    static constexpr float ScreenDelay = 0.4f;  // [s, real time]

private:
    void Reach();
};
