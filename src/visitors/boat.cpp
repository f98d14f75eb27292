#include "visitors/boat.h"

#include "core/unique_id.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/store/stored_settings.h"

namespace lumora {

std::string Boat::GetUniqueId() {
  if (uniqueId_.empty()) uniqueId_ = BuildUniqueId(gameObject()->name, transform().position());
  return uniqueId_;
}

int Boat::GetMaxVisitorNumber() { return Settings().GetInt(GetUniqueId() + MAX_VISITOR_PPREF, 0); }

int Boat::GetVisitorSpeed() {
  return Settings().GetInt(GetUniqueId() + VISITOR_SPEED_PPREF, MIN_VISITOR_SPEED_FACTOR);
}

}  // namespace lumora
