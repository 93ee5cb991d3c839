#pragma once

#include <functional>
#include <string>

namespace KeloExtension {

// The rating prompt's counters, and the way to the game's store page.
class GameExtensions {
public:
    using Finish = std::function<void()>;
    // Opens the rating screen and calls `finish` when it closes.
    using RatingScreenOpener = std::function<void(Finish finish)>;
    using UrlOpener = std::function<void(const std::string& url)>;

    // One more rating occasion. When CanRate() and the player has not rated yet, the rating
    // screen opens with `finish` as its close callback; otherwise `finish` runs at once.
    static void RateApp(Finish finish);
    // The prompt opens on the first and the fifth occasion only ("rate_count" is 1 or 5).
    static bool CanRate();
    // Marks the game rated and opens its store page.
    static void OpenGoogleStore();
    // The store page of the game: the package identifier comes from the setting "app_package"
    // and is used only when it is a plain identifier (letters, digits, '.' and '_').
    static std::string StoreLink();

    // Installed by the screens and the platform layer; without them RateApp finishes at once and
    // OpenGoogleStore only logs the link.
    static void SetRatingScreenOpener(RatingScreenOpener opener);
    static void SetUrlOpener(UrlOpener opener);
};

}  // namespace KeloExtension
