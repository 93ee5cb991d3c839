/*
 * Simulates particles on the CPU and turns the live ones into camera-facing quads. Update moves
 * and ages existing particles, drops expired ones and, while playing, emits new ones through Emit
 * for both the steady rate and the bursts. Particles keep their own position and velocity, so
 * moving the object does not drag along those already emitted.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/QuadList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"

namespace engine {

void ParticleSystem::Fields(FieldVisitor& v) {
    QuadRenderer::Fields(v);
    v("playOnAwake", playOnAwake);
    v("looping", looping);
    v("duration", duration);
    v("rate", rate);
    v("bursts", bursts);
    v("lifetime", lifetime);
    v("speed", speed);
    v("spread", spread);
    v("startSize", startSize);
    v("endSize", endSize);
    v("startColor", startColor);
    v("endColor", endColor);
    v("gravity", gravity);
    v("maxParticles", maxParticles);
    v("sprite", sprite);
}

void ParticleSystem::Awake() {
    random_.Seed(GetGameObject().InstanceId());
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int n) {
    const Transform& t = GetTransform();
    glm::vec3 origin = t.Position();
    const float spreadRad = glm::radians(glm::clamp(spread, 0.0f, 180.0f));
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float a = static_cast<float>(random_.Range(0.0f, 6.2831853f));
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
        // instead of crowding them at its axis.
        float c = static_cast<float>(random_.Range(std::cos(spreadRad), 1.0f));
        float s = std::sqrt(std::max(0.0f, 1 - c * c));
        glm::vec3 local(std::cos(a) * s, c, std::sin(a) * s);
        // The 0.01 s floor keeps AppendTo from dividing by a zero life.
        particles_.push_back({origin, t.TransformDirection(local) * speed, 0, std::max(0.01f, lifetime)});
    }
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= 9.81f * gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    cycleTime_ += dt;
    emitDebt_ += rate * dt;
    int n = static_cast<int>(emitDebt_);
    // The fraction carries over: at rate 10 and 0.016 s steps, the seventh step reaches 1.12,
    // emits one and keeps 0.12.
    emitDebt_ -= n;
    Emit(n);
    // Stops at the first burst not yet due, so bursts must be sorted by time.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_)
        Emit(bursts[nextBurst_++].count);
    if (cycleTime_ >= duration) {
        if (looping) {
            // Keeps the overshoot so that cycles do not drift.
            cycleTime_ -= duration;
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::AppendTo(QuadList& quads, const RenderFrame& frame) const {
    if (particles_.empty()) return;
    auto dot = sprite ? sprite : ProceduralSprite::Get(SpriteShape::SoftDot);
    glm::vec3 right = frame.CameraRight(), up = frame.CameraUp();
    for (const Particle& p : particles_) {
        float f = p.age / p.life;
        // Halved because QuadList::Sprite spans the given axes to both sides of the centre.
        float size = (startSize + (endSize - startSize) * f) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, f);
        quads.Sprite(dot.get(), p.position, right * size, up * size, ToVec4(c));
    }
}

}  // namespace engine
