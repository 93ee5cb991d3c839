#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/ui/views/ItemView.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace OruBot {

class ProfileData;

// One line of the rank panel: a racer's entry and its place (from 0) in the ranking. The place
// is carried with the entry because the panel may pin the player's row below the top rows.
struct RankRow {
    const ProfileData* profile = nullptr;
    int place = 0;
};

// A row of the rank panel: place, name and stage (stage + 1, as rooms are counted on screen).
// The first places show a medal (topSprites[place], tinted topColors[place] when given) instead
// of the number; the player's row has its own backing.
class RankItem : public KeloExtension::GUI::ItemView<RankRow> {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Rewrites only the texts that changed, so an unchanged ranking costs no allocation.
    void ResetView() override;

    engine::Ref<engine::Text> orderText, nameText, stageText;
    engine::Ref<engine::Image> topImage, bgImage;
    std::shared_ptr<engine::Sprite> playerBgSprite, botBgSprite;
    engine::Color playerBgColor = engine::Color::White(), botBgColor = engine::Color::White();
    std::vector<std::shared_ptr<engine::Sprite>> topSprites;  // the medals of the first places
    std::vector<engine::Color> topColors;
    bool UpperCase = false;
    // Shown for the player's entry while it has no name (the game never asks the player for one).
    std::string playerName = "You";
};

}  // namespace OruBot
