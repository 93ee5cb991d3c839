#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Selectable;
class Text;
}  // namespace engine
class SkinDataZ;

// Opened 0.4 s (real time) after a room is reached. Every opening moves the first locked skin
// one step towards unlocking; the step that completes it unlocks it and offers it once for a
// rewarded ad. Also the rating prompt's checkpoint occasion.
class CheckPointGUIQv : public KeloExtension::GUI::BasePauseGUI {
public:
    static constexpr float ProgressTime = 0.5f;  // [s, real time] fill and counter animation

    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    // Pauses, counts the opening, runs the rating prompt when due, advances the next skin.
    void Open() override;
    void OnClosed() override;

    // Shows the skin panel (or the no-skin panel when `skin` is null) and advances its progress
    // by one step, animated; the completing step unlocks it and shows the get-skin offer.
    void SetUpSkin(const std::shared_ptr<SkinDataZ>& skin);
    // An interstitial at "next_" + view name (when the checkpoint count allows), then closes.
    void Next();
    // A rewarded ad at "get_skin_" + the skin's ID; on completion the skin is owned (and put in
    // use) and the screen closes; otherwise it stays open.
    void GetSkin();

    // Saved number of openings ("clear_stage_open_count").
    static int OpenCount();
    static void SetOpenCount(int value);
    // The whole percentage shown for an unlock fraction; halves go to the even neighbour.
    static int PercentOf(float fraction);

    engine::Ref<engine::Selectable> continueButton, nextButton, getSkinButton;
    engine::Ref<engine::GameObject> skinGroup, noSkinGroup;
    std::vector<engine::Ref<engine::Image>> skinImages;
    engine::Ref<engine::Image> skinProgressImage;
    engine::Ref<engine::Text> skinProgressText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> skinNameText;  // optional: the next skin's name
    std::shared_ptr<SkinDataZ> nextSkin;

private:
    void ShowPercent(float fraction);
    void StopAnimation();

    engine::Subscription continueClick_, nextClick_, getSkinClick_;
    engine::Tween fillTween_, textTween_;
    float animTo_ = 0;
    // The pictures authored in skinImages, shown for a skin without an Avatar.
    struct Placeholder {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color color = engine::Color::White();
    };
    std::vector<Placeholder> placeholders_;  // the authored picture of each image, for skins without one
    bool leaving_ = false;    // Next() or a completed GetSkin() is closing the screen
    bool waitingAd_ = false;  // a rewarded ad was asked for and has not answered
};
