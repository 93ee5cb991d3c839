#pragma once

// Keys of the player's progress and settings in the preferences store.
struct SaveKeysQv {
    static constexpr const char* COIN = "coin";                            // int, default 0
    static constexpr const char* CHECK_POINT_COUNT = "check_point_count";  // int, default 0; ever, all worlds
    static constexpr const char* FOV_SETING = "fov_seting";                // float 0..1, default 0.5
    static constexpr const char* SENSITIVE_SETING = "sensitive_seting";    // float 0..1, default 0.5
    static constexpr const char* IS_TPS = "is_tps";                        // bool, default true
    static constexpr const char* IS_SELECTED_VIEW = "is_selected_view";    // bool, default false
    static constexpr const char* IS_GAME_STARTED = "is_game_started";      // bool, default false
    static constexpr const char* PLAY_TIME = "play_time";                  // int seconds, default 0
    static constexpr const char* CLEAR_STAGE_OPEN_COUNT = "clear_stage_open_count";  // int, default 0
    static constexpr const char* SELECTED_WORLD_ID = "selected_world_id";            // string, default ""
};
