/*
 * Plays a notice as one sequence: Show sets the line and its colour, starts at alpha 0, then
 * chains fade in, hold and fade out, and the end of the chain recycles the object. show_ keeps the
 * running sequence so that a repeated Show or a recycling can kill it.
 */
#include "game/bots/ConnectText.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/util/TextCase.h"

namespace OruBot {

void ConnectText::Fields(engine::FieldVisitor& v) {
    KeloExtension::RecyclableObject::Fields(v);
    v("text", text);
    v("background", background);
    v("timeFade", timeFade);
    v("timeShow", timeShow);
    v("connectColor", connectColor);
    v("disconnectColor", disconnectColor);
    v("showUpperCase", showUpperCase);
}

void ConnectText::OnRecycled() {
    // A sequence left running would go on fading, and at its end recycle, a notice already back in
    // the pool.
    show_.Kill();
    KeloExtension::RecyclableObject::OnRecycled();
}

std::string ConnectText::Line(const std::string& name, bool connected, bool upperCase) {
    std::string line = name + " " + (connected ? "Connected" : "Disconnected");
    return upperCase ? KeloExtension::ToUpperText(line) : line;
}

void ConnectText::Show(const std::string& name, bool connected) {
    show_.Kill();
    // Negative means not read yet. It is read once only, since SetAlpha overwrites the image's
    // alpha from then on.
    if (engine::Image* b = background.Get(); b && backgroundAlpha_ < 0) backgroundAlpha_ = b->color.a;
    if (engine::Text* t = text.Get()) {
        t->text = Line(name, connected, showUpperCase);
        t->color = connected ? connectColor : disconnectColor;
    }
    // Must follow the colour assignment, which brings in the colour's own alpha.
    SetAlpha(0);
    engine::Ref<ConnectText> self(this);
    auto fade = [this](float from, float to) {
        return engine::Tweens::Value(from, to, timeFade, [this](float a) { SetAlpha(a); }).SetUpdate(true);
    };
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(fade(0, 1)).AppendInterval(timeShow).Append(fade(1, 0));
    s.SetUpdate(true).SetLink(*this).OnComplete([self] {
        if (self) self->Recycle();
    });
    show_ = s;
}

void ConnectText::SetAlpha(float alpha) {
    if (engine::Text* t = text.Get()) t->color.a = alpha;
    // An authored alpha of 0.6 at half fade gives 0.3.
    if (engine::Image* b = background.Get(); b && backgroundAlpha_ >= 0) b->color.a = backgroundAlpha_ * alpha;
}

}  // namespace OruBot
