/*
 * Prints the stored events as one JSON document, split by whether they were delivered. Each row
 * becomes an object built from its columns, with the fields of its parsed body added, so a row
 * whose body does not parse still appears without them. Errors go to stderr, which keeps stdout to
 * the JSON alone.
 */
#include "engine/services/AnalyticsDump.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/services/EventOutbox.h"

namespace engine {
namespace {

std::string IsoTime(double unixSeconds) {
    double whole = std::floor(unixSeconds);
    std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[96];
    // The fraction is cut, not rounded, so 1.25 gives .250 and 0.9999 gives .999 without a carry
    // into the seconds. The limit of 999 matters just below a whole second, where the subtraction
    // can round up to 1.0.
    int ms = std::min(999, static_cast<int>((unixSeconds - whole) * 1000.0));
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return text;
}

}  // namespace

int AnalyticsDumpCommand(const std::string& dataDir) {
    nlohmann::ordered_json out = {{"pending", nlohmann::ordered_json::array()},
                                  {"delivered", nlohmann::ordered_json::array()}};
    std::string path = (std::filesystem::path(dataDir) / "analytics.db").string();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto outbox = EventOutbox::OpenReadOnly(path);
        if (!outbox) {
            std::cerr << "parkour: cannot read " << path << "\n";
            return 1;
        }
        for (const OutboxEvent& e : outbox->All()) {
            nlohmann::ordered_json item = {{"id", e.id}, {"stream", e.stream}, {"name", e.name}};
            nlohmann::ordered_json body;
            std::string error;
            if (ParseJson(e.body, body, error) && body.is_object()) {
                if (body.contains("params")) item["params"] = body["params"];
                for (auto& [k, v] : body.items()) {
                    if (k != "params") item[k] = v;
                }
            }
            // Set after the body's fields, so the stored time wins over a body field of that name.
            item["time"] = IsoTime(e.time);
            out[e.delivered ? "delivered" : "pending"].push_back(std::move(item));
        }
    }
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    return 0;
}

}  // namespace engine
