#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/data/WorldDataZ.h"
#include "game/util/GameAnalytics.h"

namespace game_test {

// A fresh in-memory preferences store and an empty analytics record for each test.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = engine::PrefsStore::InMemory();
        engine::Prefs::SetStore(store_.get());
        GameAnalytics::SetSink(nullptr);
        GameAnalytics::ClearRecorded();
    }
    void TearDown() override {
        engine::Prefs::SetStore(nullptr);
        GameAnalytics::ClearRecorded();
        WorldDataZ::SetCurrentSource(nullptr);
    }
    engine::PrefsStore& Store() { return *store_; }

    // Names of the events recorded so far, in order.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : GameAnalytics::Recorded()) names.push_back(e.name);
        return names;
    }

private:
    std::unique_ptr<engine::PrefsStore> store_;
};

// A record made in code, as the loader would have filled it.
template <class T>
std::shared_ptr<T> MakeRecord(std::string id) {
    auto r = std::make_shared<T>();
    r->ID = std::move(id);
    r->Name = r->ID;
    return r;
}

}  // namespace game_test
