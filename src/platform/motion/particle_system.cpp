/*
 * Emits particles, moves them and draws them in the node's own space. `Play` only sets up what is
 * due; `OnUpdate` then emits and moves through `Simulate` and, if asked, removes the particles
 * that touch a collider. Sway and size over life are worked out from a particle's age when needed,
 * so drawing and collision share `PositionOf` and `WidthOf`.
 */
#include "platform/motion/particle_system.h"

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/media/draw_list.h"
#include "platform/motion/collider.h"

namespace zumi {

REGISTER_COMPONENT(ParticleSystem)

namespace {

// In seconds. Prewarming goes in small steps, so that particles are born spread over that time.
constexpr float kPrewarmStep = 1 / 20.f;
// For a particle with neither a size range nor a sprite.
constexpr float kPlainWidth = 16;

float Within(Vec2 range) { return Lerp(range.x, range.y, Random::Range(0.f, 1.f)); }

/// The line through evenly spaced values, at `t` from 0 to 1.
float Along(const std::vector<float>& values, float t) {
  // The result is used as a factor, so an empty list changes nothing.
  if (values.empty()) return 1;
  const float place = Clamp01(t) * (values.size() - 1);
  const auto index = static_cast<std::size_t>(place);
  // For the values 0, 1, 0 and `t` of 0.25 the place is 0.5, halfway from the first to the second,
  // which gives 0.5. At `t` of 1 the limit keeps the neighbour inside the list.
  return Lerp(values[index], values[std::min(index + 1, values.size() - 1)], place - index);
}

}  // namespace

void ParticleSystem::OnEnable() {
  if (_playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

// The first particles wait for the next update, so that a new system's creator can still choose their colours.
void ParticleSystem::Play() {
  _isEmitting = true;
  _timeEmitting = 0;
  // Replaces any fraction left from an earlier run. Particles still in flight stay.
  _particlesDue = static_cast<float>(_burst);
}

// Prewarming runs in the first update after `Play`, as `_timeEmitting` has passed `_prewarm` from
// then on. A prewarm of 1 s takes about 20 steps.
void ParticleSystem::OnUpdate() {
  while (_isEmitting && _timeEmitting < _prewarm) Simulate(kPrewarmStep);
  Simulate(Time::Delta());
  if (_collides) Collide();
}

void ParticleSystem::BurstAt(Vec2 worldPosition) { Emit(_burst, GetNode().ToLocal(worldPosition)); }

void ParticleSystem::Emit(int count, Vec2 origin) {
  const Rect area = _fillsRect ? GetNode().LocalRect() : Rect::Between(-_area / 2.f, _area / 2.f);
  // Particles over the limit are dropped, not put off until there is room.
  for (; count > 0 && ParticleCount() < _maxParticles; --count) {
    const SpritePtr sprite = _sprites.empty() ? nullptr : Random::Pick(_sprites);
    // In degrees from the x axis, so 90 points along y.
    const float heading = Radians(Within(_direction));
    _particles.push_back({.sprite = sprite,
                          .color = _colors.empty() ? Color::White() : Random::Pick(_colors),
                          .position = origin + area.At({Within({0, 1}), Within({0, 1})}),
                          .velocity = Vec2(std::cos(heading), std::sin(heading)) * Within(_speed),
                          .width = _size.y > 0 ? Within(_size) : (sprite ? sprite->Size().x : kPlainWidth),
                          .rotation = Within(_rotation),
                          .spin = Within(_spin),
                          .swayPhase = Within({0, 360}),
                          .lifetime = Within(_lifetime)});
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (_isEmitting) {
    _particlesDue += _rate * seconds;
    const int count = static_cast<int>(_particlesDue);
    // Keeps the fraction for the next step: a rate of 25 over 0.05 s makes 1.25, so one particle
    // comes now and 0.25 waits.
    _particlesDue -= count;
    Emit(count, Vec2(0));
    _timeEmitting += seconds;
    // Without a rate, emission ends after this one step, which has released the burst. A duration
    // of 0 or less has no end.
    _isEmitting = _rate > 0 && (_duration <= 0 || _timeEmitting < _duration);
  }

  // Exponential, so that two half steps keep as much speed as one whole step and drag does not
  // depend on the frame rate.
  const float speedKept = std::exp(-_drag * seconds);
  for (Particle& particle : _particles) {
    particle.age += seconds;
    particle.velocity = particle.velocity * speedKept + _gravity * seconds;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
  }
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::Collide() {
  const Affine toWorld = GetNode().LocalToWorld();
  // The world length of one local unit. At a scale of 2, a particle 10 wide has a radius of 10 in
  // the world.
  const float unit = glm::length(toWorld.Vector({1, 0}));
  std::vector<std::pair<Ref<Collider>, Vec2>> hits;
  std::erase_if(_particles, [&](const Particle& particle) {
    const Vec2 position = toWorld.Point(PositionOf(particle));
    const Ref<Collider> collider = Contacts::FindTouching(position, WidthOf(particle) / 2 * unit);
    if (collider) hits.emplace_back(collider, position);
    return !!collider;
  });
  // Runs after the removal is complete, because a burst or a listener may add to `_particles` or
  // clear it.
  for (const auto& [collider, position] : hits) {
    if (_burstOnCollision) _burstOnCollision->BurstAt(position);
    OnParticleCollision.Raise(collider);
  }
}

Vec2 ParticleSystem::PositionOf(const Particle& particle) const {
  if (_sway == 0 || _swayPeriod <= 0) return particle.position;
  // With a period of 2 s and a phase of 0, an age of 0.5 s is 90 degrees and gives the full
  // `_sway`. The shift is not stored, so it does not add up from step to step.
  return particle.position + Vec2(_sway * std::sin(Radians(particle.swayPhase + 360 * particle.age / _swayPeriod)), 0);
}

float ParticleSystem::WidthOf(const Particle& particle) const {
  return particle.width * Along(_sizeOverLife, particle.age / particle.lifetime);
}

std::vector<Vec2> ParticleSystem::ParticlePositions() const {
  std::vector<Vec2> positions;
  for (const Particle& particle : _particles) positions.push_back(GetNode().ToWorld(PositionOf(particle)));
  return positions;
}

void ParticleSystem::Draw(DrawList& list, Color color) {
  for (const Particle& particle : _particles) {
    const Affine toWorld = GetNode().LocalToWorld() * Affine::From(PositionOf(particle), particle.rotation, Vec2(1));
    Color shown = color * particle.color;
    shown.a *= Along(_alphaOverLife, particle.age / particle.lifetime);

    const float width = WidthOf(particle);
    if (const Sprite* sprite = particle.sprite.get()) {
      // Keeps the sprite's proportions: 64 by 32 at a width of 16 becomes 16 by 8. The pivot lands
      // on the particle's position, and the picture turns about it.
      const Vec2 size = sprite->Size() * (width / sprite->Size().x), corner = -size * sprite->Pivot();
      list.AddQuad(sprite->GetTexture(), toWorld, Rect::Between(corner, corner + size), sprite->Uv(), shown);
    } else {
      // A corner radius of half the width makes the square a disc.
      list.AddRoundedQuad(nullptr, toWorld, {-width / 2, -width / 2, width, width}, {0, 0, 1, 1}, shown, width / 2);
    }
  }
}

}  // namespace zumi
