#pragma once

namespace KeloExtension {

// Lets work through on one call in every delayNumber + 1: Check() is true when count has
// reached delayNumber (and count restarts at 0), otherwise count grows and it is false.
class FrameDelayer {
public:
    explicit FrameDelayer(int delayNumber = 0) : delayNumber(delayNumber) {}

    bool Check();

    int delayNumber;
    int count = 0;
};

}  // namespace KeloExtension
