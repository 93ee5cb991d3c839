/*
 * Builds a player entirely in code and steps it through simulated frames, as a base for test
 * fixtures. SetUp starts the runtime, then the audio manager and the clips, and last the player,
 * whose sound config takes the clips made before it. A test then adds scenery with Box or Floor,
 * puts the player down with Place, runs Frames, and reads the outcome from the player, the
 * animator parameters or TakePlayed. The raw component pointers are filled during SetUp and must
 * not be used once TearDown has reset the runtime.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameModule.h"
#include "game/data/GameDataTestSupport.h"
#include "game/player/CharacterSoundConfigZ.h"
#include "game/player/PlayerMoveConfigsQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/graphic/CharacterModelQv.h"
#include "game/player/trigger/PlayerTriggerManagerQv.h"
#include "game/ui/audio/AudioItem.h"
#include "game/ui/audio/AudioManager.h"

namespace player_test {

constexpr int kPlayerLayer = 6;
// A layer mask with bit 6 cleared and every other bit set: 1 << 6 is 64, and ~64 is -65. The
// ground settings below use it so that the player's own capsule does not count as ground.
constexpr int kNotPlayer = ~(1 << kPlayerLayer);

// A headless game runtime with a player built in code the way the player template builds it:
// capsule, trigger manager, graphic holder with one model (engine animator with the character's
// parameters), landing dust and an audio manager whose players reveal the clips played.
// Scenery is made of boxes.
class PlayerTest : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        runtime = std::make_unique<engine::Runtime>();
        game::RegisterGame(*runtime);
        runtime->GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        audio = engine::GameObject::Create("Audio").AddComponent<KeloExtension::Audio::AudioManager>();
        // Each clip is a separate object, so a test can tell which sound was played by comparing
        // pointers. This loop has to run before MakePlayer, which copies the pointers into the
        // sound lists; run later, it would leave null entries there.
        for (auto* clip : {&jumpClip, &landClip, &hardLandClip, &stepClip, &actionClip}) {
            *clip = std::make_shared<engine::AudioClip>();
            (*clip)->samples.assign(2205, 0.0f);
        }
        player = MakePlayer();
        // OnMove is static and outlives a single test, so handlers left on it by an earlier test
        // are dropped here.
        PlayerQv::OnMove.Clear();
    }
    void TearDown() override {
        // The runtime goes first, undoing SetUp in reverse order, so the base fixture's
        // preferences are still in place while the game objects are torn down.
        runtime.reset();
        PrefsTest::TearDown();
    }

    // Besides returning the player, this overwrites the fixture's component, config and sound
    // fields, so a second call would leave them pointing at the newer player.
    PlayerQv* MakePlayer() {
        engine::GameObject& root = engine::GameObject::Create("Player");
        // The root stays inactive while it is assembled, so that components wake with their
        // references and configs already set.
        root.SetActive(false);
        root.SetTag("Player");
        root.SetLayer(kPlayerLayer);
        auto* cc = root.AddComponent<engine::CharacterController>();
        cc->SetRadius(0.35f);
        cc->SetHeight(1.8f);
        // The centre is half the height of 1.8, which puts the bottom of the capsule at the root's
        // origin. A player placed at y = 0.02 therefore has its feet 2 cm above a floor whose top
        // is at 0.
        cc->SetCenter({0, 0.9f, 0});
        triggers = root.AddComponent<PlayerTriggerManagerQv>();

        engine::GameObject& holder = engine::GameObject::Create("Graphic", &root.GetTransform());
        engine::GameObject& modelObject = engine::GameObject::Create("Model", &holder.GetTransform());
        animator = modelObject.AddComponent<engine::Animator>();
        animator->SetController(CharacterController());
        characterAnimator = modelObject.AddComponent<CharacterAnimatorQv>();
        // First link of the chain that the next lines complete: the player refers to the graphic,
        // the graphic to the model, the model to this character animator, and that to the engine
        // animator.
        characterAnimator->animator = engine::Ref<engine::Animator>(animator);
        model = modelObject.AddComponent<CharacterModelQv>();
        model->animator = engine::Ref<CharacterAnimatorQv>(characterAnimator);
        graphic = holder.AddComponent<CharacterGraphicQv>();
        graphic->Model = engine::Ref<CharacterModelQv>(model);

        engine::GameObject& dust = engine::GameObject::Create("LandDust", &root.GetTransform());
        landDust = dust.AddComponent<engine::ParticleSystem>();
        // With automatic play off, dust seen playing was started by something other than the
        // object waking.
        landDust->playOnAwake = false;

        auto* p = root.AddComponent<PlayerQv>();
        // The fixture keeps its own pointer to the configs, so a derived fixture can still adjust
        // them after SetUp.
        configs = std::make_shared<PlayerMoveConfigsQv>();
        configs->GroundCast.Layer = kNotPlayer;
        configs->GroundCast.Distance = 0.2f;
        configs->DeadGroundLayer = kNotPlayer;
        // Gravity is a positive magnitude, while the velocities below are signed, with down
        // negative. In plain free fall from rest at 25, a speed of 9 is reached after 0.36 s and
        // 1.62 m, 18 after 0.72 s and 6.48 m, and 30 after 1.2 s and 18 m. Keep this in mind when
        // choosing drop heights.
        configs->Gravity = 25;
        configs->MinFallVelocity = -30;
        configs->NormalLandingVelocity = -9;
        configs->HardLandingVelocity = -18;
        p->moveConfigs = configs;
        sounds = std::make_shared<CharacterSoundConfigZ>();
        // One clip per list leaves no choice of variant, so a test knows exactly which clip to
        // expect.
        sounds->jumpSounds = {jumpClip};
        sounds->landingSounds = {landClip};
        sounds->hardLandingSounds = {hardLandClip};
        sounds->footStepRunSounds = {stepClip};
        sounds->actionSounds = {actionClip};
        p->soundConfigs = sounds;
        p->graphic = engine::Ref<CharacterGraphicQv>(graphic);
        p->landParticle = engine::Ref<engine::ParticleSystem>(landDust);
        p->triggerManager = engine::Ref<PlayerTriggerManagerQv>(triggers);
        AddParts(root, *p);
        root.SetActive(true);
        return p;
    }
    // Fixtures that give the player more parts add them here, before the player wakes.
    virtual void AddParts(engine::GameObject& /*root*/, PlayerQv& /*player*/) {}

    // The parameters of the character's animator controller, one state per layer.
    static std::shared_ptr<engine::AnimatorController> CharacterController() {
        using T = engine::AnimatorParameterType;
        // The single Idle state is given no transitions, so no state change uses up a trigger
        // before a test reads it.
        auto c = std::make_shared<engine::AnimatorController>();
        for (auto [name, type] : std::vector<std::pair<const char*, T>>{{"MoveSpeed", T::Float},
                                                                        {"State", T::Int},
                                                                        {"ChangeState", T::Trigger},
                                                                        {"Jump", T::Trigger},
                                                                        {"Landing", T::Trigger},
                                                                        {"LandingType", T::Int},
                                                                        {"Climb", T::Trigger},
                                                                        {"Action", T::Trigger},
                                                                        {"ActionType", T::Int},
                                                                        {"VehicleType", T::Int},
                                                                        {"CarryType", T::Int}}) {
            engine::AnimatorParameterDef def;
            def.name = name;
            def.type = type;
            c->parameters.push_back(def);
        }
        engine::AnimatorLayerDef layer;
        layer.name = "Base";
        engine::AnimatorStateDef idle;
        idle.name = "Idle";
        layer.states.push_back(idle);
        c->layers.push_back(layer);
        // Resolve comes last, once all the parameters and the layer have been added.
        c->Resolve();
        return c;
    }

    // A solid box of full extents `size` centred at `center`.
    engine::GameObject& Box(glm::vec3 center, glm::vec3 size, const std::string& tag = "Untagged",
                            bool trigger = false) {
        engine::GameObject& go = engine::GameObject::Create("Box");
        go.SetTag(tag);
        go.GetTransform().SetPosition(center);
        auto* box = go.AddComponent<engine::BoxCollider>();
        // The size goes to the collider and not to the transform's scale, so an object parented to
        // the box, such as a rider, is not stretched.
        box->SetSize(size);
        box->SetTrigger(trigger);
        return go;
    }
    // A 20 × 1 × 20 floor whose top is at y = 0.
    engine::GameObject& Floor() { return Box({0, -0.5f, 0}, {20, 1, 20}); }

    // Puts the player at `position` (a teleport) with its own velocity cleared.
    void Place(glm::vec3 position) { player->SetPosition(position, glm::quat(1, 0, 0, 0)); }

    // Time is simulated in steps of 1/60 s, so Frames(60) is one second of game time however long
    // the test really takes.
    void Frames(int n) { runtime->Frames(n, kStep); }

    // The clips started since the last call (the audio manager's busy players), then frees them.
    std::vector<std::shared_ptr<engine::AudioClip>> TakePlayed() {
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        for (auto* item : audio->GetGameObject().GetComponentsInChildren<KeloExtension::Audio::AudioItem>()) {
            // An inactive item is idle and is skipped. A sound that has already finished and gone
            // idle is therefore missed, which is why a test that counts sounds calls this after
            // every frame.
            if (item == nullptr || !item->GetGameObject().ActiveSelf()) continue;
            if (item->Source() && item->Source()->clip) clips.push_back(item->Source()->clip);
            // Recycling also covers an item without a clip, and it keeps the next call from
            // reporting the same sound twice. Two items playing the same clip give two entries.
            audio->Recycle(*item);
        }
        return clips;
    }
    // The "Landing" trigger is set and not yet consumed, with the landing type written.
    bool LandingTriggered() const { return animator->GetBool("Landing"); }
    // An integer parameter keeps its last value, unlike a trigger, so this says something about a
    // landing only together with LandingTriggered.
    int LandingTypeParam() const { return animator->GetInteger("LandingType"); }

    static constexpr double kStep = 1.0 / 60.0;
    std::unique_ptr<engine::Runtime> runtime;
    PlayerQv* player = nullptr;
    PlayerTriggerManagerQv* triggers = nullptr;
    CharacterGraphicQv* graphic = nullptr;
    CharacterModelQv* model = nullptr;
    CharacterAnimatorQv* characterAnimator = nullptr;
    engine::Animator* animator = nullptr;
    engine::ParticleSystem* landDust = nullptr;
    KeloExtension::Audio::AudioManager* audio = nullptr;
    std::shared_ptr<PlayerMoveConfigsQv> configs;
    std::shared_ptr<CharacterSoundConfigZ> sounds;
    std::shared_ptr<engine::AudioClip> jumpClip, landClip, hardLandClip, stepClip, actionClip;
};

}  // namespace player_test
