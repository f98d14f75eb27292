/*
 * Links objects into a tree and works out world poses and active state when they are read, not
 * when they change. A pose write touches only local fields; a later read climbs the parent chain,
 * compares what each kept pose was made from and remakes stale ones on the way down. New parents,
 * activity switches and added components are reported to the scene, which then reconciles the
 * object at once unless it is still building.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace lumora {
namespace {
uint64_t lastWorldNumber = 0;

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// ---- Transform -------------------------------------------------------------------------

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->owner_->name == name) return c;
  return nullptr;
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse an object as its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  assert((!parent || !parent->IsChildOf(this)) && "SetParent: an object cannot be parented under itself");
  assert((!parent || parent->owner_->scene() == owner_->scene()) &&
         "SetParent: parent and child must be in the same scene; move the root first");
  // Read before the links change, since all three go through parent_.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();

  Scene* scene = owner_->scene();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    scene->RemoveRoot(owner_);
  }
  parent_ = parent;
  // Must come before Reconcile below, or the active state kept under the old parent would still be
  // read.
  owner_->ForgetActiveInHierarchy();
  scene->TreeChanged();
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    scene->AddRoot(owner_);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Scale is divided axis by axis, undoing lossyScale: a world scale of 2 under a parent scale
    // of 4 gives a local 0.5.
    localScale = worldScale / parentScale;
  }
  if (!scene->building()) scene->Reconcile(owner_);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const auto& roots = owner_->scene()->GetRootGameObjects();
  auto it = std::find(roots.begin(), roots.end(), owner_);
  return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // roots keep creation order
  auto& list = parent_->children_;
  std::erase(list, this);
  // Clamped after the removal, so the size is the last valid place. In A B C, moving A to 3 leaves
  // B C, clamps to 2 and gives B C A; SetAsLastSibling counts on this.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  owner_->scene()->TreeChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

const Transform& Transform::Refresh() const {
  checkedInPass_ = steadyPass_;
  // The parent is brought up to date first, so its number can be trusted below. If it moves and
  // goes from 7 to 12, a child made from 7 no longer matches and takes 13, which makes its own
  // children stale in turn.
  const Transform* parentWorld = parent_ ? &parent_->Refreshed() : nullptr;
  uint64_t parentNumber = parent_ ? parent_->worldNumber_ : 0;
  // The test for 0 forces the first working out, as an untouched root would otherwise match the
  // default fields.
  if (worldNumber_ != 0 && worldFromParent_ == parent_ && worldFromParentNumber_ == parentNumber &&
      SameBits(worldFromPosition_, localPosition) && SameBits(worldFromRotation_, localRotation) &&
      SameBits(worldFromScale_, localScale))
    return *this;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  world_ = parentWorld ? parentWorld->world_ * local : local;
  worldRotation_ = parentWorld ? parentWorld->worldRotation_ * localRotation : localRotation;
  worldScale_ = parentWorld ? parentWorld->worldScale_ * localScale : localScale;
  worldFromPosition_ = localPosition;
  worldFromRotation_ = localRotation;
  worldFromScale_ = localScale;
  worldFromParent_ = parent_;
  worldFromParentNumber_ = parentNumber;
  worldNumber_ = ++lastWorldNumber;
  return *this;
}

glm::vec3 Transform::position() const {
  // Needs only the parent's matrix, so this transform's own is not remade after each local move.
  return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
  localPosition = parent_ ? glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->Refreshed().worldRotation_ * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat world) {
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

void Transform::LookAt(glm::vec3 worldPoint) {
  glm::vec3 toward = worldPoint - position();
  // Closer than about a millionth of a unit there is no direction to normalize.
  if (glm::dot(toward, toward) < 1e-12f) return;
  glm::vec3 forward = glm::normalize(toward);
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  // Within about 0.8 degrees of vertical, world up is too near parallel to forward to fix the
  // roll.
  if (std::abs(glm::dot(forward, up)) > 0.9999f) up = {0.0f, 0.0f, 1.0f};
  SetRotation(glm::quatLookAtLH(forward, up));
}

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->Refreshed().worldScale_ * localScale : localScale; }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

// ---- GameObject ------------------------------------------------------------------------

GameObject::GameObject(Scene* scene, std::string objectName) : name(std::move(objectName)), scene_(scene) {}

GameObject::~GameObject() = default;

bool GameObject::LearnActiveInHierarchy() const {
  const Transform* parent = transform.parent();
  // An object that is itself off does not ask its parent; its kept Inactive stays right whatever
  // changes above it.
  bool active = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
  activeInHierarchy_ = active ? Known::Active : Known::Inactive;
  return active;
}

void GameObject::ForgetActiveInHierarchy() {
  if (activeInHierarchy_ == Known::No) return;
  activeInHierarchy_ = Known::No;
  for (Transform* child : transform.children()) child->gameObject()->ForgetActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  ForgetActiveInHierarchy();
  scene_->ActivityChanged(this);
  if (!scene_->building()) scene_->Reconcile(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  component->createdFrame_ = Engine::Current().time().frameCount;
  components_.push_back(std::move(component));
  scene_->TreeChanged();
  // While building, the object is queued once per attached component, so it can appear several
  // times.
  if (scene_->building()) {
    scene_->builtWhileOpen_.push_back(this);
  } else {
    scene_->Reconcile(this);
  }
}

}  // namespace lumora
