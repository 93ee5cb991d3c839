#pragma once

#include "engine/core/Fields.h"

// The animation contract between the game and the character assets: the int values are written
// to the animator parameters "State", "LandingType", "ActionType", "VehicleType" and "CarryType".
enum class AnimationState {
    Locomotion = 0,
    Falling = 1,
    ClimbLadder = 2,
    Dead = 3,
    Happy = 4,
    Carried = 5,
    LocomotionSwim = 6
};
enum class LandingType { Normal = 0, Hard = 1 };
enum class ActionType { Attack = 0, Click = 1, Open = 2, Item = 3 };
enum class CarryType { Normal = 0, Rocket = 1, CarryAnimal = 2, FlashLight = 3 };
enum class VehicleType { Foot = 0, Jetpack = 1 };
// Which slot list of a model a vehicle's parts go on.
enum class VehicleSlot { Normal = 0, Foot = 1, Jetpack = 2, HoverBike = 3 };
enum class IKType { RightHand = 0, LeftHand = 1 };
enum class HatSlot { Hat = 0, Glass = 1 };

ENGINE_ENUM(AnimationState, {"Locomotion", 0}, {"Falling", 1}, {"ClimbLadder", 2}, {"Dead", 3},
            {"Happy", 4}, {"Carried", 5}, {"LocomotionSwim", 6});
ENGINE_ENUM(LandingType, {"Normal", 0}, {"Hard", 1});
ENGINE_ENUM(ActionType, {"Attack", 0}, {"Click", 1}, {"Open", 2}, {"Item", 3});
ENGINE_ENUM(CarryType, {"Normal", 0}, {"Rocket", 1}, {"CarryAnimal", 2}, {"FlashLight", 3});
ENGINE_ENUM(VehicleType, {"Foot", 0}, {"Jetpack", 1});
ENGINE_ENUM(VehicleSlot, {"Normal", 0}, {"Foot", 1}, {"Jetpack", 2}, {"HoverBike", 3});
ENGINE_ENUM(IKType, {"RightHand", 0}, {"LeftHand", 1});
ENGINE_ENUM(HatSlot, {"Hat", 0}, {"Glass", 1});
