#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/util/AutoInstantiateSingletonKelo.h"

namespace engine {
class Canvas;
class Selectable;
}  // namespace engine
class ClickTutorial;

namespace KeloExtension {

// Counts the pop-ups that hold game time still: game time runs again only when every Pause()
// has been matched by an UnPause().
class KeloEManager : public AutoInstantiateSingletonKelo<KeloEManager> {
public:
    // Time scale 0 and one more pause.
    void Pause();
    // One pause fewer (never below 0); at 0 the time scale goes back to 1.
    void UnPause();
    bool IsPaused() const { return numPaused > 0; }

    // Points a hand at `button` in a dark overlay over `canvas` ("Prefabs/ClickTutorial") and
    // holds a pause until the button is pressed; then `finish`. Refused (false) while one shows.
    bool ShowClickTutorial(engine::Canvas& canvas, engine::Selectable& button, std::function<void()> finish);
    bool IsShowingClickTutorial() const { return clickTutorial.Get() != nullptr; }

    int numPaused = 0;
    engine::Ref<ClickTutorial> clickTutorial;  // the one showing
};

}  // namespace KeloExtension
