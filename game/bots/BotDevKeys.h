#pragma once

// The bots' development keys on a hardware keyboard, read once per frame for every bot: T boosts
// every bot (AgentController), T held with 1 makes every bot stage a failure now (ParkourBot).
struct BotDevKeys {
    static bool BoostPressed();
    static bool FailPressed();
};
