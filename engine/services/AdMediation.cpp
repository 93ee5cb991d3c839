/*
 * Tracks the load and show state of ad units between game code, which asks for ads, and a
 * provider, which reports what became of them. Requests and reports change unit state at once but
 * only queue their callbacks; Update later hands the queue to Deliver, which raises the events.
 * Full-screen units go Idle, Loading, Ready, Showing and back to Idle, and showingUnit_ lets one
 * of them be on screen at a time. Banners share the loading states but keep position and
 * visibility in banners_. Initialise must come first, and an Update must deliver its Init entry
 * before loads are accepted.
 */
#include "engine/services/AdMediation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/services/OfflineAdProvider.h"

namespace engine {
namespace {

constexpr double DefaultBannerRetrySeconds = 10;

}  // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APP_OPEN";
        case AdFormat::Banner:
            return "BANNER";
    }
    return "UNKNOWN";
}

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::Timeout:
            return "Timeout";
        case AdErrorCode::NotInitialised:
            return "NotInitialised";
        case AdErrorCode::UnknownUnit:
            return "UnknownUnit";
        case AdErrorCode::NotReady:
            return "NotReady";
        case AdErrorCode::AlreadyShowing:
            return "AlreadyShowing";
        case AdErrorCode::DisplayFailed:
            return "DisplayFailed";
    }
    return "Unspecified";
}

AdMediation::AdMediation() = default;
AdMediation::~AdMediation() = default;

// Locked from the first Initialise call, not from the delivery of Init, because by then the
// provider has been attached and its kind recorded.
void AdMediation::SetProvider(std::unique_ptr<AdProvider> provider) {
    if (initialising_) {
        Log::Warning("ads: the provider cannot change after Initialise");
        return;
    }
    provider_ = std::move(provider);
}

// Keeps a provider that is already installed. Otherwise the offline one is created whatever the
// setting names, with a warning for an unknown name.
void AdMediation::EnsureProvider() {
    if (!provider_) {
        std::string kind = Settings::Get("ads.provider", "offline");
        if (kind != "offline")
            Log::Warning(Str("ads: unknown provider '", kind, "'; using the offline provider"));
        provider_ = std::make_unique<OfflineAdProvider>();
    }
    providerKind_ = provider_->Kind();
    provider_->Attach(*this);
}

std::string AdMediation::UnitIdFromSettings(AdFormat format) {
    const char* key = "";
    const char* house = "";
    switch (format) {
        case AdFormat::Interstitial:
            key = "ads.unit.interstitial", house = "house_interstitial";
            break;
        case AdFormat::Rewarded:
            key = "ads.unit.rewarded", house = "house_rewarded";
            break;
        case AdFormat::AppOpen:
            key = "ads.unit.app_open", house = "house_app_open";
            break;
        case AdFormat::Banner:
            key = "ads.unit.banner", house = "house_banner";
            break;
    }
    // A configured value wins even when it is empty; Claim then refuses the empty id, so loading
    // that format fails with UnknownUnit.
    if (std::optional<std::string> unit = Settings::Get(key)) return *unit;
    // The built-in provider serves its house ads under units of its own, so every format works
    // with no settings; another provider's units come from the settings only.
    return Settings::Get("ads.provider", "offline") == "offline" ? house : "";
}

// A repeated call replaces the callback and queues another Init, while the setup runs only the
// first time.
void AdMediation::Initialise(std::function<void(const AdSdkConfiguration&)> onInitialised) {
    onInitialised_ = std::move(onInitialised);
    if (!initialising_) {
        initialising_ = true;
        auto key = Settings::Get("ads.sdk_key");
        if (!key || key->empty()) Log::Info("ads: no SDK key configured (setting ads.sdk_key)");
        configuration_.countryCode = Settings::Get("ads.country_code", "US");
        EnsureProvider();
        Log::Info(Str("ads: initialising with the ", providerKind_, " provider"));
    }
    // The format is a filler, as Init raises no per-format event.
    queue_.push_back({Kind::Init, AdFormat::Interstitial, {}, {}, {}});
}

AdMediation::Unit* AdMediation::Find(const std::string& unit) {
    auto it = units_.find(unit);
    return it == units_.end() ? nullptr : &it->second;
}

// The first claim of an id fixes its format for good. An id first loaded as Interstitial and then
// requested as Rewarded gives null, which callers report as UnknownUnit.
AdMediation::Unit* AdMediation::Claim(AdFormat format, const std::string& unit) {
    if (unit.empty()) return nullptr;
    auto [it, added] = units_.try_emplace(unit);
    if (added) {
        it->second.format = format;
        it->second.info.adUnitId = unit;
        it->second.info.format = format;
    }
    return it->second.format == format ? &it->second : nullptr;
}

// Queues a copy of the unit's info, so a later Load or Show that alters the placement does not
// change callbacks already waiting.
void AdMediation::Post(Kind kind, const Unit& u, AdError error, AdReward reward) {
    queue_.push_back({kind, u.format, u.info, std::move(error), std::move(reward)});
}

// For failures where no usable Unit exists; the info is built from the arguments alone.
void AdMediation::Fail(Kind kind, AdFormat format, const std::string& unit, AdErrorCode code,
                       std::string message) {
    AdInfo info;
    info.adUnitId = unit;
    info.format = format;
    queue_.push_back({kind, format, info, AdError{code, std::move(message), {}}, {}});
}

void AdMediation::Load(AdFormat format, const std::string& unit) {
    if (format == AdFormat::Banner) {
        Log::Warning("ads: banners load through CreateBanner");
        return;
    }
    if (!initialised_)
        return Fail(Kind::LoadFailed, format, unit, AdErrorCode::NotInitialised, "SDK not initialised");
    Unit* u = Claim(format, unit);
    if (!u)
        return Fail(Kind::LoadFailed, format, unit, AdErrorCode::UnknownUnit, "unknown or reused ad unit");
    // A silent return: the load in progress or already finished has its own callback, so this call
    // adds none.
    if (u->state != UnitState::Idle) return;  // already loading, loaded or showing
    // Set before calling the provider, which may report from inside Load; ReportLoaded and
    // ReportLoadFailed ignore a unit that is not Loading.
    u->state = UnitState::Loading;
    u->info.placement.clear();
    provider_->Load(format, unit);
}

bool AdMediation::IsReady(const std::string& unit) const {
    auto it = units_.find(unit);
    return it != units_.end() && it->second.state == UnitState::Ready &&
           it->second.format != AdFormat::Banner;
}

// Failures are queued as DisplayFailed with the requested placement, which the general Fail does
// not carry.
void AdMediation::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    auto fail = [&](AdErrorCode code, const char* message) {
        AdInfo info;
        info.adUnitId = unit;
        info.format = format;
        info.placement = placement;
        queue_.push_back({Kind::DisplayFailed, format, info, AdError{code, message, {}}, {}});
    };
    if (!initialised_) return fail(AdErrorCode::NotInitialised, "SDK not initialised");
    Unit* u = Find(unit);
    if (!u || u->format != format || format == AdFormat::Banner)
        return fail(AdErrorCode::NotReady, "no ad loaded");
    // Tested before the unit's own state, so showing the unit that is already on screen answers
    // AlreadyShowing and not NotReady.
    if (!showingUnit_.empty()) return fail(AdErrorCode::AlreadyShowing, "another ad is on screen");
    if (u->state != UnitState::Ready) return fail(AdErrorCode::NotReady, "no ad loaded");
    // State, flags and showingUnit_ are set before the provider is called, since it may report a
    // display or even a close within Show.
    u->state = UnitState::Showing;
    u->displayed = false;
    u->rewarded = false;
    u->info.placement = placement;
    showingUnit_ = unit;
    provider_->Show(format, unit, placement);
}

// Calling this again for a banner that is loading or loaded only changes its position. After a
// failed load it tries again at once, without waiting for the retry timer.
void AdMediation::CreateBanner(const std::string& unit, BannerPosition position) {
    if (!initialised_)
        return Fail(Kind::LoadFailed, AdFormat::Banner, unit, AdErrorCode::NotInitialised,
                    "SDK not initialised");
    Unit* u = Claim(AdFormat::Banner, unit);
    if (!u)
        return Fail(Kind::LoadFailed, AdFormat::Banner, unit, AdErrorCode::UnknownUnit,
                    "unknown or reused ad unit");
    BannerState& b = banners_[unit];
    b.adUnitId = unit;
    b.position = position;
    if (u->state == UnitState::Idle) {
        u->state = UnitState::Loading;
        provider_->Load(AdFormat::Banner, unit);
    }
}

void AdMediation::SetBannerBackgroundColor(const std::string& unit, Color color) {
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.background = color;
}

void AdMediation::ShowBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    it->second.visible = true;
    // If the banner is still loading, nothing is counted here; ReportLoaded sees the visible flag
    // and counts it then.
    if (Unit* u = Find(unit); u && it->second.loaded) BannerImpression(*u);
}

void AdMediation::HideBanner(const std::string& unit) {
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.visible = false;
}

void AdMediation::ClickBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end() || !it->second.visible || !it->second.loaded) return;
    if (Unit* u = Find(unit)) Post(Kind::Clicked, *u);
}

const BannerState* AdMediation::Banner(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it == banners_.end() ? nullptr : &it->second;
}

// Reached from both ShowBanner and ReportLoaded, whichever completes the pair of loaded and
// visible. The flag makes hiding and showing again free of further Revenue callbacks until another
// load resets it.
void AdMediation::BannerImpression(Unit& u) {
    if (u.revenuePaid) return;
    u.revenuePaid = true;
    Post(Kind::Revenue, u);
}

AdScreen* AdMediation::ShowingScreen() {
    return provider_ ? provider_->ShowingScreen() : nullptr;
}

void AdMediation::SetScreenPresenter(bool present) {
    // Lets the UI register before Initialise, when no provider may exist yet.
    if (!provider_) EnsureProvider();
    provider_->SetScreenPresenter(present);
}

// Runs the provider first, so what it reports is delivered in the same call. The provider gets no
// Update until Init has been delivered, which puts its first one in the following call.
void AdMediation::Update(double realDeltaSeconds) {
    if (provider_ && initialised_) provider_->Update(realDeltaSeconds);
    for (auto& [unit, left] : bannerRetry_) {
        left -= realDeltaSeconds;
        Unit* u = Find(unit);
        // An expired entry whose unit is no longer Idle, say because CreateBanner reloaded it, is
        // dropped without a second load.
        if (left <= 0 && u && u->state == UnitState::Idle) {
            u->state = UnitState::Loading;
            provider_->Load(AdFormat::Banner, unit);
        }
    }
    // Runs after the loop because Load may fail at once and write a new delay into the same entry.
    // With a delay of 10 the entry is positive again and survives.
    std::erase_if(bannerRetry_, [](const auto& entry) { return entry.second <= 0; });
    std::vector<Pending> now;
    // Swapping first lets handlers call Load or Show safely during delivery: their entries go to
    // the fresh queue_ and wait for the next Update, and the loop's vector does not change.
    now.swap(queue_);
    for (const Pending& p : now) Deliver(p);
}

void AdMediation::Deliver(const Pending& p) {
    AdFormatEvents& e = Events(p.format);
    switch (p.kind) {
        case Kind::Init:
            // Set before the callback so that it can already load ads.
            initialised_ = true;
            if (onInitialised_) onInitialised_(configuration_);
            break;
        case Kind::Loaded:
            e.loaded.Raise(p.info);
            break;
        case Kind::LoadFailed:
            e.loadFailed.Raise(p.info.adUnitId, p.error);
            break;
        case Kind::Displayed:
            e.displayed.Raise(p.info);
            break;
        case Kind::DisplayFailed:
            e.displayFailed.Raise(p.info, p.error);
            break;
        case Kind::Clicked:
            e.clicked.Raise(p.info);
            break;
        case Kind::Hidden:
            e.hidden.Raise(p.info);
            break;
        case Kind::Reward:
            e.rewardReceived.Raise(p.info, p.reward);
            break;
        case Kind::Revenue:
            e.revenuePaid.Raise(p.info);
            break;
        case Kind::ScreenOpened:
            // Asks for the screen at delivery time; if it has closed since the report, the event
            // is skipped and no stale reference is passed on.
            if (AdScreen* s = ShowingScreen()) onScreenOpened_.Raise(*s);
            break;
        case Kind::ScreenClosed:
            onScreenClosed_.Raise();
            break;
    }
}

void AdMediation::ReportLoaded(const std::string& unit, const std::string& network, double revenue) {
    Unit* u = Find(unit);
    if (!u || u->state != UnitState::Loading) return;
    u->state = UnitState::Ready;
    u->info.networkName = network;
    u->info.revenue = revenue;
    // A new load may earn its own banner impression.
    u->revenuePaid = false;
    Post(Kind::Loaded, *u);
    if (u->format == AdFormat::Banner) {
        BannerState& b = banners_[unit];
        b.loaded = true;
        if (b.visible) BannerImpression(*u);
    }
}

void AdMediation::ReportLoadFailed(const std::string& unit, const AdError& error) {
    Unit* u = Find(unit);
    if (!u || u->state != UnitState::Loading) return;
    u->state = UnitState::Idle;
    Post(Kind::LoadFailed, *u, error);
    if (u->format == AdFormat::Banner) {
        // Only banners are retried automatically; for other formats the caller has to call Load
        // again.
        bannerRetry_[unit] = Settings::GetNumber("ads.banner_retry_seconds", DefaultBannerRetrySeconds);
    }
}

void AdMediation::ReportDisplayed(const std::string& unit) {
    Unit* u = Find(unit);
    if (!u || u->state != UnitState::Showing || u->displayed) return;
    u->displayed = true;
    Post(Kind::Displayed, *u);
    // Revenue for full-screen ads is tied to the display and follows it directly. The displayed
    // flag keeps both to once per show.
    Post(Kind::Revenue, *u);
}

void AdMediation::ReportDisplayFailed(const std::string& unit, const AdError& error) {
    Unit* u = Find(unit);
    if (!u || u->state != UnitState::Showing) return;
    // Listeners have already been told of the display, so they get hidden and not a contradictory
    // displayFailed.
    if (u->displayed) {
        Log::Warning("ads: a display failure after the ad was displayed counts as its close");
        ReportClosed(unit);
        return;
    }
    u->state = UnitState::Idle;
    showingUnit_.clear();
    Post(Kind::DisplayFailed, *u, error);
}

void AdMediation::ReportClicked(const std::string& unit) {
    Unit* u = Find(unit);
    if (!u || u->state != UnitState::Showing) return;
    // A click implies a display. If the provider has not reported one, this queues Displayed and
    // Revenue first; otherwise it does nothing.
    ReportDisplayed(unit);
    Post(Kind::Clicked, *u);
}

void AdMediation::ReportReward(const std::string& unit, const AdReward& reward) {
    Unit* u = Find(unit);
    if (!u || u->format != AdFormat::Rewarded || u->rewarded) return;
    if (u->state == UnitState::Showing) {
        ReportDisplayed(unit);
        u->rewarded = true;
        Post(Kind::Reward, *u, {}, reward);
        return;
    }
    // Reported after the close: keep the documented order if the close is still undelivered.
    auto hidden = std::find_if(queue_.begin(), queue_.end(), [&](const Pending& p) {
        return p.kind == Kind::Hidden && p.info.adUnitId == unit;
    });
    // Once Update has taken the queue, the Hidden entry is no longer found and the reward is
    // dropped.
    if (hidden == queue_.end()) {
        Log::Warning("ads: a reward arrived after its ad was closed; dropped");
        return;
    }
    u->rewarded = true;
    // Uses the info stored with the close, so the reward carries that show's placement. Inserting
    // before it turns Displayed, Revenue, Hidden into Displayed, Revenue, Reward, Hidden.
    Pending p{Kind::Reward, u->format, hidden->info, {}, reward};
    queue_.insert(hidden, std::move(p));
}

void AdMediation::ReportClosed(const std::string& unit) {
    Unit* u = Find(unit);
    if (!u || u->state != UnitState::Showing) return;
    ReportDisplayed(unit);
    // The unit is free before Hidden is delivered, so a hidden handler can call Load for it
    // straight away.
    u->state = UnitState::Idle;
    showingUnit_.clear();
    Post(Kind::Hidden, *u);
}

void AdMediation::ReportScreenOpened(AdScreen& screen) {
    screen_ = &screen;
    queue_.push_back({Kind::ScreenOpened, screen.Format(), {}, {}, {}});
}

// The format only fills the field; ScreenClosed goes to onScreenClosed_, which takes no arguments.
void AdMediation::ReportScreenClosed() {
    screen_ = nullptr;
    queue_.push_back({Kind::ScreenClosed, AdFormat::Interstitial, {}, {}, {}});
}

}  // namespace engine
