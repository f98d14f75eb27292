#include "visitors/visitor.h"

namespace lumora {

void Visitor::Start() {}
void Visitor::OnTriggerEnter(Collider&) {}
glm::vec3 Visitor::DefineNextDestination() { return glm::vec3(0.0f); }
void Visitor::SetDestination(glm::vec3, bool) {}

}  // namespace lumora
