#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace KeloExtension::GUI {

enum class TimerType { hour = 0, minute = 1, second = 2 };

// A countdown label. The countdown runs on real time, hosted by KeloEManager, so it goes on
// while the label's object is hidden. It shows the starting value first and 1 last, never 0.
class Timer final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Counts `second` down, one per real second; `finish` runs one second after showing 1 (at
    // the first step when `second` ≤ 0). Replaces a running countdown.
    void CountDown(int second, std::function<void()> finish = nullptr);
    void AddSecond(int second) { currentSecond += second; }
    // Completely: the countdown ends without its finish. Otherwise it holds after the current
    // one-second wait until ContinueCountDown.
    void StopCountDown(bool completely);
    void ContinueCountDown() { isStop = false; }
    void SetType(TimerType value) { type = value; }
    static std::string GetCountDownFormat(int second, TimerType type);

    engine::Text* CountDownText();
    int CurrentSecond() const { return currentSecond; }

    TimerType type = TimerType::hour;
    engine::Ref<engine::Text> countDownText;
    engine::RoutineHandle ieCountDown;
    bool isStop = false;
    int currentSecond = 0;
};

}  // namespace KeloExtension::GUI

ENGINE_ENUM(KeloExtension::GUI::TimerType, {"hour", 0}, {"minute", 1}, {"second", 2});
