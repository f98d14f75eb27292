#include "visitors/visitor_skin_manager.h"

namespace lumora {

void VisitorSkinManager::SetupSkin() {}
void VisitorSkinManager::SetupSkin(VisitorGender) {}
void VisitorSkinManager::MockSkin(VisitorSkinManager&) {}
void VisitorSkinManager::ClearSkin() {}
const Material* VisitorSkinManager::MatchingHairMaterial() const { return nullptr; }

}  // namespace lumora
