#pragma once
// A burst of small flat-shaded pieces thrown out from the object: each gets a speed inside a
// cone, falls under gravity, shrinks and fades over its lifetime, and is gone at its end. With
// a repeat interval the burst comes again while it plays (a stun effect); otherwise it is one
// puff. Particles live in world space, so a puff stays where it was thrown.
#include <glm/glm.hpp>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/effect_mesh.h"

namespace lumora {

struct Particle {
  glm::vec3 position{0.0f};  // world
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.0f;  // current edge length
  glm::vec4 color{1.0f};
};

class ParticleBurst : public AnimatedComponent {
 public:
  int count = 12;
  float lifetime = 0.8f;                  // seconds
  float lifetimeJitter = 0.25f;           // each particle lives lifetime x (1 - jitter .. 1)
  float speed = 3.0f;                     // units per second
  float speedJitter = 0.4f;               // fraction of speed taken off at random
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // in the object's space
  float spreadAngle = 50.0f;              // degrees from the direction
  float gravity = 6.0f;                   // units per second squared, downward
  float drag = 1.0f;                      // per second
  float startSize = 0.25f;
  float endSize = 0.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float repeatInterval = 0.0f;  // seconds between bursts while playing; 0: one burst
  bool playOnAwake = true;      // a burst each time the object is shown

  // How long one burst is visible: its longest possible particle life.
  float duration() const { return lifetime; }

  void Play();   // a burst now
  void Stop();   // no further bursts; the living particles finish
  void Clear();  // every particle gone at once
  bool isPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  MeshHandle mesh() const { return mesh_.handle(); }

  void OnEnable() override;
  void OnDestroy() override;

 protected:
  void Animate(float deltaTime) override;

 private:
  void Emit();
  void Rebuild();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool pendingBurst_ = false;
  float sinceBurst_ = 0.0f;
  EffectMesh mesh_;
};

}  // namespace lumora
