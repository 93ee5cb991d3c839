/*
 * StartConversation loads the lines and calls NextLine, which starts typing the next line or, past
 * the last one, ends the conversation. Typing ends in ShowWhole, reached when the tween completes
 * or on a tap, and the time it records is where Update's wait begins. Two flags steer this:
 * isTutoring marks a running conversation and isTexting a line still being typed, and Click and
 * Update act on both.
 */
#include "game/ui/tutorial/Speech.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"

void Speech::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("mainButton", mainButton);
    v("speechText", speechText);
    v("timeDoText", timeDoText);
    v("maxTimeWait", maxTimeWait);
}

void Speech::Awake() {
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(mainButton.Get(), [this] { Click(); });
}

void Speech::OnDestroy() {
    click_.Reset();
    textingTween.Kill();
}

void Speech::StartConversation(std::vector<std::string> lines, std::function<void()> finish) {
    conversationContents = std::move(lines);
    onFinishConversation = std::move(finish);
    conversationIndex = -1;
    isTutoring = true;
    GetGameObject().SetActive(true);
    NextLine();
}

void Speech::NextLine() {
    textingTween.Kill();
    ++conversationIndex;
    if (conversationIndex >= static_cast<int>(conversationContents.size())) {
        isTutoring = false;
        isTexting = false;
        // Moved out before the call, so the member is already empty while the callback runs.
        std::function<void()> finish = std::move(onFinishConversation);
        onFinishConversation = nullptr;
        if (finish) finish();
        GetGameObject().SetActive(false);
        return;
    }
    current_ = conversationContents[static_cast<size_t>(conversationIndex)];
    std::replace(current_.begin(), current_.end(), '_', '\n');
    isTexting = true;
    if (engine::Text* t = speechText.Get()) t->SetText("");
    engine::Ref<Speech> self(this);
    const float length = static_cast<float>(current_.size());
    // The duration grows with the line to keep the typing speed even: 50 characters at 0.04 s take
    // 2 s. The value counts characters, not a 0 to 1 share.
    textingTween = engine::Tweens::Value(0, length, timeDoText * length,
                                         [self](float typed) {
                                             Speech* me = self.Get();
                                             if (!me || !me->speechText) return;
                                             // The fraction is cut off, so a value of 3.9 shows 3
                                             // characters.
                                             const size_t n = std::min(me->current_.size(), static_cast<size_t>(typed));
                                             me->speechText->SetText(me->current_.substr(0, n));
                                         })
                       .SetEase(engine::Ease::Linear)
                       .SetLink(*this)
                       .OnComplete([self] {
                           if (Speech* me = self.Get()) me->ShowWhole();
                       });
}

void Speech::ShowWhole() {
    // On a tap the tween is still running; without the kill its next step would replace the whole
    // line with a part of it.
    textingTween.Kill();
    if (engine::Text* t = speechText.Get()) t->SetText(current_);
    isTexting = false;
    timeFinish = engine::Time::GameTime();
}

void Speech::Update() {
    // While a line is typing, timeFinish still belongs to the line before, so isTexting has to
    // hold the wait back.
    if (isTutoring && !isTexting && engine::Time::GameTime() - timeFinish > maxTimeWait) NextLine();
}

void Speech::Click() {
    if (!isTutoring) return;
    if (isTexting) {
        ShowWhole();
    } else {
        NextLine();
    }
}
