#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/render/QuadRenderer.h"

namespace engine {

class Sprite;
class QuadList;
struct RenderFrame;

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("count", count);
    }
};

// CPU particles drawn as camera-facing soft dots. Emits along the object's up (+Y) axis within
// `spread` degrees, `rate` per second plus bursts, each living `lifetime` seconds with size and
// colour blended from start to end; `gravity` scales 9.81 m/s² downwards. Runs in game time.
class ParticleSystem final : public QuadRenderer {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 2;  // seconds of one cycle
    float rate = 10;     // particles per second
    std::vector<ParticleBurst> bursts;
    float lifetime = 1;
    float speed = 3;
    float spread = 25;  // cone half-angle [deg]
    float startSize = 0.3f, endSize = 0.05f;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    float gravity = 0;
    int maxParticles = 500;
    std::shared_ptr<Sprite> sprite;  // null = a soft dot

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    // Emits n particles now.
    void Emit(int n);
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    void AppendTo(QuadList& quads, const RenderFrame& frame) const override;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age, life;
    };
    std::vector<Particle> particles_;
    Random random_;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
};

}  // namespace engine
