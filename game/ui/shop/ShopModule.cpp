/*
 * Makes the shop's types known to the GUI and component registries, then fills two static hooks
 * through which the play screen and the app manager open shop screens. Nothing is opened while
 * this runs; the hooks do their work when they are called.
 */
#include "game/ui/shop/ShopModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/app/AppManagerQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/shop/BonusPointerQv.h"
#include "game/ui/shop/BuyButtonQv.h"
#include "game/ui/shop/CheckpointRewardQv.h"
#include "game/ui/shop/CoinBarQv.h"
#include "game/ui/shop/CurrencyGUIQv.h"
#include "game/ui/shop/GiftBoxButtonQv.h"
#include "game/ui/shop/GiftGUIQv.h"
#include "game/ui/shop/GlowScaleFadeQv.h"
#include "game/ui/shop/RewardButtonQv.h"
#include "game/ui/shop/SelectSkinListQv.h"
#include "game/ui/shop/SkinGUIQv.h"
#include "game/ui/shop/SkinItemQv.h"

void RegisterShopTypes() {
    using engine::TypeRegistry;
    using KeloExtension::GUI::BaseGUIExtension;
    using KeloExtension::GUI::GUIController;
    // Screens are registered by type alone, the same type that Open is given in the hooks below.
    BaseGUIExtension::Register<SkinGUIQv>();
    BaseGUIExtension::Register<GiftGUIQv>();
    BaseGUIExtension::Register<CurrencyGUIQv>();
    // The string is passed apart from the type, so renaming a class does not change its key.
    // Whatever looks a component up by name depends on the literal staying as it is.
    TypeRegistry::RegisterComponent<RewardButtonQv>("RewardButtonQv");
    TypeRegistry::RegisterComponent<BuyButtonQv>("BuyButtonQv");
    TypeRegistry::RegisterComponent<CoinBarQv>("CoinBarQv");
    TypeRegistry::RegisterComponent<SkinItemQv>("SkinItemQv");
    TypeRegistry::RegisterComponent<SelectSkinListQv>("SelectSkinListQv");
    TypeRegistry::RegisterComponent<BonusPointerQv>("BonusPointerQv");
    TypeRegistry::RegisterComponent<GlowScaleFadeQv>("GlowScaleFadeQv");
    TypeRegistry::RegisterComponent<GiftBoxButtonQv>("GiftBoxButtonQv");
    TypeRegistry::RegisterComponent<CheckpointRewardQv>("CheckpointRewardQv");

    // The controller is asked for inside the lambda, at call time, so this function does not need
    // one to exist yet. By the time a hook runs, Ins() has to return a controller.
    PlayGUIQv::OpenShopScreen = [] { GUIController::Ins()->Open<SkinGUIQv>(); };
    AppManagerQv::OpenCurrencyScreen = [] { GUIController::Ins()->Open<CurrencyGUIQv>(); };
}
