#include "visitors/boat.h"

#include "core/unique_id.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/store/stored_settings.h"

namespace lumora {

const std::array<int, 27> Boat::MAX_VISITOR_NUMBER_PRICES = {
    0,         600,       3000,      10000,     15000,     25000,     40000,     80000,      150000,
    300000,    500000,    900000,    1250000,   1700000,   3500000,   7000000,   15000000,   27000000,
    50000000,  100000000, 150000000, 200000000, 350000000, 500000000, 650000000, 800000000,  1000000000};
const std::array<int, 10> Boat::VISITOR_SPEED_PRICES = {100, 1000, 6000, 25000, 60000, 150000, 1000000, 6000000, 15000000, 320000000};

void Boat::Awake() { GetUniqueId(); }
void Boat::Start() {}
void Boat::OnTriggerEnter(Collider&) {}
void Boat::OnTriggerExit(Collider&) {}

std::string Boat::GetUniqueId() {
  if (uniqueId_.empty()) uniqueId_ = BuildUniqueId(gameObject()->name, transform().position());
  return uniqueId_;
}

int Boat::GetMaxVisitorNumber() { return Settings().GetInt(GetUniqueId() + MAX_VISITOR_PPREF, 0); }

int Boat::GetVisitorSpeed() {
  return Settings().GetInt(GetUniqueId() + VISITOR_SPEED_PPREF, MIN_VISITOR_SPEED_FACTOR);
}

glm::vec3 Boat::GetRandomVisitorWaypoint() { return transform().position(); }
void Boat::RemoveVisitor() {}
int Boat::MaxVisitorNumberUpgradePrice() const { return 0; }
int Boat::VisitorSpeedUpgradePrice() const { return 0; }
void Boat::UpgradeMaxVisitorNumber() {}
void Boat::UpgradeVisitorSpeed() {}

}  // namespace lumora
