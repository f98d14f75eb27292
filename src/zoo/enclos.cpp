/*
 * Runs one animal enclosure: its herd, its feeder, its gold pile and what the panel shows of them.
 * Awake loads the stored counts first, then derives consumption and income, spawns the visible
 * animals, starts the feeding routine and settles offline gains, each step using values set by the
 * ones before. In play, the routine drains the food, a filling session pauses and restarts it,
 * GenerateGold grows the pile and the claim methods move it to the inventory. The herd count
 * drives both food use and income, so RecomputeStats has to follow each change to it.
 */
#include "zoo/enclos.h"
#include "core/game_names.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "core/unique_id.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/outside/analytics.h"
#include "platform/outside/haptics.h"
#include "platform/outside/outside_services.h"
#include "platform/physics/physics.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "services/ga_events.h"
#include "tutorial/onboarding_manager.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"
#include "ui/upgrade_celebration.h"
#include "visitors/boat.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/food_filler.h"
#include "zoo/money_table.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {

// The id prefixes the stored keys, so two enclosures with the same name but different places keep
// separate state.
std::string Enclos::GetUniqueId() {
  // Once, from the resting position: later moves never change the keys.
  if (uniqueId_.empty()) uniqueId_ = BuildUniqueId(gameObject()->name, transform().position());
  return uniqueId_;
}

std::string Enclos::Key(const char* suffix) { return GetUniqueId() + suffix; }

// Caps the herd so that the count times the food per animal, or times the income of
// PILE_OF_VISITORS visits, still fits an int. If the larger of those were 20, the cap would be
// 2147483647 / 20 = 107374182. The 1 in the max avoids dividing by zero when both figures are 0.
StoredRange Enclos::NumberOfAnimalsRange() const {
  int perAnimal = std::max({1, baseIncomePerAnimal * PILE_OF_VISITORS, foodConsumptionPerAnimal});
  return {0, INT_MAX / perAnimal};
}

// The elephant needs no stored key. For the other species the presence of the key is what counts,
// whatever value it holds.
bool Enclos::IsUnlocked() const {
  return animalType == ResourceType::ELEPHANT || Settings().HasKey(NameOf(animalType));
}

void Enclos::Awake() {
  // Called for its side effect: the id is fixed here, before the first key is built from it.
  GetUniqueId();
  // 1. What the enclosure talks to.
  gameManager_ = FindObjectOfType<GameManager>();
  foodFiller = GetComponentInChildren<FoodFiller>(true);
  inventory_ = FindObjectOfType<InventoryManager>();
  moneyTable = GetComponentInChildren<MoneyTable>(true);

  // 2. Stored state.
  StoredSettings& s = Settings();
  numberOfAnimals = s.GetInt(Key(NUMBER_OF_ANIMALS_PPREF), 0, NumberOfAnimalsRange());
  addAnimalUpgradeCount = s.GetInt(Key(ADD_ANIMAL_UPGRADE_COUNT_PPREF), 0, ADD_ANIMAL_UPGRADE_COUNT_RANGE);
  increaseFoodUpgradeCount = s.GetInt(Key(INCREASE_FOOD_UPGRADE_COUNT_PPREF), 0, INCREASE_FOOD_UPGRADE_COUNT_RANGE);
  currentGold = s.GetInt(Key(GOLD_PPREF), 0, GOLD_RANGE);

  // 3. Waypoint and cash sign.
  FindWaypoint();
  if (cashSignSprite) cashSignSprite->SetActive(false);

  // 4.-5. Stats and the wandering animals.
  RecomputeStats();
  SpawnVisualAnimals();

  // 6. The out-of-food sign shows what the animals eat.
  if (outOfFoodSignSprite)
    if (Transform* child = outOfFoodSignSprite->transform.Find("ImageFood"))
      if (auto* image = child->gameObject()->GetComponent<Image>()) image->picture = foodSprite;

  // 7. The money table draws its bills.
  if (moneyTable) moneyTable->Init(this);

  // 8. The feeder, its routine and what was earned while away.
  maxFoodCapacity = s.GetInt(Key(MAX_FOOD_PPREF), FOOD_MINIMAL_CAPACITY, MAX_FOOD_RANGE);
  // The upper bound is the capacity read just above, so the capacity has to be loaded first.
  currentFoodCapacity = s.GetInt(Key(CURRENT_FOOD_PPREF), 0, StoredRange{0, maxFoodCapacity});
  ScaleFoodMesh();
  StartFeedingRoutine();
  // Comes last because it needs the food level, the consumption and the income. False means a
  // fresh start rather than a return to the running application.
  ManageOfflineGains(false);
}

void Enclos::Start() {
  // The feeder hands its mesh over when it wakes, which may be after the enclosure did.
  ScaleFoodMesh();
}

void Enclos::Update() {
  if (outOfFoodSignSprite) {
    bool empty = currentFoodCapacity <= 0;
    // Switched only when the state differs, not on every frame.
    if (outOfFoodSignSprite->activeSelf() != empty) outOfFoodSignSprite->SetActive(empty);
  }
}

void Enclos::FindWaypoint() {
  // The nearest pad above holds a direct child "Waypoint"; the enclosure's own children don't count.
  waypoint.Reset();
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (!t->gameObject()->GetComponent<Platform>()) continue;
    if (Transform* w = t->Find("Waypoint")) waypoint = w->gameObject();
    // The search ends at the nearest pad even when it has no waypoint, so one belonging to a pad
    // farther up is not taken by mistake.
    return;
  }
}

// Also pushes both figures to the panel, so callers need not do it themselves.
void Enclos::RecomputeStats() {
  totalFoodConsumption = numberOfAnimals * foodConsumptionPerAnimal;
  currentIncomePerVisitor = numberOfAnimals * baseIncomePerAnimal;
  if (uiEnclosManager) {
    uiEnclosManager->SetFoodConsumption(totalFoodConsumption);
    uiEnclosManager->SetIncomePerPerson(currentIncomePerVisitor);
  }
}

void Enclos::SpawnVisualAnimals() {
  animalsSpawns.clear();
  for (Transform* child : transform().children())
    if (child->gameObject()->tag == "Spawn") animalsSpawns.emplace_back(child->gameObject());
  currentVisualAnimals = 0;
  // The loop ends only because AnimalSpawn raises currentVisualAnimals before its first wait. With
  // 5 animals and a visual capacity of 3, three routines start.
  while (currentVisualAnimals < numberOfAnimals && currentVisualAnimals < maxVisualAnimalCapacity)
    StartRoutine(AnimalSpawn());
}

Routine Enclos::AnimalSpawn() {
  // Counted before waiting, so the place is already taken when another animal is added while this
  // one is still pending.
  ++currentVisualAnimals;
  co_await WaitUntil([this] { return !gameManager_ || gameManager_->isReady; });
  std::vector<GameObject*> spawns;
  // The list is rebuilt after the wait, since a spawn point may have gone in the meantime.
  for (const Ref<GameObject>& s : animalsSpawns)
    if (s) spawns.push_back(s.Get());
  if (spawns.empty() || !animalTemplate) co_return;
  GameObject* at = spawns[static_cast<size_t>(Random::Range(0, static_cast<int>(spawns.size())))];
  Instantiate(animalTemplate, at->transform.position(), at->transform.rotation(), gameObject());
}

void Enclos::StartFeedingRoutine() {
  // A routine still running is stopped first; two at once would drain the food twice as fast.
  StopFeedingRoutine();
  feedingRoutine_ = StartRoutine(FeedingRoutine());
}

void Enclos::StopFeedingRoutine() {
  if (feedingRoutine_) StopRoutine(feedingRoutine_);
  feedingRoutine_ = {};
}

// Each tick takes the whole herd's consumption and stops at zero: 5 food with a consumption of 8
// leaves 0, not -3. The tick after that finds the feeder empty and ends the routine, which runs
// again once StartFeedingRoutine is called. The level is not stored here; StoreFood and
// PersistStats do that.
Routine Enclos::FeedingRoutine() {
  for (;;) {
    co_await WaitForSeconds(DELAY_BETWEEN_FOOD_DECREASE);
    if (currentFoodCapacity <= 0) {
      ScaleFoodMesh();
      // Drops its own handle before finishing, so StopFeedingRoutine does not try to stop a
      // routine that has ended.
      feedingRoutine_ = {};
      co_return;
    }
    currentFoodCapacity = std::max(0, currentFoodCapacity - totalFoodConsumption);
    ScaleFoodMesh();
    UpdatePanelFoodText();
  }
}

void Enclos::ScaleFoodMesh() {
  if (!foodMesh) return;
  float ratio =
      maxFoodCapacity > 0 ? static_cast<float>(currentFoodCapacity) / static_cast<float>(maxFoodCapacity) : 0.0f;
  // Only the height follows the fill ratio, and it never goes below MIN_FOOD_MESH_SCALE, so an
  // empty feeder still has a mesh of some height.
  foodMesh->transform.localScale = glm::vec3(1.0f, std::max(MIN_FOOD_MESH_SCALE, ratio), 1.0f);
}

float Enclos::GetFoodCapacityPercentage() const {
  if (maxFoodCapacity <= 0) return 0.0f;
  return static_cast<float>(currentFoodCapacity) / static_cast<float>(maxFoodCapacity);
}

// At least 1, even with no animals, so the result can be used as a divisor.
int Enclos::GetCurrentFoodConsumption() const { return std::max(1, totalFoodConsumption); }

// Counts whole feeding ticks, rounded down: 100 food at 30 a tick gives 3, though a fourth tick
// would still find 10 left. Refreshing the stats first also updates the panel.
int Enclos::GetRemainingFoodTime() {
  RecomputeStats();
  return currentFoodCapacity / std::max(1, totalFoodConsumption);
}

int Enclos::GetIncreaseMaxFoodPrice() const { return MAX_FOOD_LADDER.Price(increaseFoodUpgradeCount); }

// ---- the keeper and the panel ------------------------------------------------------------

void Enclos::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->layer != Layer::Player) return;
  PlayerManager* keeper = other.GetComponentInParent<PlayerManager>();
  // The collider may not sit under the player's own object, so the scene is searched as a
  // fallback.
  if (!keeper) keeper = FindObjectOfType<PlayerManager>();
  if (keeper) keeper->LockMovement();
  OpenPanel();
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    onboarding->CompleteReachEnclosure();
    onboarding->ActivateAddElephant();
    onboarding->ActivateClickFillFood();
    onboarding->ActivateClosePanelEnclosure();
  }
}

// Doubles as a refresh: the upgrade and filling methods call it again to redraw the panel with the
// new figures. The buttons are bound anew each time, so they act on the enclosure that opened the
// panel last.
void Enclos::OpenPanel() {
  if (!uiEnclosManager) return;
  UIEnclosManager& panel = *uiEnclosManager;
  panel.InitRender(this, numberOfAnimals, totalFoodConsumption, currentIncomePerVisitor, maxFoodCapacity,
                   currentFoodCapacity, currentGold, GetIncreaseMaxFoodPrice(), increaseFoodUpgradeCount, foodSprite);
  // The callbacks hold a Ref and test it, so a click after the enclosure is gone does nothing.
  Ref<Enclos> self = this;
  panel.InitButtons(
      [self] {
        if (self) self->AddAnimal(false);
      },
      [self] {
        if (self) self->IncreaseMaxFood();
      },
      [self] {
        if (self) self->StartFillingFood();
      },
      [self] {
        if (self) self->ClaimGold();
      });
  panel.InitFeedingSystem(foodFiller.Get());
  panel.ShowPanelEnclos();
}

// Guards updates that come while the panel may be showing another species, such as feeding ticks
// and visitor income; without it they would overwrite that species' figures.
bool Enclos::PanelShowsThisSpecies() const {
  return uiEnclosManager && uiEnclosManager->currentEnclosureAnimalType == animalType;
}

void Enclos::UpdatePanelFoodText() {
  if (PanelShowsThisSpecies()) uiEnclosManager->SetCurrentFoodText(currentFoodCapacity, maxFoodCapacity, animalType);
}

void Enclos::UpdateBills() {
  if (moneyTable) moneyTable->UpdateBills();
}

void Enclos::Feedback() {
  if (AudioManager::instance) AudioManager::instance->Play("Upgrade");
  HapticsService().LightTap();
}

// ---- animals and the feeder --------------------------------------------------------------

void Enclos::AddAnimal(bool force) {
  // 1. Room for one more; the carried animal goes in, unless it is a gift. The animal leaves
  //    the inventory and joins the pen in one save.
  if (numberOfAnimals >= NumberOfAnimalsRange().max) return;
  // A gift skips both this check and the inventory, so it works without an inventory at all.
  if (!force && (!inventory_ || !inventory_->CanAfford(1, animalType))) return;
  StoredSettings& s = Settings();
  {
    // The scope lasts to the closing brace, so the animal taken, the new herd size and the upgrade
    // count are saved together.
    auto move = s.BeginMove();
    if (!force) inventory_->ConsumeResource(1, animalType);

    // 2. One more, and a milestone every ten.
    int before = numberOfAnimals;
    ++numberOfAnimals;
    // Takes the count from before the increment, while the event reports the one after it.
    if (GAEvents::CrossesAnimalStep(before))
      AnalyticsService().NewDesignEvent(GAEvents::NUMBER_OF_ANIMALS(numberOfAnimals, animalType));

    // 3. Stored at once.
    s.SetInt(Key(NUMBER_OF_ANIMALS_PPREF), numberOfAnimals);
    if (uiEnclosManager) uiEnclosManager->SetNumberOfAnimals(numberOfAnimals);
    RecomputeStats();
    // Stops at the top of the range, so the stored count stays within the bounds Awake reads it
    // with.
    if (addAnimalUpgradeCount < ADD_ANIMAL_UPGRADE_COUNT_RANGE.max) ++addAnimalUpgradeCount;
    s.SetInt(Key(ADD_ANIMAL_UPGRADE_COUNT_PPREF), addAnimalUpgradeCount);
  }

  // 4. At most three wander in the pen.
  if (currentVisualAnimals < maxVisualAnimalCapacity) StartRoutine(AnimalSpawn());

  // 5.
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    onboarding->CompleteAddElephant();
    onboarding->ActivateClickFillFood();
  }
  Feedback();
  if (uiEnclosManager)
    CelebrateUpgrade(uiEnclosManager->numberOfAnimalsText.Get(), uiEnclosManager->addAnimalButton.Get(), 0);
  OpenPanel();
}

void Enclos::ForceAddAnimal() {
  if (numberOfAnimals >= NumberOfAnimalsRange().max) return;
  ++numberOfAnimals;
  RecomputeStats();
  if (currentVisualAnimals < maxVisualAnimalCapacity) StartRoutine(AnimalSpawn());
}

void Enclos::IncreaseMaxFood() {
  // 1.-3. Sold out or too dear: nothing. Else paid, and the bigger feeder (the food in it
  //       stays) stored with its level.
  const int price = GetIncreaseMaxFoodPrice();
  // The capacity grows inside the callback, so a refused purchase leaves it untouched.
  bool bought =
      MAX_FOOD_LADDER.Buy(inventory_.Get(), increaseFoodUpgradeCount, Key(INCREASE_FOOD_UPGRADE_COUNT_PPREF), [this] {
        maxFoodCapacity = std::min(maxFoodCapacity + MAX_FOOD_INCREASE_PER_UPGRADE, FOOD_MAXIMAL_CAPACITY);
        Settings().SetInt(Key(MAX_FOOD_PPREF), maxFoodCapacity);
      });
  if (!bought) return;
  if (uiEnclosManager) {
    uiEnclosManager->SetMaxFoodCapacity(maxFoodCapacity);
    uiEnclosManager->SetCurrentFoodText(currentFoodCapacity, maxFoodCapacity, animalType);
    uiEnclosManager->SetMaxFoodLevel(increaseFoodUpgradeCount);
    // Read again because the level has changed; the celebration below uses the price actually
    // paid.
    uiEnclosManager->SetIncreaseFoodUpgradePrice(GetIncreaseMaxFoodPrice());
  }

  // 4.
  ScaleFoodMesh();
  if (uiEnclosManager)
    CelebrateUpgrade(uiEnclosManager->maxFoodCapacityText.Get(), uiEnclosManager->increaseMaxFoodButton.Get(), price);
  OpenPanel();
}

// Starts a filling session: the routine is stopped so the animals do not eat while food is poured,
// AddFood raises the level step by step, and EndFillingFood stores it and restarts the routine. A
// full feeder returns before the routine is touched.
void Enclos::StartFillingFood() {
  if (IsFullOfFood()) return;
  StopFeedingRoutine();
  if (foodFiller) foodFiller->StartFilling();
  if (uiEnclosManager) uiEnclosManager->HidePanelEnclos();
  if (OnboardingManager::instance) OnboardingManager::instance->CompleteClickFillFood();
}

void Enclos::AddFood() {
  // Multiplied before dividing, so the integer division loses less: at 10 percent, a capacity of
  // 250 gives steps of 25. The last step is cut off at the capacity.
  int step = maxFoodCapacity * FOOD_PERCENTAGE_TO_ADD_WHEN_FILLING / 100;
  currentFoodCapacity = std::min(maxFoodCapacity, currentFoodCapacity + step);
  UpdatePanelFoodText();
  ScaleFoodMesh();
}

void Enclos::EndFillingFood() {
  StartFeedingRoutine();
  StoreFood();
  if (uiEnclosManager) uiEnclosManager->ShowPanelEnclos();
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    onboarding->CompleteFillFood();
    onboarding->ActivateClosePanelEnclosure();
  }
  OpenPanel();
}

// Restarting the routine gives the full feeder a whole delay before the first tick takes from it.
void Enclos::ForceFullFood() {
  StopFeedingRoutine();
  currentFoodCapacity = maxFoodCapacity;
  StoreFood();
  if (foodMesh) foodMesh->transform.localScale = glm::vec3(1.0f);
  StartFeedingRoutine();
}

// ---- the gold pile -----------------------------------------------------------------------

void Enclos::StoreFood() {
  auto move = Settings().BeginMove();
  Settings().SetInt(Key(CURRENT_FOOD_PPREF), currentFoodCapacity);
}

// Writes the pile to memory, storage and panel. Its callers open the save scope, and the bills are
// left to them as well.
void Enclos::SetPile(int gold) {
  currentGold = std::max(0, gold);
  Settings().SetInt(Key(GOLD_PPREF), currentGold);
  if (PanelShowsThisSpecies()) uiEnclosManager->SetCurrentGold(currentGold, animalType);
}

void Enclos::GenerateGold() {
  if (!PaysVisitors()) return;
  // Added in 64 bits, then capped: a pile of 2147483600 plus 100 would overflow an int, and stays
  // at 2147483647 instead.
  int64_t pile = static_cast<int64_t>(currentGold) + currentIncomePerVisitor;
  {
    auto move = Settings().BeginMove();
    SetPile(static_cast<int>(std::min<int64_t>(pile, INT_MAX)));
  }
  UpdateBills();
  if (OnboardingManager::instance) OnboardingManager::instance->ActivateReachEnclosureMoneyTable();
}

void Enclos::ClaimGold() {
  if (currentGold <= 0) return;
  if (UIManager* ui = FindObjectOfType<UIManager>()) {
    glm::vec2 from = uiEnclosManager ? uiEnclosManager->GetGoldImagePosition() : glm::vec2(0.0f);
    // The flying gold needs the full amount, so it is launched before the claim empties the pile.
    ui->InstantiateGolds(from, currentGold);
  }
  ClaimGoldAmmount(currentGold);
  UpdateBills();
  if (OnboardingManager::instance) OnboardingManager::instance->CompleteClaimGold();
  if (AudioManager::instance) AudioManager::instance->Play("CollectCash");
  HapticsService().LightTap();
}

void Enclos::ClaimGoldNoFX() {
  if (currentGold <= 0) return;
  ClaimGoldAmmount(currentGold);
  UpdateBills();
}

// The gold leaves the pile and reaches the inventory in one save; the money table, which
// claims this way bill by bill, shows its own bills.
void Enclos::ClaimGoldAmmount(int ammount) {
  // A claim never exceeds the pile: asking for 50 when 30 are left takes 30.
  ammount = std::clamp(ammount, 0, std::max(0, currentGold));
  // With no inventory to receive it, the gold stays in the pile.
  if (!inventory_ || ammount <= 0) return;
  auto move = Settings().BeginMove();
  inventory_->GainResource(ammount, ResourceType::GOLD);
  SetPile(currentGold - ammount);
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    onboarding->CompleteReachEnclosureMoneyTable();
    onboarding->CompleteClaimGold();
    onboarding->ActivateReachPlatformToBuy();
  }
}

void Enclos::EmptyGolds() {
  {
    auto move = Settings().BeginMove();
    SetPile(0);
  }
  UpdateBills();
}

// Settles the time away: the animals eat, visitors pay, and the result is stored. Both depend on
// the same bounded time, so income stops when the food would have run out, and an enclosure
// without animals earns nothing.
void Enclos::ManageOfflineGains(bool resumeApplication) {
  // Single precision throughout, as the income model was tuned with.
  // 1.-2. Away time, bounded by how long the food lasts.
  float t = GameManager::GetOfflineElapsedTime();
  float lasts = 0;
  // Consumption counts per 60 seconds here: 100 food at 30 lasts 200 seconds. With no consumption
  // the limit stays 0.
  if (totalFoodConsumption >= 1)
    lasts = std::ceil(static_cast<float>(currentFoodCapacity) / static_cast<float>(totalFoodConsumption) * 60.0f);
  t = std::min(t, lasts);

  // 3. What the animals ate meanwhile.
  int eaten = static_cast<int>(t * static_cast<float>(totalFoodConsumption) / 60.0f);
  currentFoodCapacity = std::max(0, currentFoodCapacity - eaten);
  ScaleFoodMesh();

  // 4.-6. Modelled visits at this enclosure, and the gain.
  Boat* boat = FindObjectOfType<Boat>(true);
  int unlocked = WorldManager::GetNumberOfUnlockedEnclosure();
  float visitsPerSecond = 0;
  if (boat && unlocked > 0) {
    // The boat's visitors per second, shared equally among the unlocked enclosures and scaled by
    // speed in percent. If 12 visitors came every 60 seconds to 4 enclosures at speed 150, each
    // would get 0.2 / 4 * 1.5 = 0.075 visits a second. Without a boat the rate stays 0, but the
    // food is still eaten.
    visitsPerSecond = static_cast<float>(boat->GetMaxVisitorNumber()) /
                      static_cast<float>(Boat::AVERAGE_DELAY_BETWEEN_VISITS) / static_cast<float>(unlocked) *
                      (static_cast<float>(boat->GetVisitorSpeed()) / 100.0f);
  }
  bool inFocusSinceZooLeft = GameManager::wasPlayerConnected && !GameManager::focusLostSinceZooLeft;
  // The full rate applies only when the player stayed connected, focus was never lost and this is
  // not a resume.
  float factor = inFocusSinceZooLeft && !resumeApplication ? 1.0f : OFFLINE_GAIN_FACTOR;
  // Rounded up, so any positive gain is worth at least 1 gold. At 0.075 visits a second, 200
  // seconds and 10 gold a visit, the full rate gives 150.
  double gain = std::ceil(t * visitsPerSecond * factor * static_cast<float>(currentIncomePerVisitor));
  // Clamped while still a double, because converting a value beyond the int range is undefined.
  int g = static_cast<int>(std::clamp(gain, 0.0, static_cast<double>(INT_MAX)));

  // 7. Onto the stored pile.
  int64_t pile = static_cast<int64_t>(Settings().GetInt(Key(GOLD_PPREF), 0, GOLD_RANGE)) + g;
  currentGold = static_cast<int>(std::min<int64_t>(pile, INT_MAX));
  UpdateBills();
  // Food eaten and gold earned are stored together, so the same absence cannot cost food without
  // paying for it.
  PersistStats();
  offlineEarnings = g;
  // Set after the amount, so the flag is not up before offlineEarnings holds its value.
  offlineEarningsDone = true;
}

void Enclos::PersistStats() {
  auto move = Settings().BeginMove();
  Settings().SetInt(Key(CURRENT_FOOD_PPREF), currentFoodCapacity);
  Settings().SetInt(Key(GOLD_PPREF), currentGold);
}

}  // namespace lumora
