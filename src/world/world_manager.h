#pragma once
// The zoo's keeper of the map: gathers and starts the pads, keeps the walkable ground up to
// date, and answers counting questions about enclosures.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Enclos;
class Platform;

class WorldManager : public Component {
 public:
  static Ref<WorldManager> instance;
  static void ResetStatics() { instance.Reset(); }

  static constexpr float PLATFORM_ANMATION_LENGTH = 0.6f;

  std::vector<Ref<Platform>> platforms;
  bool initialized = false;

  void Awake() override;
  void Start() override;

  std::vector<Enclos*> GetAllActiveEnclos() const;
  static int GetNumberOfUnlockedEnclosure();

 private:
  Routine Init();
  void OnPlatformBought(Platform* platform);
};

}  // namespace lumora
