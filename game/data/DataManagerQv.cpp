#include "game/data/DataManagerQv.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/ListItemDataZ.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/SaveExtension.h"

namespace {

// Saved view choice; the progress values own the key.
constexpr const char* kIsTpsKey = "is_tps";

template <class T>
std::shared_ptr<T> Checked(const std::shared_ptr<T>& list, const std::string& path) {
    if (!list) {
        engine::Log::WarningOnce(engine::Str("data-list:", path),
                                 engine::Str("DataManagerQv: data list '", path,
                                             "' is missing or of another type; its users skip it"));
    }
    return list;
}

}  // namespace

bool DataManagerQv::IsTPS() {
    return KeloExtension::SaveExtension::GetBool(kIsTpsKey, true);
}

void DataManagerQv::Start() {
    if (loading_ || isLoaded_) return;
    loading_ = true;
    StartRoutine(LoadDatas());
}

engine::Routine DataManagerQv::LoadDatas() {
    isLoaded_ = false;
    const std::string root = ListRoot;
    ShopSkins =
        Checked(co_await engine::Resources::LoadAsync<ListShopDataZ>(root + "/Skins"), root + "/Skins");
    Hats = Checked(co_await engine::Resources::LoadAsync<ListShopDataZ>(root + "/Hats"), root + "/Hats");
    Items = Checked(co_await engine::Resources::LoadAsync<ListItemDataZ>(root + "/Items"), root + "/Items");
    Worlds =
        Checked(co_await engine::Resources::LoadAsync<ListWorldDataZ>(root + "/Worlds"), root + "/Worlds");
    isLoaded_ = true;
    loading_ = false;
    engine::Log::Info("LoadedData");
}
