/*
 * Plays the closing ride as a chain in which each step starts the next: entry starts the glide,
 * the glide's end seats the player and starts the camera view, and the view point's OnView sets
 * the car moving.
 */
#include "game/app/CarEndGameQv.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerQv.h"
#include "game/player/camera/CameraViewPointQv.h"

void CarEndGameQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("Point", Point);
    v("viewCarPoint", viewCarPoint);
    v("WheelRotation", WheelRotation);
    v("yoYoAnimation", yoYoAnimation);
}

void CarEndGameQv::Start() {
    if (CameraViewPointQv* view = viewCarPoint.Get())
        viewed_ = view->OnView.Subscribe([this] { OnCarViewed(); });
}

void CarEndGameQv::OnDestroy() {
    viewed_.Reset();
    move_.Kill();
}

void CarEndGameQv::OnPlayerEnter(PlayerQv& player) {
    // Without a seat the entry is not used up: taken_ stays false.
    if (taken_ || !Point) return;
    taken_ = true;
    player.IsActivated = false;
    engine::Transform& body = player.GetTransform();
    engine::Ref<PlayerQv> rider(&player);
    move_ = engine::Tweens::Move(body, Point->Position(), MoveTime)
                .SetLink(player.GetGameObject())
                .OnComplete([this, rider] {
                    // The glide ends two seconds later, so the player and the seat are fetched
                    // again and may be gone.
                    PlayerQv* p = rider.Get();
                    engine::Transform* seat = Point.Get();
                    if (!p || !seat) return;
                    p->GetTransform().SetParent(seat);
                    // The glide aimed at the seat's position at entry; this places the player
                    // where the seat is now.
                    p->GetTransform().SetPosition(seat->Position());
                    if (CameraViewPointQv* view = viewCarPoint.Get()) StartRoutine(view->View());
                });
}

void CarEndGameQv::OnCarViewed() {
    if (SetWheelRotation) {
        for (auto& ref : WheelRotation) {
            if (engine::Behaviour* wheel = ref.Get()) SetWheelRotation(*wheel, WheelSpeed);
        }
    }
    if (engine::Behaviour* yoYo = yoYoAnimation.Get(); yoYo && PlayYoYo) PlayYoYo(*yoYo);
}
