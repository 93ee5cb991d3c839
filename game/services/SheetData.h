#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

// The spreadsheet service's reply for one sheet: its cells row by row.
struct SheetData {
    std::string range;
    std::string majorDimension;
    std::vector<std::vector<std::string>> values;

    // The trimmed second cell of the first row with at least two cells whose trimmed first cell
    // is `key`; "" when there is none.
    std::string GetValue(std::string_view key) const;
    // Every trimmed cell from the second on, of each row with at least three cells whose trimmed
    // first cell is `key`, in row order; empty when none match.
    std::vector<std::string> GetValues(std::string_view key) const;

    void Fields(engine::FieldVisitor& v) {
        v("range", range);
        v("majorDimension", majorDimension);
        v("values", values);
    }
};
