/*
 * Registers the component types of this folder's creatures, and the animation event trigger they
 * rely on, with the engine's type registry. Each name is a string separate from the class, so
 * renaming a class does not change the name it is registered under.
 */
#include "game/enemies/monsters/MonstersModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/monsters/BananaMoveQv.h"
#include "game/enemies/monsters/IceBearBowlQv.h"
#include "game/enemies/monsters/IceBearMoveQv.h"
#include "game/enemies/monsters/MonkeyThrowBananaQv.h"
#include "game/enemies/monsters/MonsterAnimatorQv.h"
#include "game/enemies/monsters/MonsterQv.h"
#include "game/enemies/monsters/WaterMonsterMoveQv.h"
#include "game/enemies/monsters/WaterMonsterZoneQv.h"
#include "game/util/AnimationEventTrigger.h"

void RegisterMonsterTypes() {
    using engine::TypeRegistry;
    // This type belongs to game/util, but MonsterAnimatorQv and MonkeyThrowBananaQv both subscribe
    // to its events.
    TypeRegistry::RegisterComponent<AnimationEventTrigger>("AnimationEventTrigger");
    TypeRegistry::RegisterComponent<MonsterAnimatorQv>("MonsterAnimatorQv");
    TypeRegistry::RegisterComponent<MonsterQv>("MonsterQv");
    TypeRegistry::RegisterComponent<IceBearMoveQv>("IceBearMoveQv");
    TypeRegistry::RegisterComponent<IceBearBowlQv>("IceBearBowlQv");
    TypeRegistry::RegisterComponent<WaterMonsterMoveQv>("WaterMonsterMoveQv");
    TypeRegistry::RegisterComponent<WaterMonsterZoneQv>("WaterMonsterZoneQv");
    TypeRegistry::RegisterComponent<BananaMoveQv>("BananaMoveQv");
    TypeRegistry::RegisterComponent<MonkeyThrowBananaQv>("MonkeyThrowBananaQv");
}
