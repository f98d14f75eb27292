/*
 * Assembles wild animals from colliders, an agent, a model and effects, and sets up the spawner
 * that makes them. BuildBiomeAnimals places four zones of spawn points, hands them to the spawner
 * and adds one factory for each species. A factory calls WildAnimal when the spawner runs it, so
 * building the biome makes no animal by itself.
 */
#include "content/biome/wild_animals.h"

#include <fmt/format.h>
#include <string>

#include "content/biome/biome_site.h"
#include "content/biome/hunt_marks.h"
#include "content/models/species_model.h"
#include "core/game_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "player/ai_animal.h"
#include "player/animal_animator.h"
#include "player/animal_spawn_manager.h"
#include "world/biome_manager.h"

namespace lumora {
namespace {

constexpr float FLEE_TRIGGER_RADIUS = 2.5f;
constexpr float STUNNED_TRIGGER_RADIUS = 1.5f;
constexpr float AGENT_RADIUS = 0.5f;

// Builds its surfaces' walkable mesh once the scene has started: a biome has no purchases, so
// this is its only build.
class BiomeWalkableMesh : public Component {
 public:
  void Start() override {
    // Looked up at start, not while building, so this object may be created before or after the
    // ground it covers.
    for (NavMeshSurface* surface : FindObjectsOfType<NavMeshSurface>(true)) surface->UpdateNavMesh();
  }
};

}  // namespace

GameObject* WildAnimal(Scene& scene, ResourceType species) {
  GameObject* animal = scene.Create(fmt::format("Wild{}", NameOf(species)));
  animal->layer = Layer::Animal;
  // The root carries two trigger spheres: this wide one is on from the beginning, the narrower
  // stunned one further down starts disabled. The behaviour gets a pointer to each, so they must
  // not be swapped.
  auto* trigger = animal->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = FLEE_TRIGGER_RADIUS;
  auto* agent = animal->AddComponent<NavMeshAgent>();
  agent->radius = AGENT_RADIUS;
  agent->speed = AIAnimal::WALK_SPEED;

  GameObject* model = SpeciesModel(scene, species);
  model->name = "Model";
  model->transform.SetParent(&animal->transform, false);
  GameObject* body = scene.Create("BodyCollider", animal);
  body->layer = Layer::AnimalPart;

  auto* animator = animal->AddComponent<AnimalAnimator>();
  animator->notAbleToRun = !SpeciesCanRun(species);
  auto* ai = animal->AddComponent<AIAnimal>();
  ai->animalType = species;
  ai->mainTransform = model;
  ai->bodyRenderer = model;
  ai->meshCollider = body->AddComponent<MeshCollider>();
  ai->huntingCollider = trigger;
  // Once asleep, a smaller volume of its own: the keeper walking into it collects the animal.
  auto* stunned = animal->AddComponent<SphereCollider>();
  stunned->isTrigger = true;
  stunned->radius = STUNNED_TRIGGER_RADIUS;
  stunned->SetEnabled(false);
  ai->stunnedCollider = stunned;
  ai->captureCircle = CaptureCircle(scene, animal, species);
  ai->sniperButton = SniperMarker(scene, animal, species);
  ai->stunnedFx = StunFx(scene, animal, species);
  // Worked out once and captured by value, because the smoke template runs long after this
  // function's locals are gone.
  const float puff = SmokePuffSize(species);
  ai->smokeTemplate = [puff](Scene& s) { return SmokePuff(s, glm::vec3(0.0f), puff); };
  return animal;
}

void BuildBiomeAnimals(Scene& scene, SceneType biome) {
  scene.Create("WalkableMesh")->AddComponent<BiomeWalkableMesh>();
  auto* spawner = scene.Create("AnimalSpawnManager")->AddComponent<AnimalSpawnManager>();
  // Pointers to the spawner's four separate fields, so that the loop can fill them by index; the
  // site must supply as many zone positions.
  Ref<GameObject>* zones[] = {&spawner->zone1, &spawner->zone2, &spawner->zone3, &spawner->zone4};
  const BiomeSite& site = BiomeSiteOf(biome);
  for (int z = 0; z < 4; ++z) {
    GameObject* zone = scene.Create(fmt::format("Zone{}", z + 1));
    zone->transform.localPosition = site.zones[z];
    for (int p = 0; p < SPAWN_POINTS_PER_ZONE; ++p) {
      GameObject* point = scene.Create(fmt::format("SpawnPoint{}", p + 1), zone);
      // Points 0, 1 and 2 lie at -1, 0 and +1 spacings along x, so three points are centred on the
      // zone; the next line turns them by 0, 120 and 240 degrees.
      point->transform.localPosition = {(static_cast<float>(p) - 1.0f) * SPAWN_POINT_SPACING, 0.0f, 0.0f};
      point->transform.localRotation = glm::angleAxis(glm::radians(120.0f * static_cast<float>(p)), glm::vec3(0, 1, 0));
    }
    *zones[z] = zone;
  }
  // Each factory keeps its own copy of the species, as the loop variable is gone by the time it is
  // called.
  for (ResourceType species : BiomeManager::SpeciesOf(BiomeOfScene(biome)))
    spawner->animalTemplates.push_back({species, [species](Scene& s) { return WildAnimal(s, species); }});
}

}  // namespace lumora
