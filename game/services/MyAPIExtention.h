#pragma once

#include <string>
#include <string_view>

// Clean-up of remote texts.
class MyAPIExtention {
public:
    // `text` without its carriage returns ("" for none).
    static std::string CheckCorrect(std::string_view text);
};
