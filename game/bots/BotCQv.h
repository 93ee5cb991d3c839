#pragma once

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/bots/NavmeshAgentCControllerQv.h"
#include "game/bots/StateMachine.h"
#include "game/player/PlayerQv.h"
#include "game/player/camera/VirtualCameraControllerQv.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterModelQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/screens/FlashGUIQv.h"
#include "game/util/RandomDelayCaller.h"
#include "game/world/PlayerTriggerAreaQv.h"
#include "game/world/TrapCharacterQv.h"

// The common base of the enemy bots (guards and trap bots), generic over the concrete bot class
// TBot: it notices the player inside its trigger area, calls out now and then while the player
// is there, runs its state machine every frame and catches the player (Attack). The subclass
// builds `stateMachine` and enters its first state in Init(), when the scene starts.
template <class TBot>
class BotCQv : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("updateInterval", updateInterval);
        v("AttackRange", AttackRange);
        v("RotateSpeed", RotateSpeed);
        v("mute", mute);
        v("voiceSound", voiceSound);
        v("attackSound", attackSound);
        v("playerTriggerArea", playerTriggerArea);
        v("attackResetGame", attackResetGame);
        v("attackTimeout", attackTimeout);
        v("CatchCFT", CatchCFT);
        v("CatchCftDistance", CatchCftDistance);
    }

    void Awake() override {
        delayVoice = KeloExtension::RandomDelayCaller(10, 15);
        agentController = GetComponent<NavmeshAgentCControllerQv>();
        model = GetGameObject().template GetComponentInChildren<CharacterModelQv>(true);
        if (PlayerTriggerAreaQv* area = playerTriggerArea.Get()) {
            onEnter_ = area->OnTriggerPlayerEnter.Subscribe([this](PlayerQv& p) { PlayerEnter(p); });
            onExit_ = area->OnTriggerPlayerExit.Subscribe([this](PlayerQv& p) { PlayerExit(p); });
        }
    }
    void Start() override { Init(); }
    void Update() override {
        if (ChasePlayer && delayVoice.Call()) PlayVoiceSound();
        if (stateMachine) {
            stateMachine->CurrentState()->HandleLogic();
            stateMachine->CurrentState()->FrameUpdate();
        }
        Calculating();
        CharacterAnimatorQv* animator = model ? model->Animator() : nullptr;
        if (animator && !animator->IsDoingAction && agentController)
            animator->SetSpeed(agentController->SpeedPercent());
    }
    void FixedUpdate() override {
        if (stateMachine) stateMachine->CurrentState()->PhysicsUpdate();
    }

    // Builds the machine and enters the first state (when the scene starts).
    virtual void Init() = 0;
    // Once per frame after the state's work.
    virtual void Calculating() {}
    virtual void PlayerEnter(PlayerQv& player) {
        ChasePlayer = &player;
        lastTimePlayerEnter = engine::Time::GameTime();
        PlayVoiceSound();
    }
    virtual void PlayerExit(PlayerQv& /*player*/) { ChasePlayer.Reset(); }

    // Stops where it stands.
    void StopMove() {
        if (engine::NavMeshAgent* agent = agentController ? agentController->Agent() : nullptr)
            agent->SetDestination(GetTransform().Position());
    }
    // Eases the facing towards `rotation` by frame time × RotateSpeed.
    void Rotate(const glm::quat& rotation) {
        const float t = std::clamp(engine::Time::DeltaTime() * RotateSpeed, 0.0f, 1.0f);
        const glm::quat from = GetTransform().Rotation();
        GetTransform().SetRotation(
            glm::normalize(glm::lerp(from, glm::dot(from, rotation) < 0 ? -rotation : rotation, t)));
    }
    bool IsPlayerInAttackRange() const {
        return ChasePlayer && IsInAttackRange(ChasePlayer->GetTransform().Position());
    }
    bool IsInAttackRange(const glm::vec3& position) const {
        return glm::distance(GetTransform().Position(), position) < AttackRange;
    }
    void PlayVoiceSound() {
        if (mute || !voiceSound) return;
        if (auto* audio = KeloExtension::Audio::AudioManager::Ins()) audio->PlaySFX(voiceSound);
    }
    // The camera looks at the bot's face (follows CatchCFT at CatchCftDistance, no camera switch).
    void ViewFace() {
        auto* camera = VirtualCameraControllerQv::Ins();
        if (!camera) return;
        camera->SetFollowDistance(CatchCftDistance);
        camera->SetCameraFollow(CatchCFT.Get(), false);
    }

    // The catch: the player loses control while the attack plays; at its hit the player dies
    // (revivable unless a shield offer took the revive's place), or with attackResetGame the game
    // starts over behind the flash screen. A catch during a catch is ignored. An attack whose
    // animation raises no hit (no such event, another action still playing) lands after
    // attackTimeout seconds of game time instead, so the player is never left frozen.
    void Attack(PlayerQv& player, Callback complete) {
        if (isAttacking) return;
        isAttacking = true;
        ViewFace();
        StopMove();
        player.Deactive();
        showShield_ = false;
        const int attack = ++attackCount_;
        asked_ = landed_ = false;
        engine::Ref<PlayerQv> caught(&player);
        CharacterAnimatorQv* animator = model ? model->Animator() : nullptr;
        auto begin = [this, attack] {
            if (attack == attackCount_) AskShield();
        };
        auto hit = [this, attack, caught, complete = std::move(complete)] {
            if (attack == attackCount_) Hit(caught, complete);
        };
        if (animator) {
            animator->Action(ActionType::Attack, begin, hit, nullptr);
            engine::Ref<BotCQv> self(this);
            attackTimeout_.Kill();
            attackTimeout_ = engine::Tweens::DelayedCall(
                                 attackTimeout,
                                 [self, begin, hit] {
                                     if (!self) return;
                                     begin();
                                     hit();
                                 },
                                 false)
                                 .SetLink(*this);
        } else {
            begin();
            hit();
        }
    }

    engine::Ref<NavmeshAgentCControllerQv> AgentController() const { return agentController; }
    // The shield question's answer for the catch under way: an offer shown takes the revive's place.
    bool ShowShield() const { return showShield_; }
    CharacterModelQv* Model() const { return model.Get(); }

    // Authored.
    int updateInterval = 10;  // logic interval the subclass hands to its state machine
    float AttackRange = 1;    // [m] catch distance
    float RotateSpeed = 5;
    bool mute = false;
    std::shared_ptr<engine::AudioClip> voiceSound;
    std::shared_ptr<engine::AudioClip> attackSound;
    engine::Ref<PlayerTriggerAreaQv> playerTriggerArea;
    bool attackResetGame = false;  // a catch restarts the game instead of killing the player
    float attackTimeout = 2;       // [s] game time: a catch's hit lands by then at the latest
    engine::Ref<engine::Transform> CatchCFT;
    float CatchCftDistance = 2;

    // State.
    float lastTimePlayerEnter = 0;  // [s] game time
    std::unique_ptr<StateMachine<TBot>> stateMachine;
    engine::Ref<PlayerQv> ChasePlayer;
    KeloExtension::RandomDelayCaller delayVoice;
    bool isAttacking = false;
    bool IsAlive = false;

protected:
    engine::Ref<NavmeshAgentCControllerQv> agentController;
    engine::Ref<CharacterModelQv> model;

private:
    void AskShield() {
        if (asked_) return;
        asked_ = true;
        if (attackResetGame || !TrapCharacterQv::CheckShowShield) return;
        engine::Ref<BotCQv> self(this);
        TrapCharacterQv::CheckShowShield([self](bool shown) {
            if (self) self->showShield_ = shown;
        });
    }
    void Hit(const engine::Ref<PlayerQv>& caught, const Callback& complete) {
        if (landed_) return;
        landed_ = true;
        attackTimeout_.Kill();
        if (attackResetGame) {
            auto* gui = KeloExtension::GUI::GUIController::Ins();
            FlashGUIQv* flash = gui ? gui->template GetGUI<FlashGUIQv>() : nullptr;
            auto restart = [] {
                if (auto* session = GameplayManagerQv::Ins()) session->RestartGame();
            };
            if (flash) {
                flash->Flash(restart);
            } else {
                restart();
            }
            return;
        }
        isAttacking = false;
        PlayerQv* player = caught.Get();
        if (player && IsAlive) player->Die(!showShield_, false);
        if (attackSound) {
            if (auto* audio = KeloExtension::Audio::AudioManager::Ins()) audio->PlaySFX(attackSound);
        }
        if (complete) complete();
        if (player) player->ActiveIfAlive();
    }

    bool showShield_ = false;
    int attackCount_ = 0;                 // the catch the callbacks belong to
    bool asked_ = false, landed_ = false;  // this catch has asked / has landed its hit
    engine::Tween attackTimeout_;
    engine::Subscription onEnter_, onExit_;
};
