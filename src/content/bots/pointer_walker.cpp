#include "content/bots/pointer_walker.h"

#include <fmt/format.h>
#include <array>
#include <limits>

#include "content/interface/travel_panel.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_system.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "player/player_manager.h"
#include "player/player_mover.h"
#include "travel/travel.h"
#include "ui/ui_manager.h"

namespace lumora {
namespace {

// Where a drag may start, as fractions of the game viewport: the middle-lower part of the
// screen first, where the HUD keeps nothing. A spot the interface turns out to own is skipped.
constexpr std::array<glm::vec2, 6> ANCHORS{{
    {0.5f, 0.28f},
    {0.5f, 0.4f},
    {0.32f, 0.22f},
    {0.68f, 0.22f},
    {0.5f, 0.14f},
    {0.3f, 0.5f},
}};

float Horizontal(glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); }

// Changes whenever the walkable mesh does: tiles swapped in, or a scene's kept mesh restored.
uint64_t MeshVersion() {
  NavigationSystem* nav = NavigationSystem::Active();
  if (!nav) return 0;
  return static_cast<uint64_t>(nav->stats().tilesBuilt) * 1000003u + static_cast<uint64_t>(nav->stats().meshesRestored);
}

// Frames from the queueing of a tap to the frame after its release, with a lift before it.
constexpr uint64_t TAP_FRAMES = 4;

int KeeperAreas() { return NavMesh::AreaMask({"Walkable", "Path"}); }

// Where a finger lifts when it must not click what it went down on.
constexpr glm::vec2 OFF_SCREEN{-10000.0f, -10000.0f};

const RectTransform* RectOf(const Component& element) {
  for (const Transform* t = &element.transform(); t; t = t->parent())
    if (auto* rect = t->gameObject()->GetComponent<RectTransform>()) return rect;
  return nullptr;
}

// No shown button or toggle lies under the point. An element drawn over a button may hide it,
// so this is the careful answer; the interface's own claim is checked after each press.
bool SpotIsFree(glm::vec2 screen) {
  auto covers = [screen](const Component* c) {
    const RectTransform* rect = c->enabled() ? RectOf(*c) : nullptr;
    return rect && rect->ContainsScreenPoint(screen);
  };
  for (const Button* b : FindObjectsOfType<Button>())
    if (covers(b)) return false;
  for (const Toggle* t : FindObjectsOfType<Toggle>())
    if (covers(t)) return false;
  return true;
}

}  // namespace

void PointerWalker::WalkTo(glm::vec3 goal, float arrivalDistance) {
  goal_ = goal;
  arrival_ = arrivalDistance;
  status_ = Status::WALKING;
  failure_.clear();
  planned_ = false;
  path_.clear();
  next_ = 0;
  bestRemaining_ = std::numeric_limits<float>::infinity();
  lastProgressAt_ = lastPlanAt_ = walkClock_;
}

void PointerWalker::Stop() {
  Lift();
  status_ = Status::IDLE;
  path_.clear();
  planned_ = false;
}

PlayerMover* PointerWalker::Keeper() {
  if (!keeper_) keeper_ = FindObjectOfType<PlayerMover>();
  return keeper_.Get();
}

void PointerWalker::Update() {
  if (status_ != Status::WALKING) return;
  PlayerMover* mover = Keeper();
  if (!mover) return;
  Input& input = Engine::Current().input();
  const glm::vec3 at = mover->transform().position();

  // 1. There.
  if (Horizontal(goal_ - at) <= arrival_) {
    Lift();
    status_ = Status::ARRIVED;
    return;
  }

  // 2. The keeper walks only in the normal phase, and a drag that began while it was locked
  //    would be measured from a stale anchor: lift the finger and wait, with the clock of
  //    progress stopped (a purchase's lock, a panel that someone else will close).
  auto* manager = mover->GetComponent<PlayerManager>();
  if (!manager || !manager->initialized || manager->GetGamePhase() != GamePhase::NORMAL ||
      !mover->AreControlsEnabled() || Time::frameCount() < tapOverFrame_) {
    Lift();
    if (closesTravelPanel && Time::frameCount() >= tapOverFrame_) CloseStrayTravelPanel();
    return;
  }
  walkClock_ += Time::deltaTime();

  // 3. A plan: at the start, when the mesh changed, and when the keeper stopped getting closer.
  const uint64_t version = MeshVersion();
  if (!planned_ || version != planMeshVersion_) {
    if (planned_) bestRemaining_ = std::numeric_limits<float>::infinity();  // new ground, new measure
    Plan(at);
  } else if (walkClock_ - lastProgressAt_ > REPLAN_SECONDS && walkClock_ - lastPlanAt_ > REPLAN_SECONDS) {
    Plan(at);
  }

  // 4. Progress, or the lack of it.
  while (next_ + 1 < path_.size() && Horizontal(path_[next_] - at) < CORNER_DISTANCE) ++next_;
  float remaining = RemainingDistance(at);
  if (remaining < bestRemaining_ - PROGRESS_STEP) {
    bestRemaining_ = remaining;
    lastProgressAt_ = walkClock_;
  }
  if (walkClock_ - lastProgressAt_ > FAIL_SECONDS) {
    Fail(fmt::format("no progress toward ({:.1f}, {:.1f}) for {:.0f} s, {:.1f} away", goal_.x, goal_.z, FAIL_SECONDS,
                     remaining));
    return;
  }

  // 5. The finger: down on an empty spot, then held toward the next corner.
  if (!fingerDown_) {
    Press();
    return;
  }
  if (!pressSeen_) {
    if (!input.GetPointer()) return;  // the press is still queued
    pressSeen_ = true;
    if (input.gestureOwnedByInterface()) {
      // The spot is under an interactive element: that gesture is the interface's. Lift it
      // away from the element, so nothing is clicked, and start the next drag elsewhere.
      anchorIndex_ = (anchorIndex_ + 1) % ANCHORS.size();
      Lift(OFF_SCREEN);
      return;
    }
  }
  glm::vec3 toward = path_[next_] - at;
  glm::vec2 direction(toward.x, toward.z);  // screen up is world forward
  if (glm::dot(direction, direction) < 1e-8f) return;
  input.QueuePointerMove(Anchor() + glm::normalize(direction) * DRAG_RADIUS);
}

void PointerWalker::Plan(glm::vec3 from) {
  planned_ = true;
  planMeshVersion_ = MeshVersion();
  lastPlanAt_ = walkClock_;
  path_.clear();
  next_ = 0;
  std::vector<glm::vec3> corners;
  bool complete = false;
  if (NavMesh::CalculatePath(from, goal_, KeeperAreas(), corners, complete)) path_ = std::move(corners);
  // The path ends at the walkable point nearest the goal; a goal off the mesh (a pad for sale,
  // stood on through its own collider) is reached by a last straight leg.
  if (path_.empty() || Horizontal(path_.back() - goal_) > arrival_ * 0.5f) path_.push_back(goal_);
}

float PointerWalker::RemainingDistance(glm::vec3 from) const {
  if (next_ >= path_.size()) return Horizontal(goal_ - from);
  float total = Horizontal(path_[next_] - from);
  for (size_t i = next_ + 1; i < path_.size(); ++i) total += Horizontal(path_[i] - path_[i - 1]);
  return total;
}

glm::vec2 PointerWalker::Anchor() const { return ANCHORS[anchorIndex_] * Camera::ViewportSize(); }

void PointerWalker::Press() {
  for (size_t k = 0; k < ANCHORS.size(); ++k) {
    size_t i = (anchorIndex_ + k) % ANCHORS.size();
    if (!SpotIsFree(ANCHORS[i] * Camera::ViewportSize())) continue;
    anchorIndex_ = i;
    break;
  }
  Engine::Current().input().QueuePointer(true, Anchor());
  fingerDown_ = true;
  pressSeen_ = false;
}

void PointerWalker::Lift() { Lift(Engine::Current().input().pointerPosition()); }

void PointerWalker::Lift(glm::vec2 at) {
  if (!fingerDown_) return;
  Engine::Current().input().QueuePointer(false, at);
  fingerDown_ = false;
  pressSeen_ = false;
}

void PointerWalker::Fail(std::string why) {
  Lift();
  status_ = Status::FAILED;
  failure_ = std::move(why);
}

void PointerWalker::CloseStrayTravelPanel() {
  auto* ui = FindObjectOfType<UIManager>();
  if (!ui || !ui->panelTravel || !ui->panelTravel->activeInHierarchy()) return;
  auto* content = ui->panelTravel->GetComponentInChildren<TravelPanelContentManager>();
  if (!content || !content->initialized || content->travelling()) return;
  for (Button* button : ui->panelTravel->GetComponentsInChildren<Button>())
    if (button->gameObject()->name == TRAVEL_CLOSE_BUTTON) {
      TapButton(*button);
      return;
    }
}

void PointerWalker::TapScreenPoint(glm::vec2 screen) {
  Lift();
  // Queued together; the input shows a press and its release on two frames, so the release
  // comes on the frame after the press (and after the lift of a held drag).
  Input& input = Engine::Current().input();
  input.QueuePointer(true, screen);
  input.QueuePointer(false, screen);
  tapOverFrame_ = Time::frameCount() + TAP_FRAMES;
}

bool PointerWalker::ScreenCentre(const Button& button, glm::vec2& centre) {
  const RectTransform* rect = button.gameObject()->activeInHierarchy() ? RectOf(button) : nullptr;
  if (!rect) return false;
  glm::vec4 r = rect->ScreenRect();
  centre = {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  return true;
}

bool PointerWalker::TapButton(const Button& button) {
  glm::vec2 centre;
  if (!ScreenCentre(button, centre)) return false;
  TapScreenPoint(centre);
  return true;
}

}  // namespace lumora
