/*
 * Runs a hit flash on an image through its timeline and checks the image's alpha along the way.
 * The fixture sets fade-in, hold and fade-out to 0.1, 0.2 and 0.3 s before the first frame runs.
 * Tests then start a flash by key or by Play, step the world and read the alpha.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/player/trigger/TakeDamageEffectQv.h"
#include "support/TestWorld.h"

namespace {

class TakeDamageEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& go = engine::GameObject::Create("DamageFlash");
        image = go.AddComponent<engine::Image>();
        effect = go.AddComponent<TakeDamageEffectQv>();
        effect->effectImage = image;
        effect->timeAppear = 0.1f;
        effect->timeStay = 0.2f;
        effect->timeDisapear = 0.3f;
        world.Step();
    }
    void PressL() {
        engine::Input::State()->QueueKey(engine::Key::L, true);
        world.Step();
        engine::Input::State()->QueueKey(engine::Key::L, false);
    }
    // Counts 60 frames to a second; adding 0.5 rounds to the nearest frame, so 0.15 s gives 9.
    void Seconds(float s) { world.Step(static_cast<int>(s * 60 + 0.5f)); }
    float Alpha() const { return image->color.a; }

    testing_support::TestWorld world;
    engine::Image* image = nullptr;
    TakeDamageEffectQv* effect = nullptr;
};

TEST_F(TakeDamageEffectTest, KeyLFlashesInHoldsAndFadesOut) {
    EXPECT_EQ(Alpha(), 0);  // hidden from the start
    PressL();
    Seconds(0.05f);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    Seconds(0.15f);  // 0.2 s in: holding
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Seconds(0.2f);  // 0.4 s in: fading out
    EXPECT_LT(Alpha(), 1);
    EXPECT_GT(Alpha(), 0);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(TakeDamageEffectTest, ReplayingCutsTheRunningFlashOff) {
    effect->Play();
    Seconds(0.2f);  // holding; its fade-out is due at 0.3 s
    effect->Play();
    // 0.4 s after the first Play but 0.2 s after the second, so only a restarted timeline is still
    // holding.
    Seconds(0.2f);  // the first flash would be fading out by now
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

}  // namespace
