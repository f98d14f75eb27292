#include "visitors/visitor.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/shared_state.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "visitors/boat.h"
#include "visitors/inside_unit_sphere.h"
#include "visitors/visitor_emoji_player.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {

namespace {

constexpr float DESTINATION_SEARCH_DISTANCE = 100.0f;
constexpr const char* VELOCITY_PARAMETER = "velocity";

float HorizontalDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// What every visitor looks up in the scene: the boat, when it comes ashore, and the active
// enclosures, at each choice of its next stop. Either search walks the whole scene, visitors
// included, so with every visitor searching, making many at once grew with the square of their
// number. The boats and the world's enclosures are gathered once a frame, inactive ones too,
// and each one's activity is looked at when asked: the same answers as the searches give.
class SceneLookups {
 public:
  static SceneLookups& Now() {
    const Engine* engine = &Engine::Current();
    if (current_.engine_ != engine || current_.frame_ != Time::frameCount()) current_ = {engine, Time::frameCount()};
    return current_;
  }
  static void Reset() { current_ = {}; }

  // As FindObjectOfType<Boat>(): the first in the active scene, then the run-long objects,
  // whose object is active.
  Boat* FirstActiveBoat() {
    if (!boatsGathered_) {
      for (Boat* b : FindObjectsOfType<Boat>(true)) boats_.emplace_back(b);
      boatsGathered_ = true;
    }
    for (const Ref<Boat>& b : boats_)
      if (b && b->gameObject()->activeInHierarchy()) return b.Get();
    return nullptr;
  }

  // As WorldManager::GetAllActiveEnclos(). The world's enclosures are those of its scene's kept
  // list under the world, in the same order as a walk of the world's subtree finds them, without
  // walking the zoo's every object on each frame a visitor chooses (one about to be destroyed is
  // kept too: it is never active and enabled).
  std::vector<Enclos*> ActiveEnclosures(const WorldManager& world) {
    if (world_.Get() != &world) {
      world_ = const_cast<WorldManager*>(&world);
      enclosures_.clear();
      const Transform* under = &world.transform();
      for (Enclos* e : world.gameObject()->scene()->TreeOfType<Enclos>())
        if (e->transform().IsChildOf(under)) enclosures_.emplace_back(e);
    }
    std::vector<Enclos*> active;
    for (const Ref<Enclos>& e : enclosures_)
      if (e && e->isActiveAndEnabled()) active.push_back(e.Get());
    return active;
  }

 private:
  SceneLookups() = default;
  SceneLookups(const Engine* engine, uint64_t frame) : engine_(engine), frame_(frame) {}
  static SceneLookups current_;

  const Engine* engine_ = nullptr;
  uint64_t frame_ = 0;
  bool boatsGathered_ = false;
  std::vector<Ref<Boat>> boats_;
  Ref<WorldManager> world_;
  std::vector<Ref<Enclos>> enclosures_;
};

SceneLookups SceneLookups::current_;
[[maybe_unused]] const bool sceneLookupsReset = SharedState::Register(&SceneLookups::Reset);

}  // namespace

void Visitor::Start() { tour_ = StartRoutine(Tour(std::nullopt)); }

void Visitor::SetDestination(glm::vec3 destination) {
  if (tour_) StopRoutine(tour_);
  tour_ = StartRoutine(Tour(destination));
}

// A visitor's whole stay: off the boat after its delay, then walk and stop, walk and stop.
Routine Visitor::Tour(std::optional<glm::vec3> first) {
  if (!ashore_) {
    co_await WaitForSeconds(startDelay);
    animator = GetComponentInChildren<Animator>();
    agent = GetComponent<NavMeshAgent>();
    visitedEnclosures.clear();
    co_await WaitUntil([] { return WorldManager::instance && WorldManager::instance->initialized; });
    boat_ = SceneLookups::Now().FirstActiveBoat();
    ashore_ = true;
  }
  for (;;) {
    co_await Walk(first ? *first : DefineNextDestination());
    first.reset();
    co_await StayAtPoint();
  }
}

// ---- where to next ------------------------------------------------------------------------

glm::vec3 Visitor::DefineNextDestination() {
  // 1. The active enclosures not yet seen on this tour; one bought meanwhile joins at once.
  std::vector<Enclos*> left;
  if (WorldManager* world = WorldManager::instance.Get()) left = SceneLookups::Now().ActiveEnclosures(*world);
  std::erase_if(left, [this](Enclos* e) {
    return std::any_of(visitedEnclosures.begin(), visitedEnclosures.end(),
                       [e](const Ref<GameObject>& seen) { return seen.Get() == e->gameObject(); });
  });

  // 2. Tour over: a stroll to somewhere on the paths, then a new tour.
  if (left.empty()) {
    visitedEnclosures.clear();
    if (boat_) return boat_->GetRandomVisitorWaypoint();
    return transform().position();
  }

  // 3. One of them, at a spot near its waypoint so that visitors do not stack on it. One whose
  //    trigger volume already holds the visitor (its last stop was a path point in front of it)
  //    is never entered on the way; it is seen now, or the visitor, with that enclosure always
  //    left on its tour, went back to it again and again and never paid there.
  Enclos* next = left[static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())))];
  if (std::any_of(standingIn_.begin(), standingIn_.end(), [next](const Ref<Enclos>& e) { return e.Get() == next; }))
    SeeEnclosure(*next);
  glm::vec3 at = next->waypoint ? next->waypoint->transform.position() : next->transform().position();
  glm::vec3 spread = InsideUnitSphere();
  return at + glm::vec3(WAYPOINT_SPREAD * spread.x, 0.0f, WAYPOINT_SPREAD * spread.z);
}

// ---- walking ------------------------------------------------------------------------------

int Visitor::WalkableAreas() const {
  static const int visitorAreas = NavMesh::AreaMask({"Path", "VisitorOnly"});
  int own = agent ? (agent->areaMask & visitorAreas) : visitorAreas;
  return own != 0 ? own : visitorAreas;
}

Routine Visitor::Walk(glm::vec3 destination) {
  // 1. The destination is snapped onto the visitor's own ground (the areas its agent walks: the
  //    paths and the pier). It used to be snapped onto any area, so a point beside a pen landed
  //    on keeper-only ground inside it, which the agent never reaches, and the visitor waited
  //    there for good. Nothing of its own ground near the point: the visitor stays put.
  glm::vec3 target = transform().position();
  NavMeshHit hit;
  if (NavMesh::SamplePosition(destination, hit, DESTINATION_SEARCH_DISTANCE, WalkableAreas())) target = hit.position;
  if (agent) agent->SetDestination(target);

  // 2.
  if (animator) {
    animator->SetFloat(VELOCITY_PARAMETER, WALKING_VELOCITY);
    animator->speed = agent ? agent->speed : 1.0f;
  }

  // 3. Arrived on the point; or, a change of ours, kept off it by others standing there: one
  //    that has stayed close for long enough counts as arrived instead of waiting for good.
  double nearSince = -1.0;
  for (;;) {
    float distance = HorizontalDistance(transform().position(), target);
    if (distance <= ARRIVAL_DISTANCE) break;
    if (distance <= NEAR_ARRIVAL_DISTANCE) {
      double now = Time::time();
      if (nearSince < 0.0)
        nearSince = now;
      else if (now - nearSince >= NEAR_ARRIVAL_SECONDS)
        break;
    } else {
      nearSince = -1.0;
    }
    co_await NextFrame();
  }

  // 4.
  if (animator) animator->SetFloat(VELOCITY_PARAMETER, 0.0f);
}

// ---- enclosures ---------------------------------------------------------------------------

void Visitor::OnTriggerEnter(Collider& other) {
  Enclos* enclos = other.GetComponent<Enclos>();
  if (!enclos) return;
  standingIn_.emplace_back(enclos);
  GameObject* seen = enclos->gameObject();
  bool visited = std::any_of(visitedEnclosures.begin(), visitedEnclosures.end(),
                             [seen](const Ref<GameObject>& v) { return v.Get() == seen; });
  if (visited) return;
  SeeEnclosure(*enclos);
}

void Visitor::OnTriggerExit(Collider& other) {
  Enclos* enclos = other.GetComponent<Enclos>();
  std::erase_if(standingIn_, [enclos](const Ref<Enclos>& e) { return !e || e.Get() == enclos; });
}

void Visitor::SeeEnclosure(Enclos& enclos) {
  visitedEnclosures.emplace_back(enclos.gameObject());
  lastEnclosureVisited = &enclos;
  if (emojiPlayer) emojiPlayer->PlayEmoji(EmojiType::LOOKINGAT);
}

// The food is looked at after the wait: a feeder filled meanwhile is paid for.
Routine Visitor::StayAtPoint() {
  // 1.
  bool atEnclosure = static_cast<bool>(lastEnclosureVisited);
  co_await WaitForSeconds(atEnclosure ? WAITING_TIME_IN_ENCLOS : WAITING_TIME_BETWEEN_WAYPOINTS);

  // 2.-3. A fed enclosure with animals is paid; an unfed one stays remembered, so the next stop
  //       judges it again unless another enclosure is entered first.
  if (atEnclosure) {
    Enclos* enclos = lastEnclosureVisited.Get();
    if (enclos && enclos->PaysVisitors()) {
      co_await PayGoldsToEnclosure(enclos->currentIncomePerVisitor);
    } else if (emojiPlayer) {
      emojiPlayer->PlayEmoji(EmojiType::BAD);
    }
  }
  ++completedStops_;
}

// The pile grows by the income of the moment it is paid; the bubble shows what was promised.
Routine Visitor::PayGoldsToEnclosure(int golds) {
  // 1.
  if (emojiPlayer) emojiPlayer->PlayEmoji(EmojiType::GOOD);
  co_await WaitForSeconds(PAYMENT_DELAY);

  // 2.
  if (Enclos* enclos = lastEnclosureVisited.Get()) enclos->GenerateGold();
  if (emojiPlayer) emojiPlayer->PlayCashFx(golds);

  // 3.
  lastEnclosureVisited.Reset();
}

}  // namespace lumora
