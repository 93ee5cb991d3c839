#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Reads the entries of a damaged SQLite file page by page, without SQLite: every index b-tree
// page (a WITHOUT ROWID table is one) that still parses gives up its records, whatever state the
// pages around it are in. The newest committed copy of a page in the write-ahead log beside the
// file wins over the file's own. Used to salvage what a damaged store still holds; SQLite itself
// stops at the first damaged page of a walk.
class PageScan {
public:
    struct Column {
        enum class Type { Null, Int, Float, Text, Blob } type = Type::Null;
        int64_t integer = 0;
        double real = 0;
        std::string bytes;  // text or blob
    };
    using Record = std::vector<Column>;

    // Calls `record` for each record of each index page (leaf and interior) of the file at
    // `path`. Records longer than `maxRecordBytes` are skipped. Returns the number of records.
    static int IndexRecords(const std::string& path, size_t maxRecordBytes,
                            const std::function<void(const Record&)>& record);
};

}  // namespace engine
