#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace OruBot {

// The pool of bot names (assets/Datas/Bots/Names.json) and the deck they are dealt from: every
// name is dealt once before any is dealt again, so the bots racing at one time never share a
// name. The deck belongs to the loaded asset, so every bot drawing from it shares it.
class NameDatas : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override { v("Names", Names); }

    // The next name of the deck (refilled from Names when empty); "" when Names is empty.
    std::string DealName();

    std::vector<std::string> Names;

private:
    std::vector<std::string> deck_;
};

}  // namespace OruBot
