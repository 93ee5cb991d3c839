/*
 * Builds a sheet's address from the settings, then fetches and parses the reply. LinkWithoutKey
 * makes the address without the API key and GetLink adds it, so ReadFromSheet can log the first
 * form and request the second. Parsing and the caller's callback both run inside the HTTP response
 * handler, and a reply that cannot be used ends there with a warning in the log.
 */
#include "game/services/SheetReader.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/platform/Http.h"
#include "engine/platform/OpenUrl.h"
#include "game/util/KeloLogger.h"

namespace {

const engine::Color kSheetColour{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

std::string SheetReader::PercentEncode(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 give a valid index into the hex digits: 0xC3 becomes
    // "%C3", while a signed char could be negative.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string SheetReader::LinkWithoutKey(const std::string& sheetID, const std::string& sheetName) {
    std::string base = engine::Settings::Get("sheets.base_url", "");
    while (!base.empty() && base.back() == '/') base.pop_back();
    // An address made of slashes alone has become empty by now and counts as not set.
    if (base.empty()) return {};
    return base + "/v4/spreadsheets/" + PercentEncode(sheetID) + "/values/" + PercentEncode(sheetName);
}

std::string SheetReader::GetLink(const std::string& apiKey, const std::string& sheetID,
                                 const std::string& sheetName) {
    std::string link = LinkWithoutKey(sheetID, sheetName);
    if (link.empty()) return {};
    return link + "?key=" + PercentEncode(apiKey);
}

void SheetReader::OpenLink(const std::string& apiKey, const std::string& sheetID,
                           const std::string& sheetName) {
    std::string link = GetLink(apiKey, sheetID, sheetName);
    if (link.empty()) {
        engine::Log::Warning("SheetReader: no sheet service address (setting sheets.base_url)");
        return;
    }
    engine::OpenUrl(link);
}

void SheetReader::ReadFromSheet(const std::string& apiKey, const std::string& sheetID,
                                const std::string& sheetName, Callback callback) {
    // Goes into the log messages, hence the form without the key.
    std::string shown = LinkWithoutKey(sheetID, sheetName);
    engine::Http* http = engine::Runtime::Exists() ? engine::Runtime::Current().Get<engine::Http>() : nullptr;
    if (shown.empty() || !http) {
        engine::Log::Warning(
            "SheetReader: no sheet service address (setting sheets.base_url) or no HTTP client");
        return;
    }
    engine::Log::Info("Request data from: " + shown);
    engine::HttpRequest request;
    request.url = GetLink(apiKey, sheetID, sheetName);
    // The handler owns its copy of the address and the callback, as the answer can come after this
    // method has returned.
    http->Send(
        std::move(request), [shown, callback = std::move(callback)](const engine::HttpResponse& response) {
            if (response.body.empty()) {
                engine::Log::Warning("SheetReader: no reply from " + shown);
                return;
            }
            SheetData data;
            // Also stops an error reply that has a body but no cells.
            if (!engine::FromJson(response.body, data) || data.values.empty()) {
                engine::Log::Warning("SheetReader: the reply from " + shown + " carries no values");
                return;
            }
            for (const auto& row : data.values) {
                // Shorter rows are left out of the log but stay in the data passed on.
                if (row.size() >= 2)
                    KeloExtension::KeloLogger::Log("[Sheet value] " + row[0] + ": " + row[1], kSheetColour);
            }
            engine::Log::Info("Requested data from: " + shown);
            // The data lives until this handler ends; a callback that needs it later must copy it.
            if (callback) callback(data);
        });
}
