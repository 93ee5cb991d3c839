/*
 * Deals a bot its name, an empty one with no names.
 */
#include "game/bots/NameDatas.h"

#include "game/util/ListExtension.h"

namespace OruBot {

std::string NameDatas::DealName() {
    return KeloExtension::DealRandomElement(deck_, Names).value_or(std::string());
}

}  // namespace OruBot
