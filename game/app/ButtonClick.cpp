/*
 * Turns a Selectable into a click subscription by trying two concrete button types in turn, moving
 * the callback only into the one that matches.
 */
#include "game/app/ButtonClick.h"

#include "engine/ui/Button.h"
#include "game/ui/widgets/ButtonScale.h"

namespace KeloExtension::GUI {

engine::Subscription ButtonClick::Subscribe(engine::Selectable* button, std::function<void()> fn) {
    if (auto* scale = dynamic_cast<ButtonScale*>(button)) return scale->OnClick().Subscribe(std::move(fn));
    if (auto* plain = dynamic_cast<engine::Button*>(button)) return plain->OnClick().Subscribe(std::move(fn));
    return {};
}

}  // namespace KeloExtension::GUI
