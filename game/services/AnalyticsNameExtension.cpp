/*
 * Builds an event name in one pass over the bytes, so runs at either end are kept too: "(x)" gives
 * "_x_".
 */
#include "game/services/AnalyticsNameExtension.h"

std::string AnalyticsNameExtension::ToEventName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    bool inRun = false;
    for (char c : name) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (alnum) {
            out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            // A kept character ends the run, so the next separator writes an underscore again.
            inRun = false;
        } else if (!inRun) {
            out.push_back('_');
            inRun = true;
        }
    }
    return out;
}
