#include "core/game_names.h"

#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"

namespace lumora {

void RegisterGameNames() {
  Physics::ResetLayerCollisions();
  Physics::NameLayer(Layer::Player, "Player");
  Physics::NameLayer(Layer::PlayerHuntingZone, "PlayerHuntingZone");
  Physics::NameLayer(Layer::Animal, "Animal");
  Physics::NameLayer(Layer::AnimalPart, "AnimalPart");
  Physics::NameLayer(Layer::Walkable, "Walkable");
  Physics::NameLayer(Layer::FeederMechanic, "FeederMechanic");
  Physics::NameLayer(Layer::Walker, "Walker");
  Physics::NameLayer(Layer::KeeperTrigger, "KeeperTrigger");
  Physics::NameLayer(Layer::GateTrigger, "GateTrigger");
  // Hundreds of visitors never pair among themselves, and meet only the triggers they react to.
  Physics::SetLayerMeetsTriggersOnly(Layer::Walker);
  Physics::IgnoreLayerCollision(Layer::Walker, Layer::Walker);
  // Body parts are for taps and darts: the keeper neither bumps into nor triggers them.
  Physics::IgnoreLayerCollision(Layer::Player, Layer::AnimalPart);
  // A wild animal's volume looks for the keeper and his hunting zone only: not for the ground
  // (a mesh of thousands of triangles under every animal), other animals or their body-shaped
  // meshes, which taps and darts find by rays.
  Physics::IgnoreLayerCollision(Layer::Animal, Layer::Walkable);
  Physics::IgnoreLayerCollision(Layer::Animal, Layer::Animal);
  Physics::IgnoreLayerCollision(Layer::Animal, Layer::AnimalPart);
  Physics::IgnoreLayerCollision(Layer::AnimalPart, Layer::Walkable);
  // The keeper's hunting zone looks for wild animals' volumes only: not for the ground under
  // it, the animals' body-shaped meshes (taps and darts find those by rays), the keeper's own
  // body, nor the zoo's pads and enclosures it would otherwise set off from afar.
  for (int layer = 0; layer < Layer::Count; ++layer)
    if (layer != Layer::Animal) Physics::IgnoreLayerCollision(Layer::PlayerHuntingZone, layer);
  // The pads, money tables, the boat's pier end and the helicopter's pad react to the keeper
  // alone, and an enclosure's gate to the keeper and the visitors: neither pairs with the
  // scenery round it (the grass is a mesh of thousands of triangles under every pad), nor with
  // the other volumes it overlaps, nor with visitors walking across a pad.
  for (int layer = 0; layer < Layer::Count; ++layer) {
    if (layer != Layer::Player) Physics::IgnoreLayerCollision(Layer::KeeperTrigger, layer);
    if (layer != Layer::Player && layer != Layer::Walker) Physics::IgnoreLayerCollision(Layer::GateTrigger, layer);
  }

  NavMesh::ClearAreaNames();
  NavMesh::NameArea(NavArea::Walkable, "Walkable");
  NavMesh::NameArea(NavArea::Path, "Path");
  NavMesh::NameArea(NavArea::VisitorOnly, "VisitorOnly");
}

}  // namespace lumora
