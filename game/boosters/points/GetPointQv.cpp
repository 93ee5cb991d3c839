/*
 * Drives a stand's pop-up offer. Start calls the subclass's Init, which may dress the stand or
 * hide it; a player entering the volume then has to pass several checks before the subclass's
 * price, texts and picture go to the gift window. The booster manager's isShowingAds flag is
 * raised before the window opens and lowered by the close callback.
 */
#include "game/boosters/points/GetPointQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/boosters/BoosterManagerQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/shop/GiftGUIQv.h"

void GetPointQv::Fields(engine::FieldVisitor& v) {
    PlayerTriggerQv::Fields(v);
    v("main", main);
    v("modelParent", modelParent);
}

void GetPointQv::Start() {
    Init();
}

// A point with no stand assigned counts as offering, and Hide cannot change that.
bool GetPointQv::IsOffering() const {
    const engine::GameObject* stand = main.Get();
    return !stand || stand->ActiveSelf();
}

void GetPointQv::Hide() {
    if (engine::GameObject* stand = main.Get()) stand->SetActive(false);
}

engine::GameObject* GetPointQv::PlaceModel(const std::shared_ptr<engine::Template>& model) {
    engine::Transform* parent = modelParent.Get();
    if (!model || !parent) return nullptr;
    engine::GameObject* copy = engine::Resources::Instantiate(model, parent);
    if (copy) {
        copy->GetTransform().SetLocalPosition(glm::vec3(0));
        copy->GetTransform().SetLocalScale(glm::vec3(1));
    }
    return copy;
}

void GetPointQv::OnPlayerEnter(PlayerQv& /*player*/) {
    if (!IsOffering()) return;
    BoosterManagerQv* boosters = BoosterManagerQv::Ins();
    if (boosters && boosters->OfferBlocked()) return;
    auto* gui = KeloExtension::GUI::GUIController::Ins();
    GiftGUIQv* gift = gui ? gui->GetGUI<GiftGUIQv>() : nullptr;
    if (!gift) return;
    // The manager's own offers wait while this one is up.
    if (boosters) boosters->isShowingAds = true;
    gift->Open();
    // The callback holds a Ref instead of `this`: if the point is gone when the reward falls due,
    // the lookup gives null and nothing runs.
    engine::Ref<GetPointQv> self(this);
    gift->SetUp(ID(), Name(), Description(), Price(), Avatar(), false, [self] {
        if (GetPointQv* me = self.Get()) me->Get();
    });
    gift->OnClose([] {
        if (BoosterManagerQv* b = BoosterManagerQv::Ins()) b->isShowingAds = false;
    });
}
