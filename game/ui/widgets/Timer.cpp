#include "game/ui/widgets/Timer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DateTimeExtension.h"
#include "game/util/KeloEManager.h"

namespace KeloExtension::GUI {

namespace {
// A free function, not a member: the routine belongs to KeloEManager and must notice when the
// timer itself is gone.
engine::Routine CountDownRoutine(engine::Ref<Timer> timer, std::function<void()> finish) {
    while (true) {
        // Looked up afresh after each wait, because the timer may have been destroyed meanwhile;
        // the routine then ends without calling finish.
        Timer* t = timer.Get();
        if (!t) co_return;
        if (t->currentSecond <= 0) break;
        if (engine::Text* text = t->CountDownText())
            text->text = Timer::GetCountDownFormat(t->currentSecond, t->type);
        // Lowered before the wait: while 3 is on screen currentSecond is already 2, so
        // AddSecond(5) makes 7 the next value shown.
        --t->currentSecond;
        co_await engine::WaitRealSeconds{1};
        // Polled rather than a WaitUntil temporary inside the if: g++ 12 destroys such a
        // temporary's captured state twice.
        while (timer && timer->isStop) co_await engine::NextFrame{};
    }
    if (finish) finish();
}
}  // namespace

void Timer::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    // "type" names the component itself in authored files, so the format is authored as timerType.
    v("timerType", type);
    v("countDownText", countDownText);
}

engine::Text* Timer::CountDownText() {
    if (!countDownText) countDownText = GetComponent<engine::Text>();
    return countDownText.Get();
}

std::string Timer::GetCountDownFormat(int second, TimerType type) {
    switch (type) {
        case TimerType::hour:
            return DateTimeExtension::GetHourFormat(second);
        case TimerType::minute:
            return DateTimeExtension::GetMinuteFormat(second);
        case TimerType::second:
            break;
    }
    return std::to_string(second);
}

void Timer::CountDown(int second, std::function<void()> finish) {
    CountDownText();
    currentSecond = second;
    KeloEManager* host = KeloEManager::Ins();
    if (!host) return;
    // Two routines left running would both lower the same currentSecond.
    if (ieCountDown) host->StopRoutine(ieCountDown);
    ieCountDown = host->StartRoutine(CountDownRoutine(engine::Ref<Timer>(this), std::move(finish)));
}

void Timer::StopCountDown(bool completely) {
    if (!completely) {
        isStop = true;
        return;
    }
    // Exists() is asked first because Ins() could create a manager just to stop a routine.
    if (ieCountDown && KeloEManager::Exists()) KeloEManager::Ins()->StopRoutine(ieCountDown);
    ieCountDown = {};
}

void Timer::OnDestroy() {
    StopCountDown(true);
}

}  // namespace KeloExtension::GUI
