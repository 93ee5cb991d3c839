/*
 * Makes its object persistent on waking, with no further calls needed.
 */
#include "game/util/DontDestroyTag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void DontDestroyTag::Awake() {
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}
