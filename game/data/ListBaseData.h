#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/BaseData.h"

// An authored, ordered list of records (rooms in play order, worlds in play order...). Entries
// whose reference did not load are empty; every reader skips them.
template <class T>
class ListBaseData : public BaseData {
public:
    void Fields(engine::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("DataFolder", DataFolder);
        v("AvatarsFolder", AvatarsFolder);
        v("Datas", Datas);
    }

    // The folders are resource paths: one that would lead outside the asset root is refused at load.
    void OnLoaded() override {
        BaseData::OnLoaded();
        for (auto [name, folder] :
             {std::pair{"DataFolder", &DataFolder}, std::pair{"AvatarsFolder", &AvatarsFolder}}) {
            if (folder->empty() || engine::Resources::IsSafePath(*folder)) continue;
            engine::Log::Warning(engine::Str(Path(), ": ", name, " '", folder->substr(0, 200),
                                             "' is not a path inside the asset root; ignored"));
            folder->clear();
        }
    }

    // The first entry with that ID, or nullptr.
    std::shared_ptr<T> GetData(std::string_view id) const {
        for (const auto& d : Datas) {
            if (d && d->ID == id) return d;
        }
        return nullptr;
    }
    bool Has(std::string_view id) const { return GetData(id) != nullptr; }

    std::string DataFolder;     // authoring only
    std::string AvatarsFolder;  // authoring only
    std::vector<std::shared_ptr<T>> Datas;
};
