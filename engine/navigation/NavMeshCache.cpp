/*
 * Keeps baked tiles in one binary file per input hash and hands them back only when header, sizes
 * and checksum all agree. Save and Load share one layout: the header, then x, y, byte count and
 * data for each tile. Both chain the checksum over coordinates and data in the same order, so a
 * change to one must be made in the other, along with a new version.
 */
#include "engine/navigation/NavMeshCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Settings.h"
#include "engine/navigation/NavGeometry.h"

namespace engine {

namespace {

constexpr uint32_t kMagic = 0x564e4b50;  // "PKNV"
// Raise this also when the baker gives different tiles for equal input, since the hash alone would
// still match old files.
constexpr uint32_t kVersion = 2;         // 2: small islands are kept
// Limits what a damaged size field can make Load allocate: 64 MiB per tile.
constexpr uint32_t kMaxTileBytes = 64u << 20;

// Written as raw memory, so field order and sizes are the file format. reserved fills the gap
// before the 8-byte checksum, keeping the 32 bytes free of padding.
struct Header {
    uint32_t magic;
    uint32_t version;
    uint64_t hash;
    uint32_t tileCount;
    uint32_t reserved;
    uint64_t checksum;  // over everything after the header
};

}  // namespace

std::string NavMeshCache::Folder() {
    std::filesystem::path base;
    if (auto dir = Settings::Get("data_dir"); dir && !dir->empty()) {
        base = std::filesystem::path(*dir) / "navcache";
    } else {
        // The error_code overload doesn't throw; without a temporary directory the current one is
        // used.
        std::error_code ec;
        base = std::filesystem::temp_directory_path(ec);
        if (ec) base = ".";
        base /= "parkour-navcache";
    }
    return base.string();
}

std::string NavMeshCache::PathFor(uint64_t hash) {
    char name[32];
    // Zero-padded to 16 digits, so 255 becomes 00000000000000ff.nav; with the terminator that is
    // 21 of the 32 bytes.
    std::snprintf(name, sizeof(name), "%016llx.nav", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(Folder()) / name).string();
}

std::optional<std::vector<NavMeshCache::Tile>> NavMeshCache::Load(uint64_t hash) {
    const std::string path = PathFor(hash);
    // A FIFO or a device in the cache's place would hold the load (or feed it anything).
    if (std::string what = SafeFile::NotRegular(path); !what.empty()) {
        Log::WarningOnce(Str("navcache:", path), Str("Navigation cache: ", path, " is ", what, "; not read"));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof(h))) return std::nullopt;
    // The count is bounded here, before it sizes the reserve below.
    if (h.magic != kMagic || h.version != kVersion || h.hash != hash || h.tileCount > 1u << 20)
        return std::nullopt;
    std::vector<Tile> tiles;
    tiles.reserve(h.tileCount);
    // The same starting value as in Save; the two sums could not match otherwise.
    uint64_t sum = NavHashBytes(nullptr, 0);
    for (uint32_t i = 0; i < h.tileCount; ++i) {
        int32_t xy[2];
        uint32_t size = 0;
        if (!in.read(reinterpret_cast<char*>(xy), sizeof(xy)) || !in.read(reinterpret_cast<char*>(&size), 4))
            return std::nullopt;
        // One empty tile makes the whole file read as absent, so tiles without data should not be
        // passed to Save.
        if (size == 0 || size > kMaxTileBytes) return std::nullopt;
        Tile t;
        t.x = xy[0];
        t.y = xy[1];
        t.data.resize(size);
        if (!in.read(reinterpret_cast<char*>(t.data.data()), size)) return std::nullopt;
        sum = NavHashBytes(xy, sizeof(xy), sum);
        sum = NavHashBytes(t.data.data(), size, sum);
        tiles.push_back(std::move(t));
    }
    if (sum != h.checksum) return std::nullopt;
    // A valid file with no tiles gives an empty list, which differs from nullopt.
    return tiles;
}

bool NavMeshCache::Save(uint64_t hash, const std::vector<Tile>& tiles) {
    const std::string path = PathFor(hash);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The header goes out first, so the checksum needs its own pass over the tiles before writing.
    Header h{kMagic, kVersion, hash, static_cast<uint32_t>(tiles.size()), 0, NavHashBytes(nullptr, 0)};
    for (const Tile& t : tiles) {
        const int32_t xy[2] = {t.x, t.y};
        h.checksum = NavHashBytes(xy, sizeof(xy), h.checksum);
        h.checksum = NavHashBytes(t.data.data(), t.data.size(), h.checksum);
    }
    // Written under a temporary name and renamed, so a crash never leaves a half file behind.
    const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Warning(Str("Navigation cache: cannot write ", temp));
            return false;
        }
        out.write(reinterpret_cast<const char*>(&h), sizeof(h));
        for (const Tile& t : tiles) {
            const int32_t xy[2] = {t.x, t.y};
            const uint32_t size = static_cast<uint32_t>(t.data.size());
            out.write(reinterpret_cast<const char*>(xy), sizeof(xy));
            out.write(reinterpret_cast<const char*>(&size), 4);
            out.write(reinterpret_cast<const char*>(t.data.data()), size);
        }
        if (!out) {
            Log::Warning(Str("Navigation cache: cannot write ", temp));
            return false;
        }
    }
    // The temporary file sits in the same folder, so this stays within one file system and
    // replaces an older file in one step.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Warning(Str("Navigation cache: cannot write ", path));
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
