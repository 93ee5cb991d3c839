#pragma once

#include <map>
#include <string>

#include "game/player/input/InputData.h"
#include "game/util/Singleton.h"

// Button states by id for the player, merged with their keyboard and gamepad equivalents once per frame,
// before the player's frame. Scene singleton. Press flags last exactly one frame: every entry's
// IsPressDown/IsPressUp is cleared at the end of the frame.
//   IsPressingUp   = Space or gamepad A held, or "Up" held
//   IsPressingDown = right mouse button or gamepad B held, or "Down" held
//   IsPressedJump  = Space or gamepad A went down this frame, or "Jump" pressed this frame
//   IsPressedAttack = E went down this frame
class InputManagerQv : public KeloExtension::Singleton<InputManagerQv> {
public:
    void Update() override;
    // Nothing stays pressed while the controls are away (a closed play screen, a pause).
    void OnDisable() override;
    void OnDestroy() override;
    // After the buttons (-200), before the player (0).
    int ExecutionOrder() const override { return -100; }

    // The entry of `id`, created empty on first request. The reference stays valid for the manager's life.
    InputData& GetInputData(const std::string& id);
    bool IsPressing(const std::string& id) { return GetInputData(id).IsPressing; }
    // Clears the one-frame flags of every entry (the end-of-frame step).
    void ClearPressFlags();

    bool IsPressingUp = false;
    bool IsPressingDown = false;
    bool IsPressedJump = false;
    bool IsPressedAttack = false;
    std::map<std::string, InputData> inputDatas;

protected:
    void SetUp() override;

private:
    int endOfFrameHook_ = 0;
};
