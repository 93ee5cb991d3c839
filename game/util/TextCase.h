#pragma once

#include <string>
#include <string_view>

namespace KeloExtension {

// Upper-cases UTF-8 text over the scripts the game's font draws (ASCII, Latin-1, Latin
// Extended-A, Romanian's comma letters, Greek and Cyrillic); other characters and broken byte
// sequences pass through unchanged. ß becomes "SS", the final sigma Σ.
std::string ToUpperText(std::string_view text);

}  // namespace KeloExtension
