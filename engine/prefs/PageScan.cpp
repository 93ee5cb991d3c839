/*
 * Loads a database file and its log whole into memory, visits the page numbers in ascending order
 * and hands the index records that decode to a callback. Pages turns a page number into bytes,
 * Payload gathers one cell's bytes across overflow pages, and ParseRecord splits them into
 * columns. Offsets and lengths read from the file are checked before they are followed, and a cell
 * or page that fails is skipped while the scan goes on.
 */
#include "engine/prefs/PageScan.h"

#include <bit>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/core/SafeFile.h"

// The layout read here is SQLite's documented file format: a 100-byte header on page 1, b-tree
// pages with a cell pointer array, records of varint serial types, overflow chains, and the
// write-ahead log's frames with their salts and running checksums.

namespace engine {
namespace {

// 256 MiB, applied to the database and to its log separately, since each is held in memory as a
// whole.
constexpr size_t MaxFileBytes = 256u << 20;
constexpr uint8_t IndexInterior = 0x02;
constexpr uint8_t IndexLeaf = 0x0A;

uint32_t Be32(const uint8_t* p) {
    // The cast comes before the shift: a plain int would overflow when the top byte is 0x80 or
    // more.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
uint16_t Be16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// Reads a varint at p (at most `left` bytes); returns its length, 0 when it does not fit.
size_t Varint(const uint8_t* p, size_t left, uint64_t& out) {
    out = 0;
    for (size_t i = 0; i < 9 && i < left; ++i) {
        // The ninth byte gives all eight bits, so 8 * 7 + 8 fills 64 bits exactly. Shorter forms
        // give seven bits a byte: 0x81 0x00 is 1 << 7 | 0 = 128, length 2.
        if (i == 8) {
            out = out << 8 | p[i];
            return 9;
        }
        out = out << 7 | (p[i] & 0x7F);
        if (!(p[i] & 0x80)) return i + 1;
    }
    return 0;
}

// Owns both buffers. Pointers from Page() point into them, so they are valid only while this
// object lives and is not loaded again.
class Pages {
public:
    bool Load(const std::string& path) {
        std::string error;
        if (!SafeFile::Read(path, MaxFileBytes, file_, error)) return false;
        pageSize_ = 4096;
        // The 16 bytes compared include the literal's terminating zero, which is part of the
        // file's signature. If the header does not match, the 4096 set above stays, so a file with
        // a ruined first page can still be scanned.
        if (file_.size() >= 100 && std::memcmp(file_.data(), "SQLite format 3", 16) == 0) {
            uint32_t size = Be16(Bytes(file_) + 16);
            // 65536 does not fit the two-byte field, so the format stores it as 1.
            if (size == 1) size = 65536;
            if (size >= 512 && size <= 65536 && std::has_single_bit(size)) pageSize_ = size;
            reserved_ = static_cast<uint8_t>(file_[20]);
        }
        if (reserved_ >= pageSize_ - 480) reserved_ = 0;
        std::string walError;
        // Must follow the page size detection, because ReadLog steps by frames of that size. A log
        // that cannot be read is no failure: the file is then used alone.
        if (SafeFile::Read(path + "-wal", MaxFileBytes, wal_, walError)) ReadLog();
        return true;
    }

    uint32_t PageSize() const { return pageSize_; }
    uint32_t Usable() const { return pageSize_ - reserved_; }
    uint32_t Count() const {
        uint32_t count = static_cast<uint32_t>(file_.size() / pageSize_);
        // Committed pages may exist only in the log so far, beyond the end of the file.
        for (auto& [page, offset] : logged_) count = std::max(count, page);
        return count;
    }
    // Page `number` (1-based), or nullptr when there is none.
    const uint8_t* Page(uint32_t number) const {
        if (number == 0) return nullptr;
        if (auto it = logged_.find(number); it != logged_.end()) return Bytes(wal_) + it->second;
        size_t at = size_t(number - 1) * pageSize_;
        // A page cut off by the end of the file counts as absent, so callers can read pageSize_
        // bytes from any pointer they get.
        if (at + pageSize_ > file_.size()) return nullptr;
        return Bytes(file_) + at;
    }

private:
    static const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

    // Keeps the newest copy of each page up to the last committed frame whose salts and running
    // checksum hold; a torn or stale tail is ignored.
    void ReadLog() {
        const uint8_t* w = Bytes(wal_);
        if (wal_.size() < 32) return;
        uint32_t magic = Be32(w);
        if ((magic & 0xFFFFFFFE) != 0x377F0682 || Be32(w + 8) != pageSize_) return;
        const bool bigEndian = magic & 1;
        // The sums are never reset: they run from the log header through every frame, so a frame
        // verifies only if all before it did.
        uint32_t s1 = 0, s2 = 0;
        auto sum = [&](const uint8_t* p, size_t n) {
            for (size_t i = 0; i + 8 <= n; i += 8) {
                uint32_t x0 = bigEndian ? Be32(p + i) : Le32(p + i);
                uint32_t x1 = bigEndian ? Be32(p + i + 4) : Le32(p + i + 4);
                s1 += x0 + s2;
                s2 += x1 + s1;
            }
        };
        sum(w, 24);
        if (s1 != Be32(w + 24) || s2 != Be32(w + 28)) return;
        std::unordered_map<uint32_t, size_t> pending;
        for (size_t at = 32; at + 24 + pageSize_ <= wal_.size(); at += 24 + pageSize_) {
            const uint8_t* frame = w + at;
            // A restarted log gets new salts and overwrites old frames from the front, so
            // differing salts mark leftovers of an earlier round.
            if (Be32(frame + 8) != Be32(w + 16) || Be32(frame + 12) != Be32(w + 20)) break;
            // Only the first 8 bytes of the frame header are summed, then the page; the salts and
            // the stored checksum are left out.
            sum(frame, 8);
            sum(frame + 24, pageSize_);
            if (s1 != Be32(frame + 16) || s2 != Be32(frame + 20)) break;
            // Held back until a commit frame arrives, so pages of an unfinished transaction never
            // reach logged_. A later frame for the same page replaces the earlier one.
            pending[Be32(frame)] = at + 24;
            if (Be32(frame + 4) != 0) {  // a commit frame: what came before it is in the database
                for (auto& [page, offset] : pending) logged_[page] = offset;
                pending.clear();
            }
        }
    }

    std::string file_;
    std::string wal_;
    uint32_t pageSize_ = 4096;
    uint8_t reserved_ = 0;
    std::unordered_map<uint32_t, size_t> logged_;  // page number → offset of its data in wal_
};

// The payload of the cell at `cell` (`left` bytes to the end of its page), its overflow chain
// followed; false when it does not parse.
bool Payload(const Pages& pages, const uint8_t* cell, size_t left, size_t maxBytes, std::string& out) {
    uint64_t size = 0;
    size_t n = Varint(cell, left, size);
    // Checking the limit first also keeps the sums below from overflowing on an absurd size.
    if (n == 0 || size > maxBytes) return false;
    const uint32_t usable = pages.Usable();
    const uint64_t maxLocal = (usable - 12) * 64 / 255 - 23;
    const uint64_t minLocal = (usable - 12) * 32 / 255 - 23;
    uint64_t local = size;
    if (size > maxLocal) {
        // The split must match SQLite's exactly, or the overflow page number is read from the
        // wrong place. With 4096 usable bytes maxLocal is 1002 and minLocal 489: size 5000 keeps
        // 489 + 4511 % 4092 = 908 here and fills one overflow page with 4092; size 1200 would give
        // 1200, above 1002, so it keeps 489.
        local = minLocal + (size - minLocal) % (usable - 4);
        if (local > maxLocal) local = minLocal;
    }
    if (n + local + (local < size ? 4 : 0) > left) return false;
    out.assign(reinterpret_cast<const char*>(cell + n), local);
    if (local == size) return true;
    uint32_t next = Be32(cell + n + local);
    for (uint32_t hops = 0; out.size() < size; ++hops) {
        const uint8_t* page = pages.Page(next);
        // A chain that ends early reaches page 0 and gets nullptr; the hop limit stops one that
        // loops.
        if (!page || hops > pages.Count()) return false;
        size_t take = std::min<uint64_t>(usable - 4, size - out.size());
        out.append(reinterpret_cast<const char*>(page + 4), take);
        next = Be32(page);
    }
    return true;
}

// Two cursors move together: `at` through the serial types in the header, `body` through the
// values behind it. On false, `record` may hold the columns parsed so far.
bool ParseRecord(std::string_view payload, PageScan::Record& record) {
    record.clear();
    auto* p = reinterpret_cast<const uint8_t*>(payload.data());
    uint64_t headerSize = 0;
    size_t n = Varint(p, payload.size(), headerSize);
    if (n == 0 || headerSize > payload.size() || headerSize < n) return false;
    size_t at = n, body = headerSize;
    while (at < headerSize) {
        uint64_t type = 0;
        size_t m = Varint(p + at, headerSize - at, type);
        if (m == 0) return false;
        at += m;
        PageScan::Column c;
        size_t length = 0;
        if (type == 0) {
            c.type = PageScan::Column::Type::Null;
        } else if (type <= 6 || type == 8 || type == 9) {
            static constexpr size_t widths[] = {0, 1, 2, 3, 4, 6, 8};
            c.type = PageScan::Column::Type::Int;
            if (type == 8 || type == 9) {
                // Types 8 and 9 are the constants 0 and 1 and take no body bytes.
                c.integer = type == 9;
            } else {
                length = widths[type];
                if (body + length > payload.size()) return false;
                // Starting from all ones extends the sign of a negative value: the single byte
                // 0xFE becomes -1 << 8 | 0xFE = -2.
                int64_t v = (p[body] & 0x80) ? -1 : 0;
                for (size_t i = 0; i < length; ++i)
                    v = static_cast<int64_t>(static_cast<uint64_t>(v) << 8 | p[body + i]);
                c.integer = v;
            }
        } else if (type == 7) {
            c.type = PageScan::Column::Type::Float;
            length = 8;
            if (body + length > payload.size()) return false;
            uint64_t bits = 0;
            for (size_t i = 0; i < 8; ++i) bits = bits << 8 | p[body + i];
            c.real = std::bit_cast<double>(bits);
        } else if (type >= 12) {
            // Odd types are text, even ones blobs, and the division drops the odd bit: 22 is a
            // 5-byte blob, 23 a 5-byte text.
            c.type = type % 2 ? PageScan::Column::Type::Text : PageScan::Column::Type::Blob;
            length = static_cast<size_t>((type - 12) / 2);
            if (body + length > payload.size()) return false;
            c.bytes.assign(payload.substr(body, length));
        } else {
            return false;  // 10 and 11 are reserved
        }
        body += length;
        record.push_back(std::move(c));
    }
    // Leftover bytes mean header and body disagree, so the record is rejected.
    return body == payload.size();
}

}  // namespace

// Records come in page order, not key order, and the same key can turn up more than once; the
// caller has to filter. The record passed is reused for the next cell, so the callback must copy
// what it keeps.
int PageScan::IndexRecords(const std::string& path, size_t maxRecordBytes,
                           const std::function<void(const Record&)>& record) {
    Pages pages;
    if (!pages.Load(path)) return 0;
    int found = 0;
    std::string payload;
    Record parsed;
    const uint32_t size = pages.PageSize();
    for (uint32_t number = 1; number <= pages.Count(); ++number) {
        const uint8_t* page = pages.Page(number);
        if (!page) continue;
        const size_t header = number == 1 ? 100 : 0;
        const uint8_t type = page[header];
        if (type != IndexLeaf && type != IndexInterior) continue;
        // An interior page header has 4 more bytes, for its rightmost child. Its cells also begin
        // with a 4-byte child number, skipped below; the record after it is not repeated in a
        // leaf.
        const size_t pointers = header + (type == IndexInterior ? 12 : 8);
        const uint16_t cells = Be16(page + header + 3);
        if (pointers + 2 * size_t(cells) > size) continue;
        for (uint16_t i = 0; i < cells; ++i) {
            size_t at = Be16(page + pointers + 2 * i) + (type == IndexInterior ? 4 : 0);
            // A cell cannot start inside the page header or the pointer array, nor past the page's
            // end.
            if (at < pointers + 2 * size_t(cells) || at >= size) continue;
            if (!Payload(pages, page + at, size - at, maxRecordBytes, payload)) continue;
            if (!ParseRecord(payload, parsed)) continue;
            record(parsed);
            ++found;
        }
    }
    return found;
}

}  // namespace engine
