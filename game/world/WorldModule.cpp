/*
 * Registers the world components with the engine's type registry, each class paired with a string
 * name, and connects two pieces of behaviour that go with them. RegisterWorldTypes is the entry
 * point: it registers the triggers, traps, grounds, togglers and movers itself, then calls the
 * file-local RegisterAnimationTypes for the decorative animations, and last adds two content
 * checks. The animation step also fills a static hook on CarEndGameQv, through which a car can
 * start an animation it holds only as a plain behaviour. Nothing is created or checked here; the
 * calls only hand over types and functions for later use.
 */
#include "game/world/WorldModule.h"

#include "engine/core/ContentChecks.h"
#include "engine/core/TypeRegistry.h"
#include "game/app/CarEndGameQv.h"
#include "game/world/ActiveTogglerQv.h"
#include "game/world/AnimToggerQv.h"
#include "game/world/AnimTrap.h"
#include "game/world/BearTrapQv.h"
#include "game/world/BirdMoveQv.h"
#include "game/world/CollapseGroundQv.h"
#include "game/world/CourseReachCheck.h"
#include "game/world/DeadlyStreamQv.h"
#include "game/world/DisableObjectGroundQv.h"
#include "game/world/DisapearGroundQv.h"
#include "game/world/FollowCameraObjectQv.h"
#include "game/world/FollowTransformObjectQv.h"
#include "game/world/GroupTogglerQv.h"
#include "game/world/HiddenTrapQv.h"
#include "game/world/LiftQv.h"
#include "game/world/MoveObjectQv.h"
#include "game/world/MovingAnimTrapQv.h"
#include "game/world/MovingCTransformQv.h"
#include "game/world/PlayerTriggerAreaQv.h"
#include "game/world/PlayerTriggerQv.h"
#include "game/world/ShipQv.h"
#include "game/world/SpiralSortQv.h"
#include "game/world/ToggleObjectQv.h"
#include "game/world/TogglerAnimQv.h"
#include "game/world/TogglerGroupQv.h"
#include "game/world/TogglerQv.h"
#include "game/world/TransformTogglerQv.h"
#include "game/world/TransportReseterQv.h"
#include "game/world/TrapCharacterAnimatorQv.h"
#include "game/world/TrapCharacterQv.h"
#include "game/world/TrapEffectQv.h"
#include "game/world/TrapGroundQv.h"
#include "game/world/TrapQv.h"
#include "game/world/anim/BGLoop.h"
#include "game/world/anim/ClockWiseAnimation.h"
#include "game/world/anim/ColoringAnim.h"
#include "game/world/anim/ComplexYoyoAnimation.h"
#include "game/world/anim/FadingSpriteRenderer.h"
#include "game/world/anim/LoadingTextAnim.h"
#include "game/world/anim/MaterialOffsetAnim.h"
#include "game/world/anim/ScaleAnim.h"
#include "game/world/anim/ShakingAnim.h"
#include "game/world/anim/SpinningAnim.h"
#include "game/world/anim/YoYoAnimation.h"

namespace {

// Kept in its own function so that the using-directive for KeloExtension::Animation covers only
// these registrations and the hook below, and the world types can be named without that namespace
// in scope.
void RegisterAnimationTypes() {
    using engine::TypeRegistry;
    using namespace KeloExtension::Animation;
    // LoopingAnim leaves Play and Stop pure virtual, so it cannot be instantiated as it stands;
    // the concrete animations below supply both. Each string is written apart from its template
    // argument, so renaming a class does not change the name it is registered under.
    TypeRegistry::RegisterComponent<LoopingAnim>("LoopingAnim");
    TypeRegistry::RegisterComponent<SpinningAnim>("SpinningAnim");
    TypeRegistry::RegisterComponent<YoyoMotion>("YoyoMotion");
    // Mind the capitals: YoyoMotion and YoYoAnimation are separate types whose names spell the
    // same word differently.
    TypeRegistry::RegisterComponent<YoYoAnimation>("YoYoAnimation");
    TypeRegistry::RegisterComponent<ComplexYoyoAnimation>("ComplexYoyoAnimation");
    TypeRegistry::RegisterComponent<ClockWiseAnimation>("ClockWiseAnimation");
    TypeRegistry::RegisterComponent<ScaleAnim>("ScaleAnim");
    TypeRegistry::RegisterComponent<FadingSpriteRenderer>("FadingSpriteRenderer");
    TypeRegistry::RegisterComponent<LoadingTextAnim>("LoadingTextAnim");
    TypeRegistry::RegisterComponent<ColoringAnim>("ColoringAnim");
    TypeRegistry::RegisterComponent<ShakingAnim>("ShakingAnim");
    TypeRegistry::RegisterComponent<MaterialOffsetAnim>("MaterialOffsetAnim");
    TypeRegistry::RegisterComponent<BGLoop>("BGLoop");
    // The end-game car's bobbing.
    CarEndGameQv::PlayYoYo = [](engine::Behaviour& yoYo) {
        // The pointer form of dynamic_cast gives null for a behaviour that is not a LoopingAnim,
        // so such an argument is ignored. Play is virtual and does not look at autoPlay, so an
        // animation authored not to start by itself still starts here.
        if (auto* anim = dynamic_cast<LoopingAnim*>(&yoYo)) anim->Play();
    };
}

}  // namespace

void RegisterWorldTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<PlayerTriggerQv>("PlayerTriggerQv");
    TypeRegistry::RegisterComponent<PlayerTriggerAreaQv>("PlayerTriggerAreaQv");
    TypeRegistry::RegisterComponent<TrapQv>("TrapQv");
    TypeRegistry::RegisterComponent<AnimTrap>("AnimTrap");
    TypeRegistry::RegisterComponent<MovingAnimTrapQv>("MovingAnimTrapQv");
    TypeRegistry::RegisterComponent<HiddenTrapQv>("HiddenTrapQv");
    TypeRegistry::RegisterComponent<TrapCharacterQv>("TrapCharacterQv");
    // Registered apart from TrapCharacterQv because it is a component of its own, which the trap
    // reaches through its animator reference.
    TypeRegistry::RegisterComponent<TrapCharacterAnimatorQv>("TrapCharacterAnimatorQv");
    TypeRegistry::RegisterComponent<BearTrapQv>("BearTrapQv");
    TypeRegistry::RegisterComponent<TrapGroundQv>("TrapGroundQv");
    TypeRegistry::RegisterComponent<DeadlyStreamQv>("DeadlyStreamQv");
    TypeRegistry::RegisterComponent<CollapseGroundQv>("CollapseGroundQv");
    TypeRegistry::RegisterComponent<DisapearGroundQv>("DisapearGroundQv");
    TypeRegistry::RegisterComponent<DisableObjectGroundQv>("DisableObjectGroundQv");
    TypeRegistry::RegisterComponent<TrapEffectQv>("TrapEffectQv");
    TypeRegistry::RegisterComponent<TogglerQv>("TogglerQv");
    TypeRegistry::RegisterComponent<ActiveTogglerQv>("ActiveTogglerQv");
    TypeRegistry::RegisterComponent<TransformTogglerQv>("TransformTogglerQv");
    // GroupTogglerQv here and TogglerGroupQv below are different classes, as are AnimToggerQv and
    // TogglerAnimQv; check the word order before touching either pair.
    TypeRegistry::RegisterComponent<GroupTogglerQv>("GroupTogglerQv");
    TypeRegistry::RegisterComponent<AnimToggerQv>("AnimToggerQv");
    TypeRegistry::RegisterComponent<TogglerAnimQv>("TogglerAnimQv");
    TypeRegistry::RegisterComponent<TogglerGroupQv>("TogglerGroupQv");
    TypeRegistry::RegisterComponent<ToggleObjectQv>("ToggleObjectQv");
    TypeRegistry::RegisterComponent<MoveObjectQv>("MoveObjectQv");
    TypeRegistry::RegisterComponent<TransporterQv>("TransporterQv");
    TypeRegistry::RegisterComponent<LiftQv>("LiftQv");
    TypeRegistry::RegisterComponent<ShipQv>("ShipQv");
    TypeRegistry::RegisterComponent<TransportReseterQv>("TransportReseterQv");
    TypeRegistry::RegisterComponent<BirdMoveQv>("BirdMoveQv");
    TypeRegistry::RegisterComponent<MovingCTransformQv>("MovingCTransformQv");
    TypeRegistry::RegisterComponent<SpiralSortQv>("SpiralSortQv");
    TypeRegistry::RegisterComponent<FollowCameraObjectQv>("FollowCameraObjectQv");
    TypeRegistry::RegisterComponent<FollowTransformObjectQv>("FollowTransformObjectQv");
    RegisterAnimationTypes();
    // The check functions are passed, not called, so registering the types does not run them.
    engine::ContentChecks::Add("course reach", RunCourseReachChecks);
    engine::ContentChecks::Add("spiral stairs", RunSpiralSortChecks);
}
