/*
 * Sends the player back into play after an interstitial. Replay latches the press, wraps the real
 * work in a callback and hands it to the gameplay manager, or runs it at once when there is none.
 * Open clears the latch, so the next opening accepts a press again.
 */
#include "game/ui/screens/RipGUIQv.h"

#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/WorldDataZ.h"
#include "game/util/GameAnalytics.h"

void RipGUIQv::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("replayButton", replayButton);
}

void RipGUIQv::SetUp() {
    BasePauseGUI::SetUp();
    replayClick_ = KeloExtension::GUI::ButtonClick::Subscribe(replayButton.Get(), [this] { Replay(); });
}

void RipGUIQv::Open() {
    replaying_ = false;
    BasePauseGUI::Open();
}

void RipGUIQv::Replay() {
    if (replaying_) return;
    replaying_ = true;
    // The callback may run after this screen is gone; the Ref lets it notice and stop, which a
    // captured this could not.
    engine::Ref<RipGUIQv> self(this);
    auto replay = [self] {
        RipGUIQv* me = self.Get();
        if (!me) return;
        me->Close();
        auto* gameplay = GameplayManagerQv::Ins();
        if (!gameplay) return;
        CheckPointManagerQv* rooms = gameplay->RoomManager();
        // Collected before the replay so that the event carries the room and world as they were
        // when it began.
        std::vector<AnalyticsParam> params{
            AnalyticsParam::Text("room_id", rooms ? rooms->CurrentRoomID() : std::string()),
            AnalyticsParam::Text(
                "Mode", gameplay->currentWorld ? gameplay->currentWorld->Description : std::string()),
            DataManagerQv::ViewParam()};
        gameplay->Replay();
        GameAnalytics::LogEvent("replay", std::move(params));
    };
    auto* gameplay = GameplayManagerQv::Ins();
    if (gameplay) {
        gameplay->ShowInter("replay_" + DataManagerQv::CurrentViewName(), std::move(replay));
    } else {
        replay();
    }
}
