/*
 * Copies the text one character at a time, so "a\r\nb" comes out as "a\nb".
 */
#include "game/services/MyAPIExtention.h"

std::string MyAPIExtention::CheckCorrect(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r') out.push_back(c);
    }
    return out;
}
