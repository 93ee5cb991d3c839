#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OruBot {

// A pooled one-line notice on the rank panel: "<name> Connected" in connectColor or
// "<name> Disconnected" in disconnectColor; it fades in, stays timeShow seconds and fades out,
// all on real time (it runs on while a pausing screen holds the game), then returns to its pool.
class ConnectText : public KeloExtension::RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Cuts a notice short (no callbacks).
    void OnRecycled() override;

    void Show(const std::string& name, bool connected);
    // The notice's line for `name` ("<name> Connected" / "<name> Disconnected").
    static std::string Line(const std::string& name, bool connected, bool upperCase);

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> background;  // optional backing pill, faded with the text
    float timeFade = 0.5f;                  // [s] real time, each way
    float timeShow = 1;                     // [s] real time at full strength
    engine::Color connectColor{0, 1, 0, 1};
    engine::Color disconnectColor{1, 0, 0, 1};
    bool showUpperCase = false;

private:
    void SetAlpha(float alpha);

    engine::Tween show_;
    float backgroundAlpha_ = -1;  // the backing's authored alpha, read at the first Show
};

}  // namespace OruBot
