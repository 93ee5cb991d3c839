#pragma once

// Tags the game compares object tags with.
struct TagNamesQv {
    static constexpr const char* Player = "Player";
    static constexpr const char* Trap = "Trap";
    static constexpr const char* DeadGround = "DeadGround";
    static constexpr const char* Spring = "Spring";
    static constexpr const char* CoinPosition = "CoinPosition";
};
