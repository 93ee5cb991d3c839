#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Selectable;
class Text;
}  // namespace engine

// A speech bubble that types out the lines of a conversation one character at a time. A tap
// shows a line being typed whole, or moves on; left alone, the next line starts maxTimeWait
// seconds after a line is typed. "_" in a line is a line break. The bubble shows from
// StartConversation to the end of its last line.
class Speech : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartConversation(std::vector<std::string> lines, std::function<void()> finish);
    // A tap on the bubble.
    void Click();
    bool IsTalking() const { return isTutoring; }

    engine::Ref<engine::Selectable> mainButton;
    engine::Ref<engine::Text> speechText;
    float timeDoText = 0.04f;  // [s] per character
    float maxTimeWait = 1;     // [s] after a line before the next
    std::vector<std::string> conversationContents;
    int conversationIndex = -1;
    std::function<void()> onFinishConversation;
    engine::Tween textingTween;
    bool isTexting = false;
    float timeFinish = 0;  // game time the last line was typed
    bool isTutoring = false;

private:
    void NextLine();
    void ShowWhole();
    std::string current_;
    engine::Subscription click_;
};
