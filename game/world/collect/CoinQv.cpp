#include "game/world/collect/CoinQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/data/DataManagerQv.h"
#include "game/player/trigger/TagNamesQv.h"
#include "game/world/TrapSfx.h"

void CoinQv::Fields(engine::FieldVisitor& v) {
    RecyclableObject::Fields(v);
    v("rewardValue", rewardValue);
    v("collectSound", collectSound);
    v("ID", ID);
}

bool CoinQv::IsTaken() const {
    return !ID.empty() && engine::Prefs::GetInt(TakenKey(), 0) != 0;
}

void CoinQv::Start() {
    if (IsTaken()) GetGameObject().SetActive(false);
}

void CoinQv::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(TagNamesQv::Player) || IsTaken()) return;
    GetGameObject().SetActive(false);
    TrapSfx::Play(collectSound);
    if (!ID.empty()) engine::Prefs::SetInt(TakenKey(), 1);
    DataManagerQv::GetCoin(rewardValue, 1);
    // Written through before it is reported: a coin the log (or the bar) has shown survives the
    // program being killed in the same frame.
    engine::Prefs::Flush();
    ++takenThisRun;
    engine::Log::Info("coin taken: " + (ID.empty() ? GetGameObject().Name() : ID) + " (coins " +
                      std::to_string(DataManagerQv::Coin()) + ")");
}
