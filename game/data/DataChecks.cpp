/*
 * Looks through the records under Datas/ for authoring mistakes and logs each one as a warning,
 * leaving the records as they are. RunDataChecks first fetches the four list records by their
 * fixed paths, then gathers the records into one vector that the ID, link, shop and world passes
 * read in turn. The passes share nothing but that vector and stop at no problem, so a single run
 * reports the findings of them all.
 */
#include "game/data/DataChecks.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListItemDataZ.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/SkinDataZ.h"

namespace {

using engine::Str;

void Problem(const std::string& text) {
    engine::Log::Warning("data check: " + text);
}

// Prefers the asset path, which still points to a record whose ID is missing or shared with
// another; the ID stands in when there is no path.
std::string Where(const BaseData& d) {
    return Str("'", d.Path().empty() ? d.ID : d.Path(), "'");
}

// Every record under Datas/, each once.
std::vector<std::shared_ptr<BaseData>> AllRecords(engine::Resources& resources) {
    std::vector<std::shared_ptr<BaseData>> out;
    // Keyed by object address, so a record listed under two paths is kept once. Without this,
    // CheckIds would report it as a duplicate of itself.
    std::set<const BaseData*> seen;
    for (const std::string& path : resources.ListAssets()) {
        // With start position 0, rfind can match only at the front, which makes this a prefix
        // test.
        if (path.rfind("Datas/", 0) != 0) continue;
        auto record = std::dynamic_pointer_cast<BaseData>(resources.Get(path));
        if (record && seen.insert(record.get()).second) out.push_back(record);
    }
    return out;
}

// The reported index counts from 0, so "Datas[2]" is the third entry.
template <class T>
void CheckEntries(const BaseData& list, const std::vector<std::shared_ptr<T>>& entries, const char* field) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) Problem(Str(Where(list), ": ", field, "[", i, "] is empty"));
    }
}

void CheckIds(const std::vector<std::shared_ptr<BaseData>>& records) {
    std::map<std::string, const BaseData*> byId;
    for (const auto& r : records) {
        if (r->ID.empty()) {
            Problem(Str(Where(*r), " has no ID"));
            // Kept out of the map, so two records without an ID are not also reported as sharing
            // one.
            continue;
        }
        // emplace leaves the first holder in place. If A, B and C share an ID, B and C are each
        // reported against A.
        auto [it, fresh] = byId.emplace(r->ID, r.get());
        if (!fresh) Problem(Str("ID '", r->ID, "' is used by both ", Where(*it->second), " and ", Where(*r)));
    }
}

// Depth-first walk over the feature links. Visiting marks a record on the current path and Done
// one whose links are all explored, so only a link to a Visiting record closes a cycle. For A
// linking to B and B back to A, the path is A, B when A turns up again, and the warning reads "A >
// B > A".
void CheckLinkCycles(const std::vector<std::shared_ptr<BaseData>>& records) {
    enum class Mark { Visiting, Done };
    std::map<const LockedFeatureData*, Mark> marks;
    // Holds the IDs at which a cycle was closed, so several links back to the same record give one
    // warning.
    std::set<std::string> reported;
    std::function<void(const LockedFeatureData&, std::vector<std::string>&)> visit =
        [&](const LockedFeatureData& f, std::vector<std::string>& path) {
            marks[&f] = Mark::Visiting;
            path.push_back(f.ID);
            // Both kinds of link are followed as one graph, so a cycle that passes through an
            // unlock link and then an own link is found too.
            for (const auto* links : {&f.FeaturesToUnlock, &f.FeaturesToOwn}) {
                for (const auto& next : *links) {
                    if (!next) continue;
                    auto it = marks.find(next.get());
                    if (it == marks.end()) {
                        visit(*next, path);
                    } else if (it->second == Mark::Visiting && reported.insert(next->ID).second) {
                        std::string cycle;
                        // The path begins where the walk began, so the text can include records
                        // that only lead into the cycle: "X > A > B > A".
                        for (const auto& id : path) cycle += id + " > ";
                        Problem(Str("FeaturesToUnlock/FeaturesToOwn links form a cycle: ", cycle, next->ID));
                    }
                }
            }
            path.pop_back();
            // Set only after all links are explored; a later link to this record is then passed
            // over instead of being walked again.
            marks[&f] = Mark::Done;
        };
    for (const auto& r : records) {
        auto* f = dynamic_cast<const LockedFeatureData*>(r.get());
        if (!f) continue;
        CheckEntries(*f, f->FeaturesToUnlock, "FeaturesToUnlock");
        CheckEntries(*f, f->FeaturesToOwn, "FeaturesToOwn");
        // Only the walk is skipped for a record already reached through another one's links; its
        // own entry lists have been checked above either way.
        if (marks.count(f)) continue;
        std::vector<std::string> path;
        visit(*f, path);
    }
}

void CheckShops(const std::vector<std::shared_ptr<BaseData>>& records) {
    // Remembers the first list found for each entry. It is filled completely before the second
    // loop asks which entries have no list, so the order of the records does not matter.
    std::map<const ShopDataZ*, const ListShopDataZ*> listOf;
    for (const auto& r : records) {
        auto* list = dynamic_cast<const ListShopDataZ*>(r.get());
        if (!list) continue;
        CheckEntries(*list, list->Datas, "Datas");
        for (const auto& entry : list->Datas) {
            if (!entry) continue;
            auto [it, fresh] = listOf.emplace(entry.get(), list);
            // Compares with the first list found, so an entry repeated inside one list is not
            // taken for an entry in two lists.
            if (!fresh && it->second != list) {
                Problem(Str("shop entry ", Where(*entry), " is in two lists: ", Where(*it->second), " and ",
                            Where(*list)));
            }
            if (entry->GetManager().get() != list) {
                Problem(Str("shop entry ", Where(*entry), " is in ", Where(*list),
                            " but its Manager is not that list"));
            }
        }
    }
    for (const auto& r : records) {
        auto* entry = dynamic_cast<const ShopDataZ*>(r.get());
        if (!entry) continue;
        if (!listOf.count(entry)) Problem(Str("shop entry ", Where(*entry), " is in no shop list"));
        if (auto* skin = dynamic_cast<const SkinDataZ*>(entry); skin && skin->TotalUnlockProgress <= 0) {
            Problem(Str("skin ", Where(*skin), ": TotalUnlockProgress must be above 0"));
        }
    }
}

void CheckWorlds(const std::vector<std::shared_ptr<BaseData>>& records) {
    for (const auto& r : records) {
        if (auto* world = dynamic_cast<const WorldDataZ*>(r.get())) {
            if (world->Datas.empty()) Problem(Str("world ", Where(*world), " has no rooms"));
            CheckEntries(*world, world->Datas, "Datas");
            CheckEntries(*world, world->Items, "Items");
            CheckEntries(*world, world->ItemCreators, "ItemCreators");
            CheckEntries(*world, world->SaveDatas, "SaveDatas");
            CheckEntries(*world, world->Obstacles, "Obstacles");
        } else if (auto* obstacle = dynamic_cast<const ObstacleDataZ*>(r.get())) {
            CheckEntries(*obstacle, obstacle->Datas, "Datas");
        } else if (auto* worlds = dynamic_cast<const ListWorldDataZ*>(r.get())) {
            if (worlds->Datas.empty()) Problem(Str("world list ", Where(*worlds), " has no worlds"));
            CheckEntries(*worlds, worlds->Datas, "Datas");
        } else if (auto* items = dynamic_cast<const ListItemDataZ*>(r.get())) {
            CheckEntries(*items, items->Datas, "Datas");
        }
    }
}

}  // namespace

void RunDataChecks() {
    // Resources::Current() below is reached only when a runtime exists.
    if (!engine::Runtime::Exists()) return;
    engine::Resources& resources = engine::Resources::Current();
    const std::string root = DataManagerQv::ListRoot;
    // The cast turns a record of another type into null, so the null tests below cover a wrong
    // type as well as an absent record.
    auto skins = std::dynamic_pointer_cast<ListShopDataZ>(resources.Get(root + "/Skins"));
    auto hats = std::dynamic_pointer_cast<ListShopDataZ>(resources.Get(root + "/Hats"));
    auto items = std::dynamic_pointer_cast<ListItemDataZ>(resources.Get(root + "/Items"));
    auto worlds = std::dynamic_pointer_cast<ListWorldDataZ>(resources.Get(root + "/Worlds"));
    if (!skins || !hats)
        Problem(Str("the shop lists ", root, "/Skins and ", root, "/Hats must be ListShopDataZ records"));
    if (!items) Problem(Str(root, "/Items must be a ListItemDataZ record"));
    if (!worlds) Problem(Str(root, "/Worlds must be a ListWorldDataZ record"));
    // Tested only on a list that was found; a null one has already been reported above.
    if (skins && skins->Datas.empty()) Problem("the skin list is empty");
    if (hats && hats->Datas.empty()) Problem("the hat list is empty");

    auto records = AllRecords(resources);
    CheckIds(records);
    CheckLinkCycles(records);
    CheckShops(records);
    CheckWorlds(records);
}
