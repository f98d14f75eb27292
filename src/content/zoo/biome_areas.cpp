#include "content/zoo/biome_areas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "content/models/island.h"
#include "content/models/model_mesh.h"
#include "content/models/world.h"
#include "content/zoo/area_pieces.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "world/world_manager.h"

namespace lumora {
namespace {

using namespace areas;

constexpr float TAU = 6.28318530717958647692f;
constexpr float GRASS_MARGIN = 2.0f;   // every footprint keeps this far inside the grass edge
constexpr float LAND_MARGIN = 0.3f;    // and this far inside its rectangle
constexpr float PIECE_GAP = 0.25f;     // between two footprints
constexpr float GROUND_LIFT = 0.008f;  // the area's ground over the grass, under the contact shadows
constexpr float ACCENT_LIFT = 0.016f;  // patches on the area's ground
constexpr float FENCE_INSET = 0.7f;
constexpr float SQUARE_METRES_PER_PIECE = 9.0f;
constexpr int MIN_PIECES = 32, MAX_PIECES = 58;
constexpr float POP_LENGTH = 0.45f;
constexpr float MAX_STAGGER = 0.3f;  // the far side of an area pops this much after the near side

// ---------------------------------------------------------------------------------------------
// Motion

// The piece pops up from nothing, a little past its size, and settles; `delay` holds it at
// nothing first. Nothing plays it on its own: the piece stands as built until the area opens.
void AddReveal(GameObject* piece, float delay) {
  const glm::vec3 rest = piece->transform.localScale;
  const float end = delay + POP_LENGTH;
  AnimationTrack pop{"", TrackProperty::LocalScale, Interpolation::Linear, {{0.0f, rest * 0.01f}}};
  if (delay > 0.0f) pop.keys.push_back({delay, rest * 0.01f});
  pop.keys.push_back({delay + 0.26f, rest * 1.14f});
  pop.keys.push_back({delay + 0.36f, rest * 0.95f});
  pop.keys.push_back({end, rest});
  auto* animation =
      piece->AddComponent<Animation>(std::vector<AnimationClip>{{REVEAL_CLIP, end, WrapMode::Once, {pop}}});
  animation->clip = REVEAL_CLIP;
}

// A slow sway about the foot, starting (and so restarting) from the upright pose.
void AddSway(GameObject* part, models::LayoutRandom& random) {
  const float period = random.Range(2.8f, 4.4f);
  const float lean = random.Range(1.2f, 2.2f);
  AnimationTrack sway{"", TrackProperty::LocalRotation, Interpolation::Linear, {}, [period, lean](float t) {
                        float phase = TAU * t / period;
                        return glm::vec3(0.45f * lean * std::sin(2.0f * phase), 0.0f, lean * std::sin(phase));
                      }};
  auto* animation = part->AddComponent<Animation>(std::vector<AnimationClip>{{"Sway", period, WrapMode::Loop, {sway}}});
  animation->playAutomatically = true;
}

// The smoke rises and swells a little over the crater, and sinks back.
void AddPuff(GameObject* smoke) {
  constexpr float PERIOD = 3.2f;
  const glm::vec3 rest = smoke->transform.localPosition;
  AnimationTrack rise{"", TrackProperty::LocalPosition, Interpolation::Linear, {}, [rest](float t) {
                        return rest + glm::vec3(0.0f, 0.35f * std::sin(TAU * t / PERIOD), 0.0f);
                      }};
  AnimationTrack swell{"", TrackProperty::LocalScale, Interpolation::Linear, {}, [](float t) {
                         return glm::vec3(1.0f + 0.1f * std::sin(TAU * t / PERIOD));
                       }};
  auto* animation =
      smoke->AddComponent<Animation>(std::vector<AnimationClip>{{"Puff", PERIOD, WrapMode::Loop, {rise, swell}}});
  animation->playAutomatically = true;
}

// The world manager reveals an area that opens during play by starting its animations at the
// end of the frame that shows it, so that frame would still draw every piece at full size.
// Shown as its biome opens, the area starts its pieces' reveal at once and poses them at its
// start; the world manager's own start then merely begins it again from there. An area of a
// biome opened before this visit of the zoo is shown as it stands.
class AreaReveal : public Component {
 public:
  BiomeType biome = BiomeType::SAVANA;

  void OnEnable() override {
    if (!WorldManager::instance || !WorldManager::instance->OpensInThisVisit(biome)) return;
    for (Transform* child : transform().children())
      if (auto* animation = child->gameObject()->GetComponent<Animation>(); animation && animation->Play(REVEAL_CLIP))
        animation->Sample();
  }
};

// ---------------------------------------------------------------------------------------------
// Layout

struct Footprint {
  glm::vec2 at{0.0f};
  float radius = 0.0f;
};

class AreaLayout {
 public:
  AreaLayout(const IslandStyle& island, const std::vector<LandRect>& land, uint64_t seed)
      : island_(island), land_(land), random_(seed) {
    for (const LandRect& rect : land_) weights_.push_back(UsableArea(rect));
  }

  models::LayoutRandom& random() { return random_; }
  const IslandStyle& island() const { return island_; }
  const std::vector<LandRect>& land() const { return land_; }
  float usableArea() const {
    float sum = 0.0f;
    for (float w : weights_) sum += w;
    return sum;
  }

  bool OnGrass(glm::vec2 p, float radius) const {
    return glm::length(p) + radius <= GrassRadius(island_, std::atan2(p.y, p.x)) - GRASS_MARGIN;
  }
  bool InRect(const LandRect& rect, glm::vec2 p, float radius) const {
    float m = radius + LAND_MARGIN;
    return p.x >= rect.min.x + m && p.x <= rect.max.x - m && p.y >= rect.min.y + m && p.y <= rect.max.y - m;
  }
  bool OnLand(glm::vec2 p, float radius) const {
    if (!OnGrass(p, radius)) return false;
    return std::any_of(land_.begin(), land_.end(), [&](const LandRect& r) { return InRect(r, p, radius); });
  }
  static bool Clear(const std::vector<Footprint>& taken, glm::vec2 p, float radius) {
    return std::none_of(taken.begin(), taken.end(),
                        [&](const Footprint& f) { return glm::length(f.at - p) < f.radius + radius + PIECE_GAP; });
  }

  // A free spot on the land for a footprint of that radius, if one turns up.
  std::optional<glm::vec2> FindSpot(const std::vector<Footprint>& taken, float radius, int tries = 120) {
    float total = usableArea();
    if (total <= 0.0f) return std::nullopt;
    for (int attempt = 0; attempt < tries; ++attempt) {
      float pick = random_.Range(0.0f, total);
      size_t r = 0;
      while (r + 1 < land_.size() && pick > weights_[r]) pick -= weights_[r++];
      const LandRect& rect = land_[r];
      glm::vec2 p{random_.Range(rect.min.x, rect.max.x), random_.Range(rect.min.y, rect.max.y)};
      if (InRect(rect, p, radius) && OnGrass(p, radius) && Clear(taken, p, radius)) return p;
    }
    return std::nullopt;
  }

  // The rectangle's land on the grass as an outline around its middle, or nothing when too
  // little of it lies on the grass.
  std::optional<std::pair<glm::vec2, std::vector<glm::vec2>>> GroundOutline(const LandRect& rect) {
    glm::vec2 sum{0.0f};
    int inside = 0;
    for (float x = rect.min.x + 0.5f; x < rect.max.x; x += 1.0f)
      for (float z = rect.min.y + 0.5f; z < rect.max.y; z += 1.0f)
        if (InRect(rect, {x, z}, 0.1f) && OnGrass({x, z}, 0.1f)) {
          sum += glm::vec2(x, z);
          ++inside;
        }
    if (inside < 6) return std::nullopt;
    glm::vec2 middle = sum / static_cast<float>(inside);
    if (!InRect(rect, middle, 0.1f) || !OnGrass(middle, 0.1f)) return std::nullopt;
    constexpr int RAYS = 40;
    models::LayoutRandom edge(static_cast<uint64_t>(std::lround(rect.min.x * 31.0f + rect.min.y * 17.0f + 5000.0f)));
    std::vector<glm::vec2> outline;
    for (int i = 0; i < RAYS; ++i) {
      float angle = TAU * static_cast<float>(i) / RAYS;
      glm::vec2 dir{std::cos(angle), std::sin(angle)};
      float reach = 0.0f;
      while (reach < 80.0f) {
        glm::vec2 p = middle + dir * (reach + 0.2f);
        if (!InRect(rect, p, 0.1f) || !OnGrass(p, 0.1f)) break;
        reach += 0.2f;
      }
      outline.push_back(dir * reach * edge.Range(0.94f, 1.0f));
    }
    return std::make_pair(middle, outline);
  }

 private:
  float UsableArea(const LandRect& rect) const {
    float area = 0.0f;
    for (float x = rect.min.x + 0.5f; x < rect.max.x; x += 1.0f)
      for (float z = rect.min.y + 0.5f; z < rect.max.y; z += 1.0f)
        if (InRect(rect, {x, z}, 0.0f) && OnGrass({x, z}, 0.0f)) area += 1.0f;
    return area;
  }

  const IslandStyle& island_;
  std::vector<LandRect> land_;
  models::LayoutRandom random_;
  std::vector<float> weights_;
};

class AreaBuilder {
 public:
  AreaBuilder(Scene& scene, GameObject* root, const AreaStyle& style, AreaLayout& layout)
      : scene_(scene), root_(root), style_(style), layout_(layout) {}

  int pieces() const { return static_cast<int>(root_->transform.childCount()); }

  // The area's own ground over each rectangle, and patches of its accents on that ground.
  void LayGround(int accents) {
    for (const LandRect& rect : layout_.land()) {
      auto outline = layout_.GroundOutline(rect);
      if (!outline) continue;
      const auto& [middle, rim] = *outline;
      const IslandStyle& island = layout_.island();
      std::string name =
          fmt::format("AreaGround/{}/{}-{}-{:.2f}/{:.2f},{:.2f},{:.2f},{:.2f}", style_.props.name, island.name,
                      island.seed, island.radius, rect.min.x, rect.min.y, rect.max.x, rect.max.y);
      MeshHandle mesh = models::SharedMesh(name, [&] { return GroundBlob(rim, style_.ground, 3); });
      GameObject* ground = scene_.Create("Ground", root_);
      ground->transform.localPosition = {middle.x, GROUND_HEIGHT + GROUND_LIFT, middle.y};
      models::AddRenderer(ground, mesh, false);
    }
    std::vector<Footprint> patches;
    for (int i = 0; i < accents; ++i) {
      float radius = layout_.random().Range(1.3f, 2.4f);
      auto spot = layout_.FindSpot(patches, radius);
      if (!spot) continue;
      patches.push_back({*spot, radius});
      size_t colour = static_cast<size_t>(i) % style_.accents.size();
      int variant = i % 3;
      MeshHandle mesh = models::SharedMesh(fmt::format("AreaPatch/{}/{}/{}", style_.props.name, colour, variant),
                                           [&] { return AccentBlob(style_.accents[colour], variant); });
      GameObject* patch = scene_.Create("Patch", root_);
      patch->transform.localPosition = {spot->x, GROUND_HEIGHT + ACCENT_LIFT, spot->y};
      patch->transform.localRotation = glm::angleAxis(layout_.random().Range(0.0f, TAU), glm::vec3(0, 1, 0));
      patch->transform.localScale = {radius, 1.0f, radius};
      models::AddRenderer(patch, mesh, false);
    }
  }

  // Fence segments along the sides of each rectangle that face the zoo, except where the
  // side meets another rectangle of the same area.
  void RaiseFences() {
    MeshHandle mesh =
        models::SharedMesh(fmt::format("AreaFence/{}", style_.props.name), [&] { return FenceMesh(style_); });
    for (const LandRect& rect : layout_.land()) {
      glm::vec2 size = rect.max - rect.min;
      auto side = [&](glm::vec2 start, glm::vec2 along, float length, glm::vec2 outward) {
        FenceSide(rect, start, along, length, outward, mesh);
      };
      // The side nearer the middle of the zoo, on each axis.
      float x = std::abs(rect.min.x) < std::abs(rect.max.x) ? rect.min.x : rect.max.x;
      float z = std::abs(rect.min.y) < std::abs(rect.max.y) ? rect.min.y : rect.max.y;
      side({x + (x == rect.min.x ? FENCE_INSET : -FENCE_INSET), rect.min.y}, {0.0f, 1.0f}, size.y,
           {x == rect.min.x ? -1.0f : 1.0f, 0.0f});
      side({rect.min.x, z + (z == rect.min.y ? FENCE_INSET : -FENCE_INSET)}, {1.0f, 0.0f}, size.x,
           {0.0f, z == rect.min.y ? -1.0f : 1.0f});
    }
  }

  // Pieces scattered by weight until the area holds `total` objects. The kinds take turns, so
  // that when the land runs out every kind still has its share; a piece that finds no room at
  // its drawn size tries once more at the smallest.
  void ScatterPieces(int total) {
    float weights = 0.0f;
    for (const auto& rule : style_.scatter) weights += rule.weight;
    const int wanted = std::max(0, total - pieces());
    struct Turn {
      float order;
      size_t rule;
    };
    std::vector<Turn> turns;
    for (size_t r = 0; r < style_.scatter.size(); ++r) {
      int count =
          std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted) * style_.scatter[r].weight / weights)));
      for (int i = 0; i < count; ++i) turns.push_back({(static_cast<float>(i) + 0.5f) / static_cast<float>(count), r});
    }
    std::stable_sort(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) { return a.order < b.order; });
    for (const Turn& turn : turns) {
      if (pieces() >= total) break;
      const auto& rule = style_.scatter[turn.rule];
      MeshHandle mesh = PieceMesh(rule.piece, style_);
      const float reach = Reach(mesh);
      float scale = layout_.random().Range(rule.minScale, rule.maxScale);
      auto spot = layout_.FindSpot(taken_, reach * scale, 60);
      if (!spot) {
        scale = rule.minScale;
        spot = layout_.FindSpot(taken_, reach * scale, 60);
      }
      if (spot) Place(rule.piece, mesh, *spot, layout_.random().Range(0.0f, 360.0f), scale);
    }
  }

  GameObject* Place(Piece piece, MeshHandle mesh, glm::vec2 at, float yaw, float scale) {
    PieceInfo info = InfoOf(piece);
    GameObject* object = scene_.Create(info.name, root_);
    object->transform.localPosition = {at.x, GROUND_HEIGHT, at.y};
    object->transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    object->transform.localScale = glm::vec3(scale);
    if (info.sways) {
      GameObject* model = scene_.Create("Model", object);
      models::AddRenderer(model, mesh, true);
      AddSway(model, layout_.random());
    } else {
      models::AddRenderer(object, mesh, true);
    }
    taken_.push_back({at, Reach(mesh) * scale});
    return object;
  }

  // A volcano on the widest free ground, as large as fits.
  void RaiseVolcano() {
    MeshHandle mesh = models::SharedMesh("Volcano", [] { return Volcano(); });
    MeshHandle smokeMesh = models::SharedMesh("VolcanoSmoke", [] { return Smoke(); });
    const float reach = Reach(mesh);
    for (float scale : {1.0f, 0.85f, 0.7f, 0.55f}) {
      auto spot = layout_.FindSpot(taken_, reach * scale, 300);
      if (!spot) continue;
      GameObject* volcano = scene_.Create("Volcano", root_);
      volcano->transform.localPosition = {spot->x, GROUND_HEIGHT, spot->y};
      volcano->transform.localScale = glm::vec3(scale);
      models::AddRenderer(volcano, mesh, true);
      GameObject* smoke = scene_.Create("Smoke", volcano);
      smoke->transform.localPosition = {0.0f, VOLCANO_HEIGHT + 0.5f, 0.0f};
      models::AddRenderer(smoke, smokeMesh, false);
      AddPuff(smoke);
      taken_.push_back({*spot, reach * scale});
      return;
    }
  }

  // Every piece pops in turn, nearest the zoo's middle first.
  void AddReveals() {
    float nearest = 1e9f, farthest = 0.0f;
    for (Transform* child : root_->transform.children()) {
      float d = glm::length(glm::vec2(child->localPosition.x, child->localPosition.z));
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
    }
    for (Transform* child : root_->transform.children()) {
      float d = glm::length(glm::vec2(child->localPosition.x, child->localPosition.z));
      float delay = farthest > nearest ? MAX_STAGGER * (d - nearest) / (farthest - nearest) : 0.0f;
      AddReveal(child->gameObject(), delay);
    }
  }

 private:
  void FenceSide(const LandRect& own, glm::vec2 start, glm::vec2 along, float length, glm::vec2 outward,
                 MeshHandle mesh) {
    const int segments = static_cast<int>((length - 2.0f * FENCE_INSET) / FENCE_LENGTH);
    const float first = (length - FENCE_LENGTH * static_cast<float>(segments)) * 0.5f + FENCE_LENGTH * 0.5f;
    const float yaw = along.x != 0.0f ? 0.0f : 90.0f;
    for (int i = 0; i < segments; ++i) {
      glm::vec2 at = start + along * (first + FENCE_LENGTH * static_cast<float>(i));
      glm::vec2 ends[2] = {at - along * (FENCE_LENGTH * 0.5f), at + along * (FENCE_LENGTH * 0.5f)};
      bool fits = layout_.OnLand(ends[0], 0.0f) && layout_.OnLand(ends[1], 0.0f) && layout_.OnLand(at, 0.0f);
      // Where the side borders another rectangle of the area the land runs on: no fence.
      glm::vec2 beyond = at + outward * (FENCE_INSET + 1.5f);
      bool inner = std::any_of(layout_.land().begin(), layout_.land().end(), [&](const LandRect& r) {
        return &r != &own && beyond.x >= r.min.x - 1.5f && beyond.x <= r.max.x + 1.5f && beyond.y >= r.min.y - 1.5f &&
               beyond.y <= r.max.y + 1.5f;
      });
      if (!fits || inner) continue;
      GameObject* fence = scene_.Create("Fence", root_);
      fence->transform.localPosition = {at.x, GROUND_HEIGHT, at.y};
      fence->transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
      // A long thin fence's round contact shadow would lie beside it as a row of blots.
      models::AddRenderer(fence, mesh, false);
      for (float t : {-0.5f, 0.0f, 0.5f}) taken_.push_back({at + along * (t * FENCE_LENGTH * 0.75f), 0.6f});
    }
  }

  Scene& scene_;
  GameObject* root_;
  const AreaStyle& style_;
  AreaLayout& layout_;
  std::vector<Footprint> taken_;
};

int PieceTarget(const AreaLayout& layout) {
  int wanted = static_cast<int>(layout.usableArea() / SQUARE_METRES_PER_PIECE);
  return std::clamp(wanted, MIN_PIECES, MAX_PIECES);
}

GameObject* BuildArea(Scene& scene, GameObject* parent, BiomeType biome, const std::vector<LandRect>& land,
                      uint64_t seed, const IslandStyle& island) {
  const AreaStyle style = StyleOf(biome);
  GameObject* root = scene.Create(style.props.name, parent);
  AreaLayout layout(island, land, seed);
  AreaBuilder builder(scene, root, style, layout);
  const int target = PieceTarget(layout);
  builder.LayGround(std::clamp(static_cast<int>(layout.usableArea() / 70.0f), 2, 6));
  builder.RaiseFences();
  if (biome == BiomeType::JURASSIC) builder.RaiseVolcano();
  builder.ScatterPieces(target);
  builder.AddReveals();
  root->AddComponent<AreaReveal>()->biome = biome;
  return root;
}

}  // namespace

GameObject* BuildBiomeArea(Scene& scene, GameObject* holder, BiomeType biome, const std::vector<LandRect>& land,
                           uint64_t seed, const IslandStyle& island) {
  return BuildArea(scene, holder, biome, land, seed, island);
}

GameObject* BuildJurassicCorner(Scene& scene, GameObject* parent, const std::vector<LandRect>& land, uint64_t seed,
                                const IslandStyle& island) {
  return BuildArea(scene, parent, BiomeType::JURASSIC, land, seed, island);
}

void BuildBiomeArea(Scene& scene, GameObject* holder, BiomeType biome, const std::vector<LandRect>& land,
                    uint64_t seed) {
  BuildArea(scene, holder, biome, land, seed, ZooIsland());
}

void BuildJurassicCorner(Scene& scene, GameObject* parent, const std::vector<LandRect>& land, uint64_t seed) {
  BuildArea(scene, parent, BiomeType::JURASSIC, land, seed, ZooIsland());
}

}  // namespace lumora
