#pragma once
// The publisher SDK's cross-promotion view: a small card at the right edge (picture, title,
// a play button) that opens the promoted game's page. Built hidden; the game shows it.
namespace lumora {

class Scene;
class OvCrossPromo;

OvCrossPromo* BuildCrossPromo(Scene& scene);

}  // namespace lumora
