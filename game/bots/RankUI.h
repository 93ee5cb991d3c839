#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/bots/RankItem.h"
#include "game/util/DelayCaller.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace OruBot {

class ConnectText;
class ListRankItem;
class ProfileData;

// The live ranking on the play screen: the player and the bots by stage (ParkourBotManager's
// GetProfiles), refreshed whenever delayUpdate fires, and a fading notice for each bot that joins
// or leaves. At most maxRows rows show: the first places, and the player's own row in the last
// one when the player is placed below them. With no bot racing the panel hides.
class RankUI : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Shows the ranking once and listens to the bot manager's join and leave notices.
    void Start() override;
    // The refresh when delayUpdate fires; the notices' layout.
    void Update() override;
    void OnDestroy() override;

    void UpdateRank();
    // A connectText from the pool under noticeParent (newest on top), showing the notice.
    void PushNotification(const std::string& name, bool connected);
    // The rows shown for a ranking: the first `maxRows`, with the player's row in the last one
    // when the player is placed lower.
    static void ChooseRows(const std::vector<const ProfileData*>& ranking, int maxRows,
                           std::vector<RankRow>& rows);

    engine::Ref<ListRankItem> rankItems;
    engine::Ref<engine::GameObject> panel;  // hidden while no bot races (the list's object if unset)
    KeloExtension::DelayCaller delayUpdate{0.5f};
    std::shared_ptr<engine::Template> connectText;
    engine::Ref<engine::Transform> noticeParent;  // this object when unset
    int maxRows = 7;
    int maxNotices = 4;          // an older notice makes way for a new one past this
    float noticePitch = 56;      // [canvas units] between stacked notices

private:
    void LayOutNotices();

    engine::Subscription connectSub_;
    std::vector<const ProfileData*> ranking_;
    std::vector<RankRow> rows_;
    std::vector<engine::Ref<ConnectText>> notices_;  // newest first
};

}  // namespace OruBot
