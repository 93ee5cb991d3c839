// Cost of making a preferences change durable, against the approach many games take: keep the
// save as one JSON file and rewrite it whole (to a temporary file, fsync, rename) on every change.
// Files go to the system temporary folder; set TMPDIR to measure another disk.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsDurability;
using engine::PrefsStore;

constexpr int SaveKeys = 200;  // about what the game keeps: progress, shop, settings, counters

// A folder that exists for one benchmark run.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "parkour-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < SaveKeys; ++i) keys.push_back(engine::Str("FEATURE_UNLOCKED_room_", i));
    return keys;
}

// A store holding a typical save: ints, floats and a few longer strings.
std::unique_ptr<PrefsStore> OpenFilledStore(const std::string& path, PrefsDurability durability) {
    auto store = PrefsStore::Open(path, durability);
    const std::vector<std::string> keys = Keys();
    for (int i = 0; i < SaveKeys; ++i) {
        if (i % 10 == 0) {
            store->SetString(keys[i], std::string(120, 'j'));
        } else if (i % 3 == 0) {
            store->SetFloat(keys[i], static_cast<float>(i) * 0.5f);
        } else {
            store->SetInt(keys[i], i);
        }
    }
    store->Flush();
    return store;
}

void SetIntThenFlush(benchmark::State& state) {
    ScratchDir dir;
    auto durability = static_cast<PrefsDurability>(state.range(0));
    auto store = OpenFilledStore(dir.File("prefs.db"), durability);
    const std::vector<std::string> keys = Keys();
    int32_t value = 1'000;
    for (auto _ : state) {
        store->SetInt(keys[static_cast<size_t>(value) % keys.size()], value);
        if (!store->Flush()) state.SkipWithError("flush failed");
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(durability == PrefsDurability::PowerLoss ? "WAL, synchronous=FULL"
                                                            : "WAL, synchronous=NORMAL");
}
BENCHMARK(SetIntThenFlush)->ArgName("durability")->Arg(0)->Arg(1)->UseRealTime();

// The whole save rewritten per change: serialise, write a temporary file, optionally fsync it,
// rename it over the old one.
void JsonFileRewrite(benchmark::State& state) {
    ScratchDir dir;
    const bool sync = state.range(0) != 0;
    const std::string path = dir.File("save.json");
    const std::string temporary = path + ".tmp";
    const std::vector<std::string> keys = Keys();
    nlohmann::json save = nlohmann::json::object();
    for (int i = 0; i < SaveKeys; ++i) {
        if (i % 10 == 0) {
            save[keys[i]] = std::string(120, 'j');
        } else if (i % 3 == 0) {
            save[keys[i]] = static_cast<float>(i) * 0.5f;
        } else {
            save[keys[i]] = i;
        }
    }
    int32_t value = 1'000;
    for (auto _ : state) {
        save[keys[static_cast<size_t>(value) % keys.size()]] = value;
        std::string text = save.dump();
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (ok && sync) ok = fsync(fd) == 0;
        if (fd >= 0) close(fd);
        if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) state.SkipWithError("write failed");
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(save.dump().size()));
    state.SetLabel(sync ? "write+fsync+rename" : "write+rename, no fsync");
}
BENCHMARK(JsonFileRewrite)->ArgName("fsync")->Arg(0)->Arg(1)->UseRealTime();

// A burst of changes in one frame (a reset, a shop restock): 100 Sets, one Flush.
void HundredSetsThenFlush(benchmark::State& state) {
    ScratchDir dir;
    auto store = OpenFilledStore(dir.File("prefs.db"), PrefsDurability::ProcessKill);
    const std::vector<std::string> keys = Keys();
    int32_t value = 1'000;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i, ++value)
            store->SetInt(keys[static_cast<size_t>(value) % keys.size()], value);
        store->Flush();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(HundredSetsThenFlush)->UseRealTime();

void GetIntCached(benchmark::State& state) {
    ScratchDir dir;
    auto store = OpenFilledStore(dir.File("prefs.db"), PrefsDurability::ProcessKill);
    const std::vector<std::string> keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[i], -1));
        i = (i + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetIntCached);

void GetStringCached(benchmark::State& state) {
    ScratchDir dir;
    auto store = OpenFilledStore(dir.File("prefs.db"), PrefsDurability::ProcessKill);
    const std::vector<std::string> keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetString(keys[i]));
        i = (i + 10) % keys.size();  // every tenth key holds a 120-byte string
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetStringCached);

// Start-up: open a 200-key save, including the integrity check and loading every value.
void OpenSavedStore(benchmark::State& state) {
    ScratchDir dir;
    const std::string path = dir.File("prefs.db");
    OpenFilledStore(path, PrefsDurability::ProcessKill);
    for (auto _ : state) {
        auto store = PrefsStore::Open(path);
        benchmark::DoNotOptimize(store->KeyCount());
    }
}
BENCHMARK(OpenSavedStore)->UseRealTime();

}  // namespace
