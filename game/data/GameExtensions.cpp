/*
 * Counts rating occasions, decides when the rating screen opens, and builds and opens the store
 * link. The screen and the link opener are callbacks held in function-local statics, so an empty
 * slot is a normal state that callers test for.
 */
#include "game/data/GameExtensions.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/data/PlayerDatas.h"

namespace KeloExtension {
namespace {

constexpr const char* kDefaultPackage = "com.kelo.parkour";

GameExtensions::RatingScreenOpener& RatingOpener() {
    static GameExtensions::RatingScreenOpener opener;
    return opener;
}

GameExtensions::UrlOpener& UrlOpenerSlot() {
    static GameExtensions::UrlOpener opener;
    return opener;
}

bool IsPlainIdentifier(const std::string& id) {
    if (id.empty() || id.size() > 200) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

void GameExtensions::RateApp(Finish finish) {
    // Counted before CanRate() reads it, so the very first call sees 1 and may prompt. Occasions
    // count even once the game is rated.
    PlayerDatas::SetRateCount(PlayerDatas::RateCount() + 1);
    if (CanRate() && !PlayerDatas::IsRatedApp() && RatingOpener()) {
        RatingOpener()(std::move(finish));
        return;
    }
    // Reached when no screen opens; otherwise the opener has taken over finish.
    if (finish) finish();
}

bool GameExtensions::CanRate() {
    int32_t count = PlayerDatas::RateCount();
    return count == 1 || count == 5;
}

void GameExtensions::OpenGoogleStore() {
    // Saved before the link is opened, so it holds without an installed opener too.
    PlayerDatas::SetIsRatedApp(true);
    std::string link = StoreLink();
    if (UrlOpenerSlot()) {
        UrlOpenerSlot()(link);
    } else {
        engine::Log::Info("store page: " + link);
    }
}

std::string GameExtensions::StoreLink() {
    std::string package = engine::Settings::Get("app_package", kDefaultPackage);
    // The identifier is joined to the link unescaped, so a character such as '&' would change its
    // meaning.
    if (!IsPlainIdentifier(package)) {
        engine::Log::WarningOnce("store-package",
                                 "setting app_package is not a plain package identifier; ignored");
        package = kDefaultPackage;
    }
    return "https://play.google.com/store/apps/details?id=" + package;
}

void GameExtensions::SetRatingScreenOpener(RatingScreenOpener opener) {
    RatingOpener() = std::move(opener);
}
void GameExtensions::SetUrlOpener(UrlOpener opener) {
    UrlOpenerSlot() = std::move(opener);
}

}  // namespace KeloExtension
