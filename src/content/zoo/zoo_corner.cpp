#include "content/zoo/zoo_corner.h"

#include <fmt/format.h>

#include "content/models/world.h"
#include "content/zoo/pads.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "visitors/boat.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {
namespace {

using P = PLATFORM_TYPE;
using R = ResourceType;

// Cells of the north fields inside the loop path, next to where the keeper starts (the ring's
// north side). The elephant's pen is owned from the start; the first pad to buy is its
// neighbour on the other side of the avenue.
const PadLayout CORNER[] = {
    {"EnclosurePad_Elephant", {5.5f, 21.5f}, P::ENCLOSURE, R::ELEPHANT, true},
    {"Pad_North", {-5.5f, 21.5f}, P::DEFAULT},
    {"Pad_NorthWest", {-13.5f, 21.5f}, P::DEFAULT},
    {"Pad_Middle", {-5.5f, 13.5f}, P::DEFAULT},
    {"Pad_MiddleEast", {5.5f, 13.5f}, P::DECORATION},
    {"EnclosurePad_Giraffe", {13.5f, 21.5f}, P::ENCLOSURE, R::GIRAFFE},
    {"EnclosurePad_Lion", {-13.5f, 13.5f}, P::ENCLOSURE, R::LION},
    {"EnclosurePad_Bear", {13.5f, 13.5f}, P::ENCLOSURE, R::BEAR},
};
constexpr int FIRST_PAD_TO_BUY = 1;

GameObject* BiomeHolder(Scene& scene, GameObject* parent, const char* name, bool shown) {
  GameObject* holder = scene.Create(name, parent);
  holder->SetActive(shown);
  return holder;
}

}  // namespace

void BuildZooCorner(Scene& scene, WorldManager& world) {
  GameObject* root = world.gameObject();
  // Bought floors under the world manager are walkable-mesh sources of this surface.
  root->AddComponent<NavMeshSurface>();
  GameObject* pads = scene.Create("Pads", root);
  Platform* built[std::size(CORNER)] = {};
  for (size_t i = 0; i < std::size(CORNER); ++i) built[i] = BuildPad(scene, pads, CORNER[i]);
  world.firstPlatformToBuy = built[FIRST_PAD_TO_BUY];

  GameObject* biomes = scene.Create("Biomes", root);
  world.SavanaHolder = BiomeHolder(scene, biomes, "SavanaHolder", true);
  world.ForestHolder = BiomeHolder(scene, biomes, "ForestHolder", false);
  world.JungleHolder = BiomeHolder(scene, biomes, "JungleHolder", false);
  world.ArcticHolder = BiomeHolder(scene, biomes, "ArcticHolder", false);

  GameObject* boat = scene.Create("Boat");
  boat->transform.SetPosition(ZooPierPosition());
  boat->AddComponent<Boat>()->GetUniqueId();
}

std::string DescribePlacedObjects(Scene& scene) {
  std::string out;
  for (Platform* p : scene.FindObjectsOfType<Platform>(true))
    out += fmt::format("pad\t{}\t{}\n", p->GetUniqueId(), NameOf(p->platformType));
  for (Enclos* e : scene.FindObjectsOfType<Enclos>(true))
    out += fmt::format("enclosure\t{}\t{}\n", e->GetUniqueId(), NameOf(e->animalType));
  for (Boat* b : scene.FindObjectsOfType<Boat>(true)) out += fmt::format("boat\t{}\t-\n", b->GetUniqueId());
  return out;
}

}  // namespace lumora
