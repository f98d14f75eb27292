/*
 * Simulates short-lived particles on the CPU and draws them all as one mesh. Play emits a burst at
 * once, and Animate then moves and ages the particles, removes the expired, starts a repeat burst
 * when one is due, and rebuilds the mesh. Stop affects only the repeats, while Clear empties the
 * particle list.
 */
#include "platform/animation/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace lumora {
namespace {

// Summed frame times can fall a hair short of a limit, and this margin keeps that from costing an
// extra frame.
constexpr float AGE_EPSILON = 1e-5f;

// A unit vector inside the cone of half-angle `spread` degrees around `axis`, uniform on the cap.
glm::vec3 InCone(glm::vec3 axis, float spreadDegrees) {
  axis = glm::dot(axis, axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
  // Equal steps along the axis cover equal areas of a sphere, so a uniform z spreads directions
  // evenly. A spread of 60 degrees draws z between 0.5 and 1.
  float z = glm::mix(1.0f, cosMax, Random::Value());
  float phi = Random::Range(0.0f, glm::two_pi<float>());
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  // The helper must not be parallel to the axis, or the cross product below would have no length
  // to normalize.
  glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  glm::vec3 v = glm::cross(axis, u);
  return axis * z + (u * std::cos(phi) + v * std::sin(phi)) * r;
}

}  // namespace

void ParticleBurst::OnDestroy() { mesh_.Release(*this); }

void ParticleBurst::OnEnable() {
  AnimatedComponent::OnEnable();
  if (playOnAwake) Play();
}

void ParticleBurst::Play() {
  // Without a repeat interval this stays false, and IsAlive then depends on the living particles
  // alone.
  playing_ = repeatInterval > 0.0f;
  sinceBurst_ = 0.0f;
  Emit();
}

void ParticleBurst::Stop() { playing_ = false; }

void ParticleBurst::Clear() {
  particles_.clear();
  if (mesh_.handle()) Rebuild();
}

void ParticleBurst::Emit() {
  glm::vec3 origin = transform().position();
  glm::vec3 axis = transform().rotation() * direction;
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = InCone(axis, spreadAngle) * speed * (1.0f - speedJitter * Random::Value());
    p.lifetime = lifetime * (1.0f - lifetimeJitter * Random::Value());
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleBurst::Animate(float deltaTime) {
  // Clamped so that a long frame stops a particle instead of reversing it. With drag 1, a step of
  // 0.1 s keeps 0.9 of the velocity.
  float keep = std::max(0.0f, 1.0f - drag * deltaTime);
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity.y -= gravity * deltaTime;
    p.velocity *= keep;
    p.position += p.velocity * deltaTime;
    // A lifetime of zero counts as finished, which avoids the division.
    float f = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    p.size = glm::mix(startSize, endSize, f);
    p.color = glm::mix(startColor, endColor, f);
  }
  // Removal comes before the repeat burst, so new particles are drawn once at age 0 before they
  // are first moved.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - AGE_EPSILON; });
  if (playing_) {
    sinceBurst_ += deltaTime;
    if (sinceBurst_ >= repeatInterval - AGE_EPSILON) {
      // The excess time is dropped, so one step emits at most one burst however long it was.
      sinceBurst_ = 0.0f;
      Emit();
    }
  }
  // Once a mesh exists it is rebuilt even with no particles left, otherwise the last ones would
  // stay on screen.
  if (!particles_.empty() || mesh_.handle()) Rebuild();
}

void ParticleBurst::Rebuild() {
  // Each particle is a small octahedron, faceted like the rest of the island.
  static constexpr glm::vec3 corners[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  static constexpr int faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                                      {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
  Mesh& mesh = mesh_.Begin("ParticleBurst");
  // Particles are in world space but the mesh hangs on the object, so the object's current
  // transform is undone here.
  glm::mat4 toLocal = glm::inverse(transform().localToWorldMatrix());
  // 8 faces of 3 corners make 24 vertices a particle. Corners are not shared, because each face
  // carries its own flat normal.
  mesh.vertices.reserve(particles_.size() * 24);
  mesh.indices.reserve(particles_.size() * 24);
  for (const Particle& p : particles_) {
    glm::vec3 local[6];
    for (int i = 0; i < 6; ++i)
      local[i] = glm::vec3(toLocal * glm::vec4(p.position + corners[i] * (p.size * 0.5f), 1.0f));
    for (const auto& f : faces) {
      glm::vec3 n = glm::cross(local[f[1]] - local[f[0]], local[f[2]] - local[f[0]]);
      n = glm::dot(n, n) > 1e-20f ? glm::normalize(n) : glm::vec3(0, 1, 0);
      for (int k : f) {
        mesh.indices.push_back(static_cast<uint32_t>(mesh.vertices.size()));
        mesh.vertices.push_back({local[k], n, p.color});
      }
    }
  }
  mesh_.End(*this);
}

}  // namespace lumora
