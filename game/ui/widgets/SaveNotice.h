#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace KeloExtension::GUI {

// The line on screen that tells the player their progress is not being saved (a full disk, a
// read-only save, a save that is not a file): shown while the preferences store cannot write,
// hidden as soon as it can again. It sits on its own canvas above every screen and never takes
// a touch.
class SaveNotice final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::GameObject> notice;  // the pill with the icon and the text

private:
    bool shown = false;
};

}  // namespace KeloExtension::GUI
