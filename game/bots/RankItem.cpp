/*
 * Fills one row of the ranking from the HoldingData it was given: place, name, stage and
 * background. The top places show a medal image instead of their number. Each label or image is
 * optional and skipped when absent.
 */
#include "game/bots/RankItem.h"

#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bots/ProfileData.h"
#include "game/util/TextCase.h"

namespace OruBot {

namespace {

void SetText(engine::Text* label, std::string_view value) {
    // Compared first, so a refresh with the same value leaves the label untouched.
    if (label && label->text != value) label->text.assign(value);
}

void SetNumber(engine::Text* label, int value) {
    // Large enough for a 32-bit int, whose longest text, -2147483648, has 11 characters. The
    // view's length comes from the end pointer, since to_chars writes no terminator.
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetText(label, ec == std::errc() ? std::string_view(buffer, static_cast<size_t>(end - buffer)) : "?");
}

}  // namespace

void RankItem::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("orderText", orderText);
    v("nameText", nameText);
    v("stageText", stageText);
    v("topImage", topImage);
    v("bgImage", bgImage);
    v("playerBgSprite", playerBgSprite);
    v("botBgSprite", botBgSprite);
    v("playerBgColor", playerBgColor);
    v("botBgColor", botBgColor);
    v("topSprites", topSprites);
    v("topColors", topColors);
    v("UpperCase", UpperCase);
    v("playerName", playerName);
}

void RankItem::ResetView() {
    const ProfileData* profile = HoldingData.profile;
    // Without an entry the row keeps what it last showed.
    if (!profile) return;
    const int place = HoldingData.place;
    SetNumber(orderText.Get(), place + 1);
    if (engine::Text* name = nameText.Get()) {
        const std::string& shown = profile->IsPlayer && profile->Name.empty() ? playerName : profile->Name;
        if (UpperCase) {
            SetText(name, KeloExtension::ToUpperText(shown));
        } else {
            SetText(name, shown);
        }
    }
    // Stages count from 0 but are shown from 1, like the place above: stage 4 reads as 5.
    SetNumber(stageText.Get(), profile->Stage() + 1);
    // With three sprites, places 0 to 2 get a medal and place 3 shows its number, 4.
    const bool medal = place >= 0 && place < static_cast<int>(topSprites.size());
    if (engine::Image* top = topImage.Get()) {
        top->GetGameObject().SetActive(medal);
        if (medal) {
            top->sprite = topSprites[static_cast<size_t>(place)];
            // There may be fewer colours than sprites; the image then keeps its present colour.
            if (place < static_cast<int>(topColors.size())) top->color = topColors[static_cast<size_t>(place)];
        }
    }
    if (engine::Text* order = orderText.Get()) order->GetGameObject().SetActive(!medal);
    if (engine::Image* bg = bgImage.Get()) {
        const bool player = profile->IsPlayer;
        // A missing sprite leaves the current one in place, while the colour is set in either
        // case.
        if (const auto& sprite = player ? playerBgSprite : botBgSprite) bg->sprite = sprite;
        bg->color = player ? playerBgColor : botBgColor;
    }
}

}  // namespace OruBot
