/*
 * Forwards the calls that build a timeline from the Sequence handle to the SequenceCore behind it.
 * Tweens go through Place, which picks the core's method and logs a refusal, while intervals and
 * callbacks go to the core directly. When the core is not a SequenceCore, the building calls do
 * nothing and Length gives 0.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

namespace {
SequenceCore* AsSequence(TweenCore* core) {
    return dynamic_cast<SequenceCore*>(core);
}

// A negative time means append; with join set, time is not used.
void Place(TweenCore* core, const Tween& tween, double time, bool join) {
    SequenceCore* seq = AsSequence(core);
    if (!seq) return;
    auto child = tween.Shared();
    bool ok = join ? seq->Join(child) : (time < 0 ? seq->Append(child) : seq->Insert(time, child));
    if (!ok)
        Log::WarningOnce("sequence-refused",
                         "Sequence: a killed, started or already nested tween was refused");
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    Place(Core(), tween, -1, false);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    Place(Core(), tween, 0, true);
    return *this;
}
Sequence& Sequence::Insert(float time, const Tween& tween) {
    // Place would take a negative time as an append, so Insert(-2, tween) is raised to 0 and lands
    // at the start.
    Place(Core(), tween, time < 0 ? 0 : time, false);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = AsSequence(Core())) s->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (SequenceCore* s = AsSequence(Core())) s->InsertCallback(s->Length(), std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (SequenceCore* s = AsSequence(Core())) s->InsertCallback(time, std::move(fn));
    return *this;
}
float Sequence::Length() const {
    SequenceCore* s = AsSequence(Core());
    return s ? static_cast<float>(s->Length()) : 0.0f;
}

}  // namespace engine
