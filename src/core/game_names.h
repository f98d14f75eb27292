#pragma once
// The game's names for the engine's physics layers and walkable-mesh areas, and which layers
// meet: registered once at start-up (and by every test fixture) through RegisterGameNames.
namespace lumora {

namespace Layer {
inline constexpr int Player = 1;             // "Player"
inline constexpr int PlayerHuntingZone = 2;  // "PlayerHuntingZone"
inline constexpr int Animal = 3;             // "Animal"
inline constexpr int AnimalPart = 4;         // "AnimalPart"
inline constexpr int Walkable = 5;           // "Walkable"
inline constexpr int FeederMechanic = 6;     // "FeederMechanic"
inline constexpr int Walker = 7;             // "Walker": visitors and pen animals; meet triggers only
inline constexpr int KeeperTrigger = 8;      // "KeeperTrigger": volumes only the keeper sets off
inline constexpr int GateTrigger = 9;        // "GateTrigger": an enclosure's gate, for the keeper and visitors
}  // namespace Layer

namespace NavArea {
inline constexpr int Walkable = 0;     // "Walkable": keeper ground
inline constexpr int Path = 1;         // "Path": the visitors' network
inline constexpr int VisitorOnly = 2;  // "VisitorOnly": the unloading area at the pier
}  // namespace NavArea

// Names the layers and areas above and sets the layer matrix, from a clean slate.
void RegisterGameNames();

}  // namespace lumora
