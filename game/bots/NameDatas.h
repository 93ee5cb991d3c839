#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace OruBot {

// The pool of bot names (assets/Datas/Bots/Names.json).
class NameDatas : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override { v("Names", Names); }

    std::vector<std::string> Names;
};

}  // namespace OruBot
