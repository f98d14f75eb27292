/*
 * Keeps a static list of enclosure ids in the order they first arrive; registering an id again
 * changes nothing, and ResetStatics empties the list.
 */
#include "services/enclosure_time_tools.h"

#include <algorithm>

#include "platform/engine/shared_state.h"
#include "zoo/enclos.h"

namespace lumora {

std::vector<std::string> EnclosureTimeTools::registeredIds;
[[maybe_unused]] const bool enclosureTimeToolsResets = SharedState::Register(&EnclosureTimeTools::ResetStatics);

void EnclosureTimeTools::RegisterEnclosure(Enclos& enclos) {
  std::string id = enclos.GetUniqueId();
  if (std::find(registeredIds.begin(), registeredIds.end(), id) == registeredIds.end()) registeredIds.push_back(id);
}

}  // namespace lumora
