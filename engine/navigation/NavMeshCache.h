#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// On-disk store of baked tiles, one file per bake input hash. Files are named only by that hash,
// so nothing authored reaches the path. A file that is missing, truncated, of another format or
// whose checksum does not match simply reads as absent.
class NavMeshCache {
public:
    struct Tile {
        int x = 0, y = 0;
        std::vector<uint8_t> data;
    };

    // The folder: <data_dir>/navcache when the setting "data_dir" is set, else a folder in the
    // system's temporary directory. Created on first save.
    static std::string Folder();
    static std::string PathFor(uint64_t hash);

    static std::optional<std::vector<Tile>> Load(uint64_t hash);
    // False (one log line) when the file cannot be written; the bake result is still used.
    static bool Save(uint64_t hash, const std::vector<Tile>& tiles);
};

}  // namespace engine
