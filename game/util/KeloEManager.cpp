/*
 * Freezes game time while a count of pauses is above zero. The click tutorial is one such pause,
 * taken when it shows and given back by its finish callback.
 */
#include "game/util/KeloEManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/ui/tutorial/ClickTutorial.h"
#include "game/util/PoolObjects.h"

namespace KeloExtension {

void KeloEManager::Pause() {
    engine::Time::SetTimeScale(0);
    ++numPaused;
}

void KeloEManager::UnPause() {
    // A stray UnPause must not leave the count below 0, or the next Pause would freeze time
    // while IsPaused() said it was running.
    numPaused = numPaused > 0 ? numPaused - 1 : 0;
    // With two pauses open, the first UnPause leaves 1 and time stays frozen; the second reaches 0
    // and restores it.
    if (numPaused == 0) engine::Time::SetTimeScale(1);
}

bool KeloEManager::ShowClickTutorial(engine::Canvas& canvas, engine::Selectable& button,
                                     std::function<void()> finish) {
    if (clickTutorial) return false;
    auto tpl = engine::Resources::Load<engine::Template>(ClickTutorial::TemplatePath);
    ClickTutorial* tutorial = tpl ? PoolObjects::Ins()->Spawn<ClickTutorial>(tpl, &canvas.GetTransform()) : nullptr;
    if (!tutorial) return false;
    tutorial->GetTransform().SetAsLastSibling();
    clickTutorial = tutorial;
    // Taken only after the spawn succeeded, so a refused call leaves the pause count untouched.
    Pause();
    // The callback may outlive this manager, so it holds a Ref and checks it; finish runs either
    // way.
    engine::Ref<KeloEManager> self(this);
    tutorial->Show(button, [self, finish = std::move(finish)] {
        if (KeloEManager* me = self.Get()) {
            // Cleared before finish runs, so finish itself can show the next tutorial.
            me->clickTutorial.Reset();
            me->UnPause();
        }
        if (finish) finish();
    });
    return true;
}

}  // namespace KeloExtension
