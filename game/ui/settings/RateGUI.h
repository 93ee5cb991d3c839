#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/BasePopupGUI.h"

namespace engine {
class Selectable;
class Sprite;
}  // namespace engine

namespace KeloExtension::GUI {

class RateStar;

// The five-star rating pop-up, opened by the rating prompt. One rating per opening: the first
// star picked lights the stars up to it, raises OnRate(stars) and, timeDelayClose seconds of
// real time later, opens the store page when the rating reaches minStar, then closes. The close
// button raises OnRate(0).
class RateGUI : public BasePopupGUI {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Numbers the stars 1, 2, ... in list order, dims them, listens to them and the close button.
    void SetUp() override;
    // Clears `rated` and dims the stars again.
    void Open() override;

    void SelectStar(int value);
    // The close button: closes and raises OnRate(0).
    void CloseWithoutRating();

    float timeDelayClose = 0.5f;  // [s, real time]
    int minStar = 4;
    std::shared_ptr<engine::Sprite> activeSprite, deactiveSprite;
    std::vector<engine::Ref<RateStar>> stars;
    engine::Ref<engine::Selectable> closeButton;
    bool rated = false;

    // Stars given (1..n), or 0 when closed without a rating.
    static inline engine::Event<int> OnRate;

private:
    void ShowStars(int lit);
    std::vector<engine::Subscription> starSubs_;
    engine::Subscription closeClick_;
    engine::Tween closeCall_;
};

}  // namespace KeloExtension::GUI
