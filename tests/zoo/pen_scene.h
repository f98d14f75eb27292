/*
 * Builds a small working enclosure for tests and gives them handles to its parts. Build writes the
 * wanted animals, food and gold into the settings, creates the objects between BeginBuild and
 * EndBuild, and runs one frame. Tests then move the keeper or the stray visitor with Walk, whose
 * frame lets the triggers react, and read the outcome through the counting helpers. The object
 * pointers are null until Build has run, so it has to come first in a test.
 */
#pragma once
// A headless scene with one enclosure as the zoo builds it: spawn points, a feeder mesh, an
// out-of-food sign, a money table with ten bills and its own trigger, the panel, a recording
// audio system and a keeper that can be walked into a trigger.
#include <glm/glm.hpp>

#include "content/sounds/sound_cues.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"
#include "player/player_manager.h"
#include "support/headless_fixture.h"
#include "support/stand_in_keeper.h"
#include "ui/audio_manager.h"
#include "zoo/ai_animal_enclos.h"
#include "zoo/enclos.h"
#include "zoo/food_filler.h"
#include "zoo/money_table.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora::test {

class PenScene : public HeadlessFixture {
 protected:
  // "Pen" at (3, 0, 4): its keys start with "Pen25".
  static constexpr const char* ID = "Pen25";
  static constexpr glm::vec3 PEN_AT{3.0f, 0.0f, 4.0f};
  // The pen's trigger is 6 m deep around z = 4 and ends at z = 7; the table's is 2 m deep around z
  // = 14 and starts at z = 13. A keeper at the table therefore sets off the table alone.
  static constexpr glm::vec3 TABLE_AT{3.0f, 0.0f, 14.0f};  // outside the pen's trigger
  static constexpr glm::vec3 AWAY{40.0f, 0.0f, 40.0f};

  PenScene() { engine().AddSystem(&audio); }

  // Stored state goes in before the pen wakes, as a save would hold it.
  void Store(const char* suffix, int value) { settings().SetInt(std::string(ID) + suffix, value); }

  // A count of 0 writes nothing, so the enclosure meets a missing key, as in a new game, rather
  // than a stored 0.
  void Build(int animals = 0, int food = 0, int gold = 0) {
    if (animals) Store(Enclos::NUMBER_OF_ANIMALS_PPREF, animals);
    if (food) Store(Enclos::CURRENT_FOOD_PPREF, food);
    if (gold) Store(Enclos::GOLD_PPREF, gold);

    Scene& s = LoadEmptyScene();
    s.BeginBuild();
    auto* game = s.Create("GameManager")->AddComponent<GameManager>();
    game->isReady = true;
    game->SetEnabled(false);  // ready at once, without bringing up a whole game
    inventory = s.Create("InventoryManager")->AddComponent<InventoryManager>();
    SetUpAudioManager(*s.Create("AudioManager")->AddComponent<AudioManager>());

    GameObject* panelRoot = s.Create("EnclosPanel");
    panel = panelRoot->AddComponent<UIEnclosManager>();
    // The manager sits on the root, which stays active, and shows or hides only this child.
    panel->panel = s.Create("Panel", panelRoot);
    panel->panel->SetActive(false);

    keeperManager = AddStandInKeeper(s, AWAY);
    keeper = keeperManager->gameObject();

    stray = s.Create("Visitor");
    stray->layer = Layer::Default;
    // The stray waits at (30, 0, 40), clear of both triggers and 10 m from the keeper.
    stray->transform.localPosition = AWAY + glm::vec3(-10.0f, 0.0f, 0.0f);
    stray->AddComponent<SphereCollider>()->radius = 0.4f;

    GameObject* pen = s.Create("Pen");
    pen->transform.localPosition = PEN_AT;
    auto* trigger = pen->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {6.0f, 2.0f, 6.0f};
    for (int i = 0; i < 2; ++i) {
      GameObject* spawn = s.Create("Spawn", pen);
      spawn->tag = "Spawn";
      spawn->transform.localPosition = {i ? 1.0f : -1.0f, 1.0f, 0.0f};
    }
    GameObject* sign = s.Create("OutOfFoodSign", pen);
    s.Create("ImageFood", sign)->AddComponent<Image>();
    foodMesh = s.Create("FoodMesh", pen);

    GameObject* table = s.Create("MoneyTable", pen);
    // This sets a world position although the table is a child of the pen, so its offset from the
    // pen comes out as (0, 0, 10).
    table->transform.SetPosition(TABLE_AT);
    auto* tableTrigger = table->AddComponent<BoxCollider>();
    tableTrigger->isTrigger = true;
    tableTrigger->size = {2.0f, 2.0f, 2.0f};
    moneyTable = table->AddComponent<MoneyTable>();
    GameObject* holder = s.Create("BillsHolder", table);
    // Ten is the most bills the table can show, however large the pile.
    money::BuildBillPile(s, holder, 10);
    moneyTable->BillsHolder = holder;
    moneyTable->flyingBillTemplate = money::MakeFlyingBill;

    enclos = pen->AddComponent<Enclos>();
    enclos->uiEnclosManager = panel;
    enclos->outOfFoodSignSprite = sign;
    enclos->foodMesh = foodMesh;
    // The animals are bare objects with no mesh; the component is what Wanderers counts them by.
    enclos->animalTemplate = [](Scene& in) {
      GameObject* animal = in.Create("PenAnimal");
      animal->AddComponent<AIAnimalEnclos>();
      return animal;
    };
    s.EndBuild();
    Step();
  }

  // Jumps straight to the spot, 1 m above the given point, then runs one frame so that entering or
  // leaving a trigger takes effect before the caller looks.
  void Walk(GameObject* who, glm::vec3 to) {
    who->transform.SetPosition(to + glm::vec3(0.0f, 1.0f, 0.0f));
    Step();
  }
  int Gold() const { return inventory->GetResourceAmmount(ResourceType::GOLD); }
  // A running total, so a test compares it with a reading taken earlier.
  int Taps() { return services().haptics().tapCount(); }
  // Only direct children of the pen with the animal component count; the spawn points, sign and
  // table are passed over.
  int Wanderers() const {
    int n = 0;
    for (Transform* child : enclos->transform().children())
      if (child->gameObject()->GetComponent<AIAnimalEnclos>()) ++n;
    return n;
  }
  // Missing bills are skipped, and a bill counts by its own active flag, whatever the state of its
  // parents.
  int ShownBills() const {
    int n = 0;
    for (const Ref<GameObject>& bill : moneyTable->bills) n += bill && bill->activeSelf() ? 1 : 0;
    return n;
  }
  int FlyingBills() const { return static_cast<int>(ActiveScene().FindObjectsOfType<MoneyInstance>().size()); }

  AudioSystem audio{true};
  InventoryManager* inventory = nullptr;
  UIEnclosManager* panel = nullptr;
  GameObject* keeper = nullptr;
  PlayerManager* keeperManager = nullptr;
  GameObject* stray = nullptr;
  GameObject* foodMesh = nullptr;
  MoneyTable* moneyTable = nullptr;
  Enclos* enclos = nullptr;
};

}  // namespace lumora::test
