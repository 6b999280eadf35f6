#pragma once

#include <vector>

#include "platform/media/sprite.h"
#include "platform/ui/graphic.h"

namespace zumi {

class Collider;

/// Throws small pictures about in its node's own space. docs/motion.md explains the fields.
class ParticleSystem : public Graphic {
 public:
  ParticleSystem() { _raycastTarget = false; }

  /// A particle has died of a collider.
  Event<Ref<Collider>> OnParticleCollision;

  /// Begins to emit, with the burst.
  void Play();
  /// Emits no more; the particles in flight live out their time.
  void Stop() { _isEmitting = false; }
  void Clear() { _particles.clear(); }
  bool IsPlaying() const { return _isEmitting || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }

  /// Each new particle takes one of them, all with the same chance.
  void SetStartColors(std::vector<Color> colors) { _colors = std::move(colors); }
  void SetSprites(std::vector<SpritePtr> sprites) { _sprites = std::move(sprites); }
  Vec2 Gravity() const { return _gravity; }
  void SetGravity(Vec2 gravity) { _gravity = gravity; }
  /// One burst around a point, whether or not the system is playing.
  void BurstAt(Vec2 worldPosition);
  /// Where the particles are, in world units.
  std::vector<Vec2> ParticlePositions() const;

  bool StaysInRect() const override { return false; }
  void Draw(DrawList& list, Color color) override;

 private:
  struct Particle {
    SpritePtr sprite;
    Color color;
    Vec2 position, velocity;
    float width, rotation, spin, swayPhase, lifetime;
    float age = 0;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  void Emit(int count, Vec2 origin);
  void Simulate(float seconds);
  void Collide();
  Vec2 PositionOf(const Particle& particle) const;
  float WidthOf(const Particle& particle) const;

  // A `Vec2` below, but for the area and gravity, is a range from which each particle draws its own value.
  std::vector<SpritePtr> _sprites;
  std::vector<Color> _colors;
  bool _playOnEnable = true;
  int _burst = 0;
  float _rate = 0;
  float _duration = 0;
  float _prewarm = 0;
  int _maxParticles = 300;
  Vec2 _area{0};
  bool _fillsRect = false;
  Vec2 _lifetime{1};
  Vec2 _speed{100};
  Vec2 _direction{0, 360};
  Vec2 _size{0};
  Vec2 _rotation{0};
  Vec2 _spin{0};
  Vec2 _gravity{0};
  float _drag = 0;
  float _sway = 0;
  float _swayPeriod = 2;
  std::vector<float> _sizeOverLife;
  std::vector<float> _alphaOverLife;
  bool _collides = false;
  Ref<ParticleSystem> _burstOnCollision;

  std::vector<Particle> _particles;
  bool _isEmitting = false;
  float _timeEmitting = 0;
  float _particlesDue = 0;

  DESCRIBE(ParticleSystem, Graphic, _sprites, _colors, _playOnEnable, _burst, _rate, _duration, _prewarm, _maxParticles,
           _area, _fillsRect, _lifetime, _speed, _direction, _size, _rotation, _spin, _gravity, _drag, _sway,
           _swayPeriod, _sizeOverLife, _alphaOverLife, _collides, _burstOnCollision, Play, Stop)
};

}  // namespace zumi
