/*
 * Turns an enclosure's gold into bills that are collected step by step, and also drives bills in
 * flight, payment bills, touch pick-ups and the building of bill models. MoneyTable gets its owner
 * through Init and reads pile and income from Enclos, which holds the gold. While the player is
 * inside the trigger, Update claims the step last worked out by UpdateBills and hides the top
 * bill. MoneyInstance carries a bill to its destination and destroys it there.
 */
#include "zoo/money_table.h"
#include "core/game_names.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "core/inventory_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/shared_state.h"
#include "platform/engine/time.h"
#include "platform/outside/haptics.h"
#include "platform/outside/outside_services.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "player/player_manager.h"
#include "ui/audio_manager.h"
#include "zoo/enclos.h"

namespace lumora {

namespace {

float Now() { return static_cast<float>(Time::time()); }

// The keeper's own object, whichever of its colliders touched.
GameObject* KeeperObject(Collider& other) {
  if (auto* keeper = other.GetComponentInParent<PlayerManager>()) return keeper->gameObject();
  return other.gameObject();
}

}  // namespace

// ---- MoneyTable -----------------------------------------------------------------------------

void MoneyTable::Init(Enclos* owner) {
  enclosure = owner;
  UpdateBills();
}

void MoneyTable::UpdateBills() {
  // 1. The bills are the holder's children, taken once.
  if (bills.empty() && BillsHolder)
    for (Transform* child : BillsHolder->transform.children()) bills.emplace_back(child->gameObject());
  if (!enclosure) return;

  // 2. A full pile empties in about as many steps as there are bills, never below one payment a step.
  int pile = enclosure->GetCurrentGold();
  // Integer division: 1000 gold over 30 bills gives steps of 33. A pile of 50 would give 1, so
  // with an income of 10 per visitor the step is raised to 10. Without bills the whole pile is one
  // step.
  int perBill = bills.empty() ? pile : pile / static_cast<int>(bills.size());
  goldAmmountToClaim = std::max(perBill, enclosure->GetCurrentIncomePerVisitor());

  // 3.
  ShowBills();
}

int MoneyTable::VisibleBillCount() const {
  if (!enclosure) return 0;
  int pile = enclosure->GetCurrentGold();
  int income = enclosure->GetCurrentIncomePerVisitor();
  if (pile <= 0 || income <= 0) return 0;
  // Rounds up, so a remainder still shows as a bill: 25 gold at 10 per visitor gives 3. Testing
  // the remainder avoids adding income - 1 to a pile that may be close to INT_MAX.
  return pile / income + (pile % income != 0 ? 1 : 0);
}

void MoneyTable::ShowBills() {
  int visible = VisibleBillCount();
  for (size_t i = 0; i < bills.size(); ++i)
    if (bills[i]) bills[i]->SetActive(static_cast<int>(i) < visible);
}

GameObject* MoneyTable::TopBill() const {
  if (bills.empty()) return nullptr;
  // Stopping at 1 keeps the unsigned index from wrapping below zero. Bill 0 is the answer even
  // when hidden, so bills can keep flying while gold outlasts the visible pile.
  for (size_t i = bills.size() - 1; i >= 1; --i)
    if (bills[i] && bills[i]->activeSelf()) return bills[i].Get();
  return bills[0].Get();
}

void MoneyTable::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->layer != Layer::Player) return;
  if (!player) player = KeeperObject(other);
  UpdateBills();
  playerCollecting = true;
}

void MoneyTable::OnTriggerExit(Collider& other) {
  if (other.gameObject()->layer != Layer::Player) return;
  playerCollecting = false;
}

void MoneyTable::Update() {
  if (!playerCollecting || !enclosure) return;

  // 1. Nothing left: the emptied pile shows as no bills.
  if (enclosure->GetCurrentGold() <= 0) {
    ShowBills();
    return;
  }
  float now = Now();

  // 2. One bill flies to the keeper per step.
  if (lastCollect < 0.0f || now - lastCollect > COLLECT_DELAY) {
    enclosure->ClaimGoldAmmount(goldAmmountToClaim);
    lastCollect = now;
    if (GameObject* top = TopBill()) {
      if (flyingBillTemplate) {
        GameObject* flying = Instantiate(flyingBillTemplate, top->transform.position(), top->transform.rotation());
        flying->transform.localScale = top->transform.localScale;
        // The target is fixed at launch; a bill does not follow a keeper who walks on.
        if (auto* bill = flying->GetComponent<MoneyInstance>())
          bill->destination = player ? player->transform.position() : top->transform.position();
      }
      top->SetActive(false);
    }
  }

  // 3.-4. Tap and sound at their own pace, whether or not a bill went this frame.
  if (lastHaptic < 0.0f || now - lastHaptic > HAPTIC_DELAY) {
    HapticsService().LightTap();
    lastHaptic = now;
  }
  if (lastSound < 0.0f || now - lastSound > SOUND_DELAY) {
    if (AudioManager::instance) AudioManager::instance->Play("CollectCash");
    lastSound = now;
  }
}

// ---- MoneyInstance --------------------------------------------------------------------------

void MoneyInstance::Update() {
  glm::vec3 d = destination - transform().position();
  float distance = glm::length(d);
  if (distance > 0.0f) {
    // Speed is three times the distance: 6 units a second at 2 units away, 1.2 at 0.4. The min
    // keeps a long frame from overshooting the destination.
    float step = std::max(distance, MIN_DISTANCE_FACTOR) * SPEED * Time::deltaTime();
    transform().SetPosition(transform().position() + d / distance * std::min(step, distance));
  }
  if (glm::length(destination - transform().position()) < ARRIVAL_DISTANCE) Destroy(gameObject());
}

// ---- PlayerMoneyInstantiator ----------------------------------------------------------------

Ref<PlayerMoneyInstantiator> PlayerMoneyInstantiator::instance;
[[maybe_unused]] const bool playerMoneyInstantiatorResets =
    SharedState::Register(&PlayerMoneyInstantiator::ResetStatics);

void PlayerMoneyInstantiator::Awake() {
  if (instance && instance.Get() != this) Destroy(instance.Get());
  instance = this;
}

void PlayerMoneyInstantiator::InstantiateMoney(glm::vec3 destination) {
  float now = Now();
  // Calls inside the 0.15 s gap are dropped whole, with neither bill nor tap, so a caller may ask
  // every frame.
  if (lastMoneyInstatiation >= 0.0f && now - lastMoneyInstatiation <= delayBetweenMoneyInstatiations) return;
  lastMoneyInstatiation = now;
  if (moneyTemplate) {
    GameObject* money = Instantiate(moneyTemplate, transform().position());
    if (auto* bill = money->GetComponent<MoneyInstance>()) bill->destination = destination;
  }
  HapticsService().LightTap();
}

// ---- Collectible ----------------------------------------------------------------------------

Ref<InventoryManager> Collectible::inventoryManager;
[[maybe_unused]] const bool collectibleResets = SharedState::Register(&Collectible::ResetStatics);

void Collectible::Awake() {
  if (!inventoryManager) inventoryManager = FindObjectOfType<InventoryManager>();
}

void Collectible::OnTriggerEnter(Collider& other) {
  // A second player collider could enter before the destroy takes effect; the pending check keeps
  // the resource from being granted twice.
  if (other.gameObject()->layer != Layer::Player || gameObject()->destroyPending()) return;
  if (!inventoryManager) inventoryManager = FindObjectOfType<InventoryManager>();
  if (inventoryManager) inventoryManager->GainResource(ammount, resourceType);
  Destroy(gameObject());
}

// ---- looks ----------------------------------------------------------------------------------

namespace money {

namespace {
constexpr glm::vec3 BILL_SIZE{0.5f, 0.035f, 0.26f};
constexpr glm::vec4 BILL_GREEN{0.38f, 0.72f, 0.36f, 1.0f};
constexpr glm::vec4 BILL_BAND{0.78f, 0.92f, 0.70f, 1.0f};

MeshHandle BillMesh() {
  // The mesh is built on first use and found by name afterwards, so bills share one copy.
  if (MeshHandle found = MeshLibrary::Find("Bill")) return found;
  Mesh mesh = shapes::Box(BILL_SIZE, BILL_GREEN);
  // The band is centred on the bill's top face, at 0.0175, so half its 0.004 thickness stands
  // above it and the two surfaces do not coincide.
  glm::mat4 band = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, BILL_SIZE.y * 0.5f, 0.0f));
  mesh.Append(shapes::Box({BILL_SIZE.x * 0.3f, 0.004f, BILL_SIZE.z * 0.8f}, BILL_BAND), band);
  mesh.name = "Bill";
  mesh.RecomputeBounds();
  return MeshLibrary::Add(std::move(mesh));
}
}  // namespace

GameObject* MakeBill(Scene& scene, GameObject* parent) {
  GameObject* bill = scene.Create("Bill", parent);
  auto* renderer = bill->AddComponent<MeshRenderer>(BillMesh(), Material{"Bill", glm::vec4(1.0f), {}});
  renderer->castShadow = false;
  return bill;
}

GameObject* MakeFlyingBill(Scene& scene) {
  GameObject* bill = MakeBill(scene);
  bill->name = "FlyingBill";
  bill->AddComponent<MoneyInstance>();
  return bill;
}

void BuildBillPile(Scene& scene, GameObject* holder, int count) {
  // Two stacks side by side, each bill a little turned, so the pile reads as loose notes.
  for (int i = 0; i < count; ++i) {
    // Bills must be made bottom first, because MoneyTable takes the holder's child order as the
    // height order and hides them from the end.
    GameObject* bill = MakeBill(scene, holder);
    // Two bills share a level: bill 5 is on level 2, at side 0.16 and height 0.0875.
    int level = i / 2;
    float side = (i % 2 == 0) ? -0.16f : 0.16f;
    bill->transform.localPosition = {side, BILL_SIZE.y * (static_cast<float>(level) + 0.5f), 0.0f};
    // The remainder spreads the turns over -10 to 10 degrees without random numbers, so a pile
    // looks the same each time: bills 0 to 3 turn by -10, 6, 1 and -4.
    float turn = glm::radians(static_cast<float>((i * 37) % 21 - 10));
    bill->transform.localRotation = glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f));
  }
}

}  // namespace money

}  // namespace lumora
