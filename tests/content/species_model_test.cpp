// The species models: each stands on its pivot within the pens' size range, shares its meshes
// between copies, and moves between idle, walk, run and sleep on its animator's parameters;
// the real zoo's pens build their own species.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/models/species_model.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"
#include "zoo/ai_animal_enclos.h"
#include "zoo/enclos.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

// Builds species models in a headless scene and measures their posed vertices, drives their
// animators by parameters, and compares the pens' body outline with a slow reference worked out
// here. Figure gives the world box used for heights and for proving that a pose was undone.
// OutlineFoldedPoseByPose poses the parts itself, folds each pose through Hull and restores them,
// so it must run on a model at rest. The last tests load the real zoo scene instead and check what
// its pens hold.
constexpr float MIN_HEIGHT = 0.55f, MAX_HEIGHT = 3.1f;

// Drops the first entry of the list and keeps the rest. The tests demand a model for each type
// left, so a type added later without one fails them.
std::vector<ResourceType> Species() {
  std::vector<ResourceType> all(AllResourceTypes().begin() + 1, AllResourceTypes().end());
  return all;
}

// The box round the posed vertices themselves (a renderer's bounds grow as a part turns).
Bounds Figure(GameObject* model) {
  // Starts inside out, so the first vertex sets both corners; a model without vertices would give
  // back this inverted box.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>()) {
    const Mesh* mesh = MeshLibrary::Get(r->mesh);
    // The box is in world space, so its top equals the model's height only while the model stands
    // at y = 0.
    glm::mat4 m = r->gameObject()->transform.localToWorldMatrix();
    for (const auto& v : mesh->vertices) {
      glm::vec3 p(m * glm::vec4(v.position, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  return Bounds::FromMinMax(lo, hi);
}

// The outline as it was worked out on one thread: every pose's corners folded into the hull so
// far, pose by pose.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Sorts the points by x then y, builds the lower chain left to right and the upper chain back, and
// drops points that do not turn left. The result runs counter-clockwise from the leftmost point,
// without points along straight edges. For a unit square with a point at its middle it gives
// (0,0), (1,0), (1,1), (0,1). Fewer than three distinct points come back as they are.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Removes only exact duplicates, and relies on the sort to have put them side by side.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<glm::vec2> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The rightmost point already ends the lower chain, so the way back starts one before it, and
  // the limit of k + 1 keeps that shared point from being popped.
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
    hull[k++] = points[i - 1];
  }
  // The way back ends on the first point again, so the last entry is dropped.
  hull.resize(k - 1);
  return hull;
}

// The reference for AIAnimalEnclos::BodyOutline, in the animal's own x and z. It takes the resting
// pose, then evenly spaced poses of Idle and Walk, and keeps only the hull after each. Folding
// loses nothing, because a point inside an earlier hull cannot be a corner of the final one. The
// animal must have an Animator at or below it.
std::vector<glm::vec2> OutlineFoldedPoseByPose(GameObject& animal) {
  // Taken once, since posing moves only parts below the animal and never the animal itself.
  const glm::mat4 toAnimal = glm::inverse(animal.transform.localToWorldMatrix());
  std::vector<std::pair<Transform*, std::vector<glm::vec3>>> drawn;
  for (MeshRenderer* r : animal.GetComponentsInChildren<MeshRenderer>(true)) {
    const Mesh* mesh = MeshLibrary::Get(r->mesh);
    std::vector<glm::vec3> corners;
    for (const auto& v : mesh->vertices) corners.push_back(v.position);
    std::sort(corners.begin(), corners.end(), [](const glm::vec3& a, const glm::vec3& b) {
      return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    });
    // Flat-shaded faces repeat a position for each normal, and the hull needs each position once.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    // Holds the transform rather than its matrix, so each take reads the pose of that moment.
    drawn.emplace_back(&r->gameObject()->transform, std::move(corners));
  }
  std::vector<glm::vec2> points;
  auto take = [&] {
    for (const auto& [part, corners] : drawn) {
      const glm::mat4 m = toAnimal * part->localToWorldMatrix();
      for (const glm::vec3& c : corners) {
        const glm::vec3 p(m * glm::vec4(c, 1.0f));
        // Dropping y gives the view from above.
        points.emplace_back(p.x, p.z);
      }
    }
    points = Hull(std::move(points));
  };
  // The resting pose counts too, so there is an outline even if neither clip is found.
  take();
  const Animator* animator = animal.GetComponentInChildren<Animator>(true);
  const Transform& root = animator->gameObject()->transform;
  for (const char* name : {"Idle", "Walk"}) {
    const AnimationClip* clip = animator->FindClip(name);
    if (!clip) continue;
    for (int i = 0; i < AIAnimalEnclos::OUTLINE_POSES; ++i) {
      // Divides by the number of poses, so the clip's end is not sampled: 4 poses over 2 seconds
      // would fall at 0, 0.5, 1 and 1.5.
      const float t = clip->length * static_cast<float>(i) / static_cast<float>(AIAnimalEnclos::OUTLINE_POSES);
      std::vector<std::pair<Transform*, std::pair<glm::vec3, glm::quat>>> rest;
      for (const AnimationTrack& track : clip->tracks) {
        Transform* part = const_cast<Transform*>(&root);
        // Walks the path one name at a time: "Body/Head" finds Body, then Head below it, and stops
        // once from passes the end. An empty path leaves the root itself, and a missing part ends
        // the walk with null.
        for (size_t from = 0; part && from <= track.path.size();) {
          const size_t to = std::min(track.path.find('/', from), track.path.size());
          if (to > from) part = part->Find(std::string_view(track.path).substr(from, to - from));
          from = to + 1;
        }
        if (!part) continue;
        // Saved before this track writes. A part with both a position and a rotation track is
        // saved twice, the second time with one value already changed.
        rest.push_back({part, {part->localPosition, part->localRotation}});
        const glm::vec3 v = track.Sample(t);
        if (track.property == TrackProperty::LocalPosition) part->localPosition = v;
        if (track.property == TrackProperty::LocalRotation) part->localRotation = EulerDegreesToQuat(v);
      }
      take();
      // Goes backwards so that the earliest save of a part is written last and brings back its
      // true rest.
      for (size_t k = rest.size(); k-- > 0;) {
        rest[k].first->localPosition = rest[k].second.first;
        rest[k].first->localRotation = rest[k].second.second;
      }
    }
  }
  return points;
}

class SpeciesModelTest : public HeadlessFixture {
 protected:
  void SetUp() override { LoadEmptyScene(); }

  // Passes on null when the type has no model, so callers can test for it.
  GameObject* Build(ResourceType type, glm::vec3 at = glm::vec3(0.0f)) {
    GameObject* model = SpeciesModel(scene(), type);
    if (model) model->transform.localPosition = at;
    return model;
  }
};

TEST_F(SpeciesModelTest, EveryModelStandsOnItsFeetWithinThePenSizesAndSharesItsMeshes) {
  EXPECT_EQ(SpeciesModel(scene(), ResourceType::GOLD), nullptr);
  for (ResourceType type : Species()) {
    SCOPED_TRACE(std::string(NameOf(type)));
    GameObject* a = Build(type, {0.0f, 0.0f, 0.0f});
    GameObject* b = Build(type, {10.0f, 0.0f, 0.0f});
    ASSERT_NE(a, nullptr);
    Step();
    std::vector<MeshRenderer*> ra = a->GetComponentsInChildren<MeshRenderer>();
    std::vector<MeshRenderer*> rb = b->GetComponentsInChildren<MeshRenderer>();
    ASSERT_GE(ra.size(), 3u) << "a body and moving parts";
    ASSERT_EQ(ra.size(), rb.size());
    // Compared by index, so both copies must list their parts in the same order.
    for (size_t i = 0; i < ra.size(); ++i) EXPECT_EQ(ra[i]->mesh, rb[i]->mesh) << "copies draw one shared mesh";
    // The moving parts hang from the body, so the clips can turn them.
    GameObject* body = FindBelow(a, "Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(FindBelow(body, "Head"), nullptr);
    Bounds figure = Figure(a);
    EXPECT_NEAR(figure.min().y, 0.0f, 0.03f) << "the pivot is at the feet";
    EXPECT_GE(figure.size().y, MIN_HEIGHT);
    EXPECT_LE(figure.size().y, MAX_HEIGHT);
    EXPECT_LE(std::max(figure.size().x, figure.size().z), 4.0f) << "fits in a pen";
    EXPECT_NEAR(figure.center.x, 0.0f, 0.5f) << "the pivot is under the animal";
  }
}

TEST_F(SpeciesModelTest, SizesFollowTheAnimals) {
  // Builds a new model on each call, after the only Step of this test, so heights are taken as
  // built, before a frame has run on them.
  auto height = [&](ResourceType type) { return Figure(Build(type)).size().y; };
  Step();
  EXPECT_GT(height(ResourceType::ELEPHANT), 2.5f * height(ResourceType::PENGUIN));
  EXPECT_GT(height(ResourceType::GIRAFFE), height(ResourceType::HORSE));
  EXPECT_GT(height(ResourceType::TREX), 1.8f * height(ResourceType::VELOCIRAPTOR));
  EXPECT_GT(height(ResourceType::GORILLA), height(ResourceType::CHIMPANZEE));
}

TEST_F(SpeciesModelTest, EveryClipMovesPartsTheModelHasAndTheSleepIsARealDeath) {
  for (ResourceType type : Species()) {
    SCOPED_TRACE(std::string(NameOf(type)));
    GameObject* model = Build(type);
    auto* animator = model->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* name : {"Idle", "Walk", "Run"}) EXPECT_NE(animator->FindClip(name), nullptr) << name;
    const AnimationClip* sleep = nullptr;
    for (const AnimationClip& clip : animator->clips()) {
      // Found by a part of the clip's name, while the animator state that plays when isDead is set
      // is called "Sleep".
      if (clip.name.find("death") != std::string::npos) sleep = &clip;
      for (const AnimationTrack& track : clip.tracks)
        EXPECT_NE(FindPath(model->transform, track.path), nullptr) << clip.name << " moves " << track.path;
    }
    ASSERT_NE(sleep, nullptr);
    EXPECT_GE(sleep->length, 1.0f);
    EXPECT_LE(sleep->length, 2.0f);
    // A looping clip would start over from its first pose while the animal should stay down.
    EXPECT_FALSE(sleep->looping());
  }
}

// Standing, then asleep: down within the clip's length, lower than it stood, and up again.
TEST_F(SpeciesModelTest, AsleepItLiesDownAndAwakeItStandsAgain) {
  for (ResourceType type : Species()) {
    SCOPED_TRACE(std::string(NameOf(type)));
    GameObject* model = Build(type);
    auto* animator = model->GetComponent<Animator>();
    Step();
    // Must be measured before isDead is set, as it is the yardstick for lying down: an animal 2
    // high must end below 1.5.
    const float standing = Figure(model).max().y;
    animator->SetBool("isDead", true);
    // The extra 0.2 seconds leaves room for the change of state on top of the clip's own length.
    StepSeconds(SPECIES_SLEEP_SECONDS + 0.2);
    EXPECT_TRUE(animator->IsInState("Sleep"));
    EXPECT_LT(Figure(model).max().y, 0.75f * standing) << "lying down";
    EXPECT_GT(Figure(model).min().y, -0.08f) << "not sunk into the ground";
    animator->SetBool("isDead", false);
    StepSeconds(0.5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    model->SetActive(false);
  }
}

TEST_F(SpeciesModelTest, ParametersChooseTheGaitAndThoseThatCannotRunWalk) {
  EXPECT_FALSE(SpeciesCanRun(ResourceType::SNAKE));
  EXPECT_FALSE(SpeciesCanRun(ResourceType::PENGUIN));
  EXPECT_TRUE(SpeciesCanRun(ResourceType::TIGER));
  // One species that runs and two that do not, so both outcomes of isRunning are tried.
  for (ResourceType type : {ResourceType::TIGER, ResourceType::PENGUIN, ResourceType::SNAKE}) {
    SCOPED_TRACE(std::string(NameOf(type)));
    auto* animator = Build(type)->GetComponent<Animator>();
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    // The pen sets only a speed.
    animator->SetFloat("Speed", 0.6f);
    StepSeconds(0.3);
    EXPECT_TRUE(animator->IsInState("Walk"));
    animator->SetFloat("Speed", 0.0f);
    StepSeconds(0.3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Speed is back at zero here, so the walk that follows comes from the flag alone.
    animator->SetBool("isWalking", true);
    StepSeconds(0.3);
    EXPECT_TRUE(animator->IsInState("Walk"));
    // isWalking stays set, so a species that cannot run has a gait to remain in.
    animator->SetBool("isRunning", true);
    StepSeconds(0.3);
    EXPECT_TRUE(animator->IsInState(SpeciesCanRun(type) ? "Run" : "Walk"));
    animator->SetBool("isRunning", false);
    animator->SetBool("isWalking", false);
    StepSeconds(0.3);
    EXPECT_TRUE(animator->IsInState("Idle"));
  }
}

// The poses' hulls are taken over the job pool and folded after: the outline is the one folded
// pose by pose on one thread, corner for corner, for every species at its pen scale, and the
// parts are left at rest.
TEST_F(SpeciesModelTest, EveryOutlineIsTheOneFoldedPoseByPose) {
  for (ResourceType type : Species()) {
    SCOPED_TRACE(std::string(NameOf(type)));
    GameObject* animal = scene().Create("PenAnimal");
    // Off the origin, so an outline left in world coordinates would differ from the reference by 3
    // and -2.
    animal->transform.localPosition = {3.0f, 0.5f, -2.0f};
    GameObject* model = Build(type);
    model->transform.SetParent(&animal->transform, false);
    model->transform.localScale = glm::vec3(SpeciesPenScale(type));
    const Bounds atRest = Figure(model);
    const std::vector<glm::vec2> outline = AIAnimalEnclos::BodyOutline(*animal);
    // Measured before the reference poses the same parts, so a difference can only come from
    // BodyOutline. The comparison is exact: the saved values must be put back, not worked out in
    // reverse.
    const Bounds after = Figure(model);
    EXPECT_EQ(after.center, atRest.center);
    EXPECT_EQ(after.extents, atRest.extents);
    ASSERT_GE(outline.size(), 3u);
    const std::vector<glm::vec2> expected = OutlineFoldedPoseByPose(*animal);
    // Equal sizes come first because the loop indexes both lists.
    ASSERT_EQ(outline.size(), expected.size());
    for (size_t i = 0; i < outline.size(); ++i) {
      // Exact equality also fixes the starting corner and the order of the arithmetic: summing or
      // multiplying in another order could change the last bit.
      EXPECT_EQ(outline[i].x, expected[i].x) << i;
      EXPECT_EQ(outline[i].y, expected[i].y) << i;
    }
  }
}

// Kept apart from SpeciesModelTest, whose SetUp loads an empty scene; these tests load the game
// scene themselves.
class ZooPenAnimalsTest : public HeadlessFixture {};

TEST_F(ZooPenAnimalsTest, EachPenBuildsItsOwnSpeciesWalkingItsFloor) {
  Scene& zoo = LoadGameScene(0);
  std::vector<Enclos*> pens = zoo.FindObjectsOfType<Enclos>(true);
  // Without a lower limit, a scene with no pens would pass the loop below untested.
  ASSERT_GE(pens.size(), 20u);
  for (Enclos* pen : pens) {
    SCOPED_TRACE(std::string(NameOf(pen->animalType)));
    ASSERT_TRUE(pen->animalTemplate);
    GameObject* animal = zoo.Instantiate(pen->animalTemplate, {0.0f, 50.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(animal->name, "PenAnimal");
    EXPECT_NE(animal->GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_NE(animal->GetComponent<AIAnimalEnclos>(), nullptr);
    GameObject* model = FindBelow(animal, "Model");
    ASSERT_NE(model, nullptr);
    GameObject* body = FindBelow(model, "Body");
    ASSERT_NE(body, nullptr);
    auto* renderer = body->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The mesh is looked up by the pen's own species name, so a pen whose template holds another
    // animal fails here.
    EXPECT_EQ(renderer->mesh, MeshLibrary::Find(fmt::format("Species/{}/Body", NameOf(pen->animalType))));
    EXPECT_NE(animal->GetComponentInChildren<Animator>(true), nullptr);
    animal->SetActive(false);
  }
}

// The panel is looked up once for all the pens: each answers to the scene's one panel.
TEST_F(ZooPenAnimalsTest, EveryPenOpensTheScenesOnePanel) {
  Scene& zoo = LoadGameScene(0);
  std::vector<UIEnclosManager*> panels = zoo.FindObjectsOfType<UIEnclosManager>(true);
  // Must hold before panels[0] is read, and makes that entry the only right answer for the pens.
  ASSERT_EQ(panels.size(), 1u);
  std::vector<Enclos*> pens = zoo.FindObjectsOfType<Enclos>(true);
  ASSERT_GE(pens.size(), 20u);
  for (Enclos* pen : pens) EXPECT_EQ(pen->uiEnclosManager.Get(), panels[0]) << NameOf(pen->animalType);
}

}  // namespace
}  // namespace lumora
