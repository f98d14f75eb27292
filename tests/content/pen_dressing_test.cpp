// The zoo's pens as a player sees them: each holds a pool, a shade tree and rocks inside its
// fence, clear of the feeder, the money table, the gate's trigger and the animals' spawns; and
// every species stands in its pen at a size that fits the pen and reads beside the keeper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/biome/wild_animals.h"
#include "content/models/keeper_model.h"
#include "content/models/species_model.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"
#include "tutorial/onboarding_manager.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/ai_animal_enclos.h"
#include "zoo/enclos.h"

namespace lumora {
namespace {

// A box on the enclosure's ground, in the enclosure's own coordinates (x and z).
struct Footprint {
  glm::vec2 lo{1e9f}, hi{-1e9f};
  void Add(glm::vec3 p) {
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  }
  // How far apart the two boxes are; negative when they overlap.
  float Gap(const Footprint& o) const {
    glm::vec2 d = glm::max(o.lo - hi, lo - o.hi);
    return std::max(d.x, d.y);
  }
};

glm::mat4 ToLocal(GameObject* root) { return glm::inverse(root->transform.localToWorldMatrix()); }

// The posed vertices of every renderer under object, seen from `frame`.
Footprint MeshFootprint(GameObject* object, const glm::mat4& frame, float* top = nullptr) {
  Footprint f;
  for (MeshRenderer* r : object->GetComponentsInChildren<MeshRenderer>(true)) {
    const Mesh* mesh = MeshLibrary::Get(r->mesh);
    if (!mesh) continue;
    glm::mat4 m = frame * r->gameObject()->transform.localToWorldMatrix();
    for (const auto& v : mesh->vertices) {
      glm::vec3 p(m * glm::vec4(v.position, 1.0f));
      f.Add(p);
      if (top) *top = std::max(*top, p.y);
    }
  }
  return f;
}

Footprint BoxFootprint(BoxCollider* box, const glm::mat4& frame) {
  Footprint f;
  glm::mat4 m = frame * box->gameObject()->transform.localToWorldMatrix();
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f})
      f.Add(glm::vec3(m * glm::vec4(box->center + box->size * glm::vec3(x, 0.0f, z), 1.0f)));
  return f;
}

// The open ground inside a pen's fence, between the fences' inner faces.
Footprint PenInside(GameObject* enclosure, const glm::mat4& frame) {
  Footprint all;
  std::vector<Footprint> fences;
  for (Transform* child : enclosure->transform.Find("Pen")->gameObject()->transform.children())
    if (child->gameObject()->name == "Fence")
      fences.push_back(BoxFootprint(child->gameObject()->GetComponent<BoxCollider>(), frame));
  EXPECT_EQ(fences.size(), 4u);
  Footprint inside{glm::vec2(-1e9f), glm::vec2(1e9f)};
  glm::vec2 mid(0.0f);
  for (const Footprint& f : fences) mid += (f.lo + f.hi) * 0.125f;
  for (const Footprint& f : fences) {
    // Each run closes one side: the inner face is the one towards the pen's middle.
    bool alongX = f.hi.x - f.lo.x > f.hi.y - f.lo.y;
    if (alongX) {
      if (f.lo.y > mid.y)
        inside.hi.y = std::min(inside.hi.y, f.lo.y);
      else
        inside.lo.y = std::max(inside.lo.y, f.hi.y);
    } else {
      if (f.lo.x > mid.x)
        inside.hi.x = std::min(inside.hi.x, f.lo.x);
      else
        inside.lo.x = std::max(inside.lo.x, f.hi.x);
    }
  }
  return inside;
}

class PenDressingTest : public HeadlessFixture {
 protected:
  std::vector<Enclos*> Enclosures() {
    Scene& zoo = LoadGameScene(0);
    return zoo.FindObjectsOfType<Enclos>(true);
  }
};

constexpr float FENCE_MARGIN = 0.05f;    // the props stay this far inside the fence's inner face
constexpr float CLEARANCE = 0.25f;       // from the feeder, the table and the gate's trigger
constexpr float SPAWN_CLEARANCE = 0.4f;  // an animal stands up at its spawn without a rock in it

TEST_F(PenDressingTest, EveryPenIsDressedInsideItsFenceAndClearOfWhatTheKeeperAndAnimalsUse) {
  std::vector<Enclos*> enclosures = Enclosures();
  ASSERT_GE(enclosures.size(), 10u);
  for (Enclos* enclos : enclosures) {
    GameObject* root = enclos->gameObject();
    SCOPED_TRACE(root->name);
    const glm::mat4 frame = ToLocal(root);
    const Footprint inside = PenInside(root, frame);
    Transform* props = root->transform.Find("Pen")->gameObject()->transform.Find("PenProps");
    ASSERT_NE(props, nullptr);
    std::vector<Footprint> keepClear = {
        BoxFootprint(root->transform.Find("Feeder")->gameObject()->GetComponent<BoxCollider>(), frame),
        BoxFootprint(root->transform.Find("MoneyTable")->gameObject()->GetComponent<BoxCollider>(), frame),
        BoxFootprint(root->GetComponent<BoxCollider>(), frame),
        MeshFootprint(root->transform.Find("GateMat")->gameObject(), frame)};
    std::vector<glm::vec2> spawns;
    for (Transform* child : root->transform.children())
      if (child->gameObject()->tag == "Spawn") {
        glm::vec3 p(frame * glm::vec4(child->gameObject()->transform.position(), 1.0f));
        spawns.emplace_back(p.x, p.z);
      }
    ASSERT_EQ(spawns.size(), 3u);

    int pools = 0, trees = 0, rocks = 0;
    for (Transform* child : props->children()) {
      GameObject* prop = child->gameObject();
      SCOPED_TRACE(prop->name);
      pools += prop->name == "Pool";
      trees += prop->name == "ShadeTree";
      rocks += prop->name == "Rock";
      // Drawn only: nothing the animals bump into and no ground of the walkable mesh.
      EXPECT_EQ(prop->GetComponentInChildren<Collider>(true), nullptr);
      EXPECT_EQ(prop->GetComponentInChildren<NavMeshSource>(true), nullptr);
      const Footprint f = MeshFootprint(prop, frame);
      EXPECT_GE(f.lo.x, inside.lo.x + FENCE_MARGIN);
      EXPECT_LE(f.hi.x, inside.hi.x - FENCE_MARGIN);
      EXPECT_GE(f.lo.y, inside.lo.y + FENCE_MARGIN);
      EXPECT_LE(f.hi.y, inside.hi.y - FENCE_MARGIN);
      for (const Footprint& other : keepClear) EXPECT_GE(f.Gap(other), CLEARANCE);
      for (glm::vec2 s : spawns) EXPECT_GE(f.Gap(Footprint{s, s}), SPAWN_CLEARANCE) << s.x << "," << s.y;
    }
    EXPECT_EQ(pools, 1);
    EXPECT_EQ(trees, 1);
    EXPECT_GE(rocks, 2);
    EXPECT_LE(rocks, 3);
  }
}

// The widest the posed body spans along any line on the ground: what it needs of a pen to turn
// round in.
float Span(GameObject* model) {
  float widest = 0.0f;
  for (int k = 0; k < 90; ++k) {
    const float angle = static_cast<float>(k) * 3.14159265f / 90.0f;
    const glm::vec3 along(std::cos(angle), 0.0f, std::sin(angle));
    float lo = 1e9f, hi = -1e9f;
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
      const Mesh* mesh = MeshLibrary::Get(r->mesh);
      if (!mesh) continue;
      const glm::mat4 m = r->gameObject()->transform.localToWorldMatrix();
      for (const auto& v : mesh->vertices) {
        const float d = glm::dot(glm::vec3(m * glm::vec4(v.position, 1.0f)), along);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
      }
    }
    widest = std::max(widest, hi - lo);
  }
  return widest;
}

// An animal turns every way as it strolls, so the widest its body spans must fit the pen's
// narrower side; and at its pen size it reads against the keeper as itself.
TEST_F(PenDressingTest, EverySpeciesFitsItsPenAndReadsBesideTheKeeper) {
  std::vector<Enclos*> enclosures = Enclosures();
  ASSERT_FALSE(enclosures.empty());
  GameObject* root = enclosures.front()->gameObject();
  const Footprint inside = PenInside(root, ToLocal(root));
  const float narrow = std::min(inside.hi.x - inside.lo.x, inside.hi.y - inside.lo.y);
  ASSERT_GT(narrow, 3.0f);

  Scene& scene = *root->scene();
  float keeper = 0.0f;
  GameObject* figure = scene.Create("KeeperFigure");
  BuildKeeperModel(figure);
  MeshFootprint(figure, glm::mat4(1.0f), &keeper);
  ASSERT_NEAR(keeper, KEEPER_HEIGHT, 0.05f);

  for (ResourceType species : AllResourceTypes()) {
    if (species == ResourceType::GOLD) continue;
    SCOPED_TRACE(std::string(NameOf(species)));
    GameObject* model = SpeciesModel(scene, species);
    model->transform.localScale = glm::vec3(SpeciesPenScale(species));
    float height = 0.0f;
    MeshFootprint(model, glm::mat4(1.0f), &height);
    EXPECT_LE(Span(model), narrow);
    EXPECT_GT(height, 0.5f);  // never shrunk out of sight
    if (species == ResourceType::ELEPHANT) {
      EXPECT_GE(height, 1.3f * keeper);
    }
    if (species == ResourceType::PENGUIN) {
      EXPECT_LE(height, 0.6f * keeper);
    }
  }
}

// The pens build their animals at the pen scale; the biomes' wild animals keep their own size.
TEST_F(PenDressingTest, PenAnimalsAreScaledAndWildOnesAreNot) {
  for (Enclos* enclos : Enclosures()) {
    SCOPED_TRACE(std::string(NameOf(enclos->animalType)));
    Scene& scene = *enclos->gameObject()->scene();
    GameObject* pen = enclos->animalTemplate(scene);
    EXPECT_FLOAT_EQ(pen->transform.Find("Model")->gameObject()->transform.localScale.x,
                    SpeciesPenScale(enclos->animalType));
    GameObject* wild = WildAnimal(scene, enclos->animalType);
    EXPECT_FLOAT_EQ(wild->transform.Find("Model")->gameObject()->transform.localScale.x, 1.0f);
  }
}

// ---- Pen animals at play --------------------------------------------------------------------

// Where a pen animal's feet were last frame, and how far they have gone over a run.
struct Stroll {
  glm::vec2 feet{0.0f};
  float walked = 0.0f;
  bool seen = false;
};

class PenAnimalsAtPlayTest : public PenDressingTest, public ::testing::WithParamInterface<uint64_t> {
 protected:
  // A played zoo whose every enclosure is stocked with as many animals as a pen shows.
  void StoreStockedZoo() {
    settings().SetInt(OnboardingManager::ONBOARDING_DONE_PPREF, 1);
    settings().SetInt(std::string(InventoryManager::INVENTORY_PROPERTY_VALUE_PPREF) + "GOLD", 1'000'000);
    MakeSdkReady();
    for (Enclos* e : Enclosures())
      settings().SetInt(e->GetUniqueId() + Enclos::NUMBER_OF_ANIMALS_PPREF, Enclos::maxVisualAnimalCapacity);
  }

  void LoadZoo() {
    LoadGameScene(0);
    ASSERT_TRUE(StepUntil(
        [] {
          auto* game = ActiveScene().FindObjectOfType<GameManager>();
          return game && game->isReady && WorldManager::instance && WorldManager::instance->initialized;
        },
        1200));
  }

  // Runs `seconds` of frames; on each, every pen animal's drawn body must lie between its pen's
  // fences, and no two of one pen may stand on one spot for longer than SHARED_SPOT_SECONDS.
  // Then every one must have walked WALKED_AT_LEAST. Returns how many pen animals the last frame
  // had.
  int RunWatchingThePens(double seconds) {
    std::map<const AIAnimalEnclos*, Stroll> strolls;
    std::map<std::pair<const AIAnimalEnclos*, const AIAnimalEnclos*>, int> together;
    int animals = 0;
    const int frames = static_cast<int>(seconds * 60.0);
    for (int frame = 0; frame < frames && !HasFailure(); ++frame) {
      Step();
      animals = 0;
      for (Enclos* enclos : ActiveScene().FindObjectsOfType<Enclos>()) {
        GameObject* root = enclos->gameObject();
        const glm::mat4 frameOfPen = ToLocal(root);
        const Footprint inside = PenInside(root, frameOfPen);
        const std::vector<AIAnimalEnclos*> mates = root->GetComponentsInChildren<AIAnimalEnclos>();
        for (AIAnimalEnclos* animal : mates) {
          ++animals;
          const Footprint body = MeshFootprint(animal->gameObject(), frameOfPen);
          const float beyond = std::max(std::max(inside.lo.x - body.lo.x, body.hi.x - inside.hi.x),
                                        std::max(inside.lo.y - body.lo.y, body.hi.y - inside.hi.y));
          EXPECT_LE(beyond, BODY_SLACK) << NameOf(enclos->animalType) << " at frame " << frame << ", its feet at "
                                        << animal->transform().localPosition.x << ", "
                                        << animal->transform().localPosition.z;
          const glm::vec3 at = animal->transform().localPosition;
          Stroll& s = strolls[animal];
          if (s.seen) s.walked += glm::distance(s.feet, glm::vec2(at.x, at.z));
          s.feet = {at.x, at.z};
          s.seen = true;
        }
        for (size_t a = 0; a < mates.size(); ++a)
          for (size_t b = a + 1; b < mates.size(); ++b) {
            int& shared = together[{mates[a], mates[b]}];
            shared = glm::distance(strolls[mates[a]].feet, strolls[mates[b]].feet) < SAME_SPOT ? shared + 1 : 0;
            EXPECT_LE(shared, static_cast<int>(SHARED_SPOT_SECONDS * 60.0f))
                << NameOf(enclos->animalType) << " pen mates on one spot at " << strolls[mates[a]].feet.x << ", "
                << strolls[mates[a]].feet.y;
          }
      }
    }
    if (HasFailure()) return animals;  // cut short
    for (const auto& [animal, s] : strolls) {
      EXPECT_GE(s.walked, WALKED_AT_LEAST) << NameOf(animal->GetComponentInParent<Enclos>()->animalType)
                                           << " stood still, its feet at " << s.feet.x << ", " << s.feet.y;
    }
    return animals;
  }

  // The body's drawn vertices against the rails' inner faces: only what float rounding leaves.
  static constexpr float BODY_SLACK = 0.001f;
  static constexpr float SAME_SPOT = 0.3f;
  static constexpr float SHARED_SPOT_SECONDS = 3.0f;
  static constexpr float WALKED_AT_LEAST = 2.0f;
};

// Every pad bought in play with the pens stocked from the start: the animals are placed as
// their pens open, before the pens' walkable ground is built, then wander for a minute. Then
// the same zoo loaded again from its save. Each seed draws other walks.
TEST_P(PenAnimalsAtPlayTest, PenAnimalsKeepWalkingInsideTheirFenceAfterBuyingAndAfterReloading) {
  Random::InitState(GetParam());
  StoreStockedZoo();
  LoadZoo();
  ASSERT_FALSE(HasFatalFailure());
  input().SetDebugKeys(true);
  input().PressKey(Key::P);  // every pad bought at once
  const size_t pens = ActiveScene().FindObjectsOfType<Enclos>(true).size();
  ASSERT_GE(pens, 10u);
  EXPECT_EQ(RunWatchingThePens(60.0), static_cast<int>(pens) * Enclos::maxVisualAnimalCapacity);
  ASSERT_FALSE(HasFailure());

  LoadZoo();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(ActiveScene().FindObjectsOfType<Enclos>().size(), pens);  // every pen open from the save
  EXPECT_EQ(RunWatchingThePens(60.0), static_cast<int>(pens) * Enclos::maxVisualAnimalCapacity);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PenAnimalsAtPlayTest, ::testing::Values(1u, 2026u, 77777u));

}  // namespace
}  // namespace lumora
