#pragma once

#include <functional>
#include <string>

#include "game/services/SheetData.h"

// Reads the cell values of one sheet of an online spreadsheet (content tooling; the game does not
// call it at run time). The link is the setting "sheets.base_url" followed by
// "/v4/spreadsheets/" + sheet ID + "/values/" + sheet name + "?key=" + API key, each part
// percent-encoded. The key is given by the caller, never stored and never logged.
class SheetReader {
public:
    using Callback = std::function<void(const SheetData&)>;

    // GETs the sheet; `callback` runs on the main thread with the parsed reply, and not at all
    // when the request fails, the reply does not parse or carries no values.
    static void ReadFromSheet(const std::string& apiKey, const std::string& sheetID,
                              const std::string& sheetName, Callback callback);
    // "" when no base address is configured.
    static std::string GetLink(const std::string& apiKey, const std::string& sheetID,
                               const std::string& sheetName);
    static void OpenLink(const std::string& apiKey, const std::string& sheetID, const std::string& sheetName);

    // Everything but A-Z a-z 0-9 - . _ ~ as %XX.
    static std::string PercentEncode(const std::string& text);

private:
    static std::string LinkWithoutKey(const std::string& sheetID, const std::string& sheetName);
};
