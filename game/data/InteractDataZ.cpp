/*
 * Keeps one yes/no flag per record in the preferences store, false until it is set.
 */
#include "game/data/InteractDataZ.h"

#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

bool InteractDataZ::IsInteracted() const {
    return SaveExtension::GetBool(InteractedKey(), false);
}
void InteractDataZ::SetIsInteracted(bool value) {
    SaveExtension::SetBool(InteractedKey(), value);
}
