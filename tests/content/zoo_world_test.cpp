// The zoo's scenery after load: the ground the keeper stands on, the props, the keeper's
// figure and the camera that rides with it; and the templates other scenes build from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "content/models/island.h"
#include "content/models/visitor_model.h"
#include "content/models/world.h"
#include "content/zoo/zoo_layout.h"
#include "core/game_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/headless_fixture.h"
#include "zoo/enclos.h"

namespace lumora {
namespace {

// Two axis-aligned boxes overlap on the ground only if their centres are closer than the sum of
// their half sizes on both axes. The vec2s carry world z in their y. Touching edges do not count:
// centres 3 apart with half sizes 1 and 2 give 3 < 3, which is false.
bool FootprintsOverlap(const Bounds& a, glm::vec2 center, glm::vec2 half) {
  return std::abs(a.center.x - center.x) < a.extents.x + half.x &&
         std::abs(a.center.z - center.y) < a.extents.z + half.y;
}

// Loads scene 0 before each test. The helpers look things up through zoo_ at each call and cache
// nothing, so a test that loads another scene must point zoo_ at it before using them again.
class ZooWorldTest : public HeadlessFixture {
 protected:
  void SetUp() override { zoo_ = &LoadGameScene(0); }

  GameObject* keeper() { return zoo_->Find("Player"); }

  // The highest upward-facing ground surface straight below (x, z), if any.
  std::optional<float> GroundTop(glm::vec2 xz) {
    std::optional<float> top;
    // A ground object, renderer or mesh that is absent is skipped, so the height comes from
    // whichever of the two is there, and the result is empty if neither covers the point.
    for (const char* name : {"Island", "Paths"}) {
      GameObject* ground = FindBelow(zoo_->Find(WORLD_OBJECT), name);
      if (!ground) continue;
      auto* renderer = ground->GetComponent<MeshRenderer>();
      const Mesh* mesh = renderer ? MeshLibrary::Get(renderer->mesh) : nullptr;
      if (!mesh) continue;
      glm::mat4 m = ground->transform.localToWorldMatrix();
      for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        glm::vec3 p[3];
        for (int k = 0; k < 3; ++k)
          p[k] = glm::vec3(m * glm::vec4(mesh->vertices[mesh->indices[i + k]].position, 1.0f));
        // Only the sign of the normal's y matters, so it is left unnormalised. Undersides and
        // vertical faces drop out here.
        glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (n.y <= 0.0f) continue;
        // Barycentric coordinates of the point in the triangle's x-z shadow.
        float det = (p[1].x - p[0].x) * (p[2].z - p[0].z) - (p[2].x - p[0].x) * (p[1].z - p[0].z);
        // det is twice the signed area of the triangle's shadow. It is negative for the faces kept
        // above, but u and v divide by it with the same sign, so they still come out right. A
        // sliver seen edge-on would divide by almost zero.
        if (std::abs(det) < 1e-12f) continue;
        float u = ((xz.x - p[0].x) * (p[2].z - p[0].z) - (p[2].x - p[0].x) * (xz.y - p[0].z)) / det;
        float v = ((p[1].x - p[0].x) * (xz.y - p[0].z) - (xz.x - p[0].x) * (p[1].z - p[0].z)) / det;
        // The small tolerance keeps a point on an edge shared by two triangles from being rejected
        // by both through rounding, which would look like a hole.
        if (u < -1e-5f || v < -1e-5f || u + v > 1.0f + 1e-5f) continue;
        // Interpolates the height from the first corner: with corner heights 0, 1 and 0, and u =
        // 0.25, y is 0.25.
        float y = p[0].y + u * (p[1].y - p[0].y) + v * (p[2].y - p[0].y);
        // Where paving lies over the grass, the upper surface wins, whatever order the meshes come
        // in.
        top = top ? std::max(*top, y) : y;
      }
    }
    return top;
  }

  // Direct children of the props parent only, in their stored order. The list is empty if the
  // parent is absent, so callers check its size before drawing conclusions from a loop over it.
  std::vector<GameObject*> Props() {
    std::vector<GameObject*> props;
    if (GameObject* parent = FindBelow(zoo_->Find(WORLD_OBJECT), PROPS_OBJECT))
      for (Transform* child : parent->transform.children()) props.push_back(child->gameObject());
    return props;
  }

  Scene* zoo_ = nullptr;
};

TEST_F(ZooWorldTest, TheKeeperStartsOnTheBoulevardAtTheGroundDatum) {
  ASSERT_NE(keeper(), nullptr);
  glm::vec3 at = keeper()->transform.position();
  EXPECT_FLOAT_EQ(at.y, GROUND_HEIGHT);
  EXPECT_EQ(at, ZooStartPosition());
  EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 30.0f) << "well inside the shore";
  EXPECT_TRUE(IsZooLand({at.x, at.z}));
  Physics::RaycastHit hit;
  // The ray starts 2 above the feet and is 3 long, so it ends 1 below them. The mask limits it to
  // the Walkable layer.
  ASSERT_TRUE(Physics::Raycast(at + glm::vec3(0.0f, 2.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 3.0f, 1 << Layer::Walkable))
      << "no walkable ground under the keeper";
  EXPECT_GE(hit.point.y, GROUND_HEIGHT);
  EXPECT_LE(hit.point.y, GROUND_HEIGHT + 0.1f) << "the paving stands only a little proud of the grass";
}

TEST_F(ZooWorldTest, TheGrassTopHasNoHolesAndTheShoreRunsUnderTheSea) {
  const IslandStyle& island = ZooIsland();
  int holes = 0;
  for (float x = -50.0f; x <= 50.0f; x += 1.7f)
    for (float z = -50.0f; z <= 50.0f; z += 1.7f) {
      glm::vec2 p{x, z};
      // The shore's radius varies with the angle, so each grid point is measured against the
      // radius in its own direction, less 0.2 to stay clear of the rim.
      if (glm::length(p) > GrassRadius(island, std::atan2(z, x)) - 0.2f) continue;
      std::optional<float> top = GroundTop(p);
      // Paving above the datum passes; only missing or sunken ground counts. Counting gives one
      // failure with a total instead of one for each grid point.
      if (!top || *top < GROUND_HEIGHT - 1e-4f) ++holes;
    }
  EXPECT_EQ(holes, 0) << "points of the grass with no walkable ground at the datum";

  for (float angle : {0.3f, 1.9f, 3.5f, 5.1f}) {
    glm::vec2 dir{std::cos(angle), std::sin(angle)};
    float edge = GrassRadius(island, angle);
    std::optional<float> beach = GroundTop(dir * (edge + 2.0f));
    std::optional<float> seabed = GroundTop(dir * (edge + 7.5f));
    // Both optionals are dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(beach && seabed) << "angle " << angle;
    EXPECT_GT(*beach, 0.0f) << "the beach stands above the sea";
    EXPECT_LT(*beach, GROUND_HEIGHT);
    EXPECT_LT(*seabed, 0.0f) << "the sand runs down under the sea";
  }
}

TEST_F(ZooWorldTest, PropsAreVariedCastShadowsAndKeepOffTheZooAndEachOther) {
  std::vector<GameObject*> props = Props();
  ASSERT_GE(props.size(), 20u);
  std::set<std::string> kinds;
  std::vector<Bounds> footprints;
  for (GameObject* prop : props) {
    SCOPED_TRACE(prop->name);
    kinds.insert(prop->name);
    auto* renderer = prop->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->castShadow);
    ASSERT_NE(MeshLibrary::Get(renderer->mesh), nullptr);
    Bounds b = renderer->bounds();
    for (glm::vec2 corner : {glm::vec2(b.min().x, b.min().z), glm::vec2(b.max().x, b.min().z),
                             glm::vec2(b.min().x, b.max().z), glm::vec2(b.max().x, b.max().z)})
      EXPECT_FALSE(IsZooGround(corner)) << "on the zoo's ground at (" << corner.x << ", " << corner.y << ")";
    // Compares with the props already passed, so each pair is tested once: 20 props make 190
    // pairs. Footprints are stored in the order of props, which lets i name the other prop.
    for (size_t i = 0; i < footprints.size(); ++i)
      EXPECT_FALSE(FootprintsOverlap(b, {footprints[i].center.x, footprints[i].center.z},
                                     {footprints[i].extents.x, footprints[i].extents.z}))
          << "overlaps prop " << i << " (" << props[i]->name << ")";
    // Added only after the loop above, or the prop would be found overlapping itself.
    footprints.push_back(b);
  }
  EXPECT_GE(kinds.size(), 4u);
  for (const char* tree : {"RoundTree", "ConeTree", "PalmTree"}) EXPECT_TRUE(kinds.count(tree)) << tree;
}

TEST_F(ZooWorldTest, TheLayoutIsTheSameWhateverTheRunsSeed) {
  // Captures by reference, so the second call reads the props of the reloaded scene through the
  // updated zoo_.
  auto positions = [&] {
    std::vector<glm::vec3> at;
    for (GameObject* prop : Props()) at.push_back(prop->transform.position());
    return at;
  };
  std::vector<glm::vec3> first = positions();
  size_t meshes = MeshLibrary::Count();
  // Reseeding before the reload means that a layout drawing on the shared random state would come
  // out differently. The comparison below is exact and includes the order of the props.
  Random::InitState(999);
  engine().LoadSceneNow(0);
  zoo_ = engine().scenes().GetActiveScene();
  EXPECT_EQ(positions(), first);
  EXPECT_EQ(MeshLibrary::Count(), meshes) << "a second build registers no new meshes";
}

// The pads, tables, pier end and helicopter pad wait for the keeper only, and the gates for the
// keeper and the visitors: none of them keeps a pair with the grass, the floors or each other
// (each such pair is a mesh test every frame), yet the keeper still sets them off.
TEST_F(ZooWorldTest, TheZoosTriggerVolumesPairWithTheKeeperAndNotWithTheScenery) {
  Step(3);
  EXPECT_EQ(engine().physics().broadphasePairCount(), 0u) << "the keeper at the start stands in no volume";

  GameObject* gate = nullptr;
  for (Enclos* enclos : zoo_->FindObjectsOfType<Enclos>())
    if (enclos->animalType == ResourceType::ELEPHANT) gate = enclos->gameObject();
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->layer, Layer::GateTrigger);
  auto* box = gate->GetComponent<BoxCollider>();
  ASSERT_TRUE(box);
  // The collider's centre is in the gate's local space, so it is taken to world space first. The
  // keeper keeps its own height and moves only in x and z.
  glm::vec3 at = gate->transform.TransformPoint(box->center);
  keeper()->transform.SetPosition({at.x, keeper()->transform.position().y, at.z});
  // Physics has to step after the move before the pair count can reflect the keeper's new place.
  Step(2);
  EXPECT_GE(engine().physics().broadphasePairCount(), 1u) << "the keeper in the elephants' gate";
}

TEST_F(ZooWorldTest, TheKeeperFigureHasItsHolderPartsAndAccessoryHolders) {
  GameObject* holder = FindBelow(keeper(), "Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->transform.parent(), &keeper()->transform) << "\"Holder\" is the keeper's own child";
  for (const char* limb : {"LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
    GameObject* part = FindBelow(holder, limb);
    ASSERT_NE(part, nullptr) << limb;
    EXPECT_NE(part->GetComponent<MeshRenderer>(), nullptr) << limb << " is its own rigid part";
  }

  // Starts inside out, with min above max, so the first renderer's box replaces both ends. With no
  // renderers the size stays hugely negative and the height check fails.
  Bounds figure = Bounds::FromMinMax(glm::vec3(1e9f), glm::vec3(-1e9f));
  for (MeshRenderer* r : holder->GetComponentsInChildren<MeshRenderer>()) figure.Encapsulate(r->bounds());
  glm::vec3 feet = keeper()->transform.position();
  EXPECT_NEAR(figure.min().y, feet.y, 0.02f) << "the pivot is at the feet";
  EXPECT_NEAR(figure.size().y, 1.8f, 0.1f);

  GameObject* head = FindBelow(holder, "HeadAccesoryHolder");
  GameObject* face = FindBelow(holder, "FaceAccesoryHolder");
  GameObject* back = FindBelow(holder, "BodyAccesoryHolder");
  ASSERT_TRUE(head && face && back);
  // Offsets from the feet, so the limits below read as heights on a figure about 1.8 tall, and as
  // distances before or behind its pivot along world z.
  glm::vec3 h = head->transform.position() - feet, f = face->transform.position() - feet,
            b = back->transform.position() - feet;
  EXPECT_GT(h.y, f.y) << "the head holder sits on top of the head";
  EXPECT_GT(f.y, 1.3f);
  EXPECT_GT(f.z, 0.15f) << "the face holder is in front (the figure faces +z)";
  EXPECT_LT(b.z, -0.1f) << "the body holder is on the back";
  EXPECT_GT(b.y, 0.8f);
  EXPECT_LT(b.y, 1.3f);
}

TEST_F(ZooWorldTest, TheMainCameraRidesWithTheKeeperLookingDownAt45Degrees) {
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  GameObject* object = camera->gameObject();
  EXPECT_EQ(object->name, "Main Camera");
  EXPECT_EQ(object->tag, "MainCamera");
  EXPECT_EQ(object->transform.parent(), &keeper()->transform);
  EXPECT_EQ(object->components().size(), 1u) << "no follow script: it moves as the keeper's child";

  glm::vec3 forward = object->transform.forward();
  // The forward vector has unit length, so its downward part is the sine of the pitch: forward.y =
  // -0.7071 gives 45 degrees.
  float pitch = glm::degrees(std::asin(-forward.y));
  EXPECT_NEAR(pitch, 45.0f, 0.5f);
  EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
  EXPECT_GT(forward.z, 0.0f) << "looks the way screen-up walks";

  // The keeper stands mid-screen, about a tenth of the screen high.
  glm::vec2 size = Camera::ViewportSize();
  glm::vec3 feet = keeper()->transform.position();
  glm::vec3 foot = camera->WorldToScreenPoint(feet);
  glm::vec3 top = camera->WorldToScreenPoint(feet + glm::vec3(0.0f, 1.8f, 0.0f));
  EXPECT_NEAR(foot.x, size.x * 0.5f, 1.0f);
  EXPECT_NEAR(foot.y, size.y * 0.5f, 1.0f);
  // Screen y grows upwards here, so the head's is the larger. On a screen 1000 high, feet at 500
  // and head at 600 give a share of 0.10, inside the limits.
  float share = (top.y - foot.y) / size.y;
  EXPECT_GT(share, 0.07f);
  EXPECT_LT(share, 0.14f);

  glm::vec3 before = object->transform.position();
  // No frame is stepped between the move and the check, so only the parent link can have carried
  // the camera along.
  keeper()->transform.localPosition += glm::vec3(5.0f, 0.0f, 3.0f);
  EXPECT_NEAR(glm::distance(object->transform.position(), before + glm::vec3(5.0f, 0.0f, 3.0f)), 0.0f, 1e-4f);
}

TEST_F(ZooWorldTest, EverythingDrawnLiesWithin76UnitsOfTheOrigin) {
  float farthest = 0.0f;
  for (MeshRenderer* r : zoo_->FindObjectsOfType<MeshRenderer>()) {
    const Mesh* mesh = MeshLibrary::Get(r->mesh);
    ASSERT_NE(mesh, nullptr) << r->gameObject()->name;
    glm::mat4 m = r->transform().localToWorldMatrix();
    // Measures vertices, not bounding boxes, because a box's corners reach past a round shape: a
    // disc of radius 70 has box corners about 99 from its centre.
    for (const Vertex& v : mesh->vertices) {
      glm::vec3 p = glm::vec3(m * glm::vec4(v.position, 1.0f));
      farthest = std::max(farthest, glm::length(glm::vec2(p.x, p.z)));
    }
  }
  // The lower limit keeps the test from passing when little or nothing is drawn, since farthest
  // starts at 0.
  EXPECT_GT(farthest, 60.0f) << "the island itself is drawn";
  EXPECT_LE(farthest, 76.0f);
}

TEST_F(ZooWorldTest, BiomeScenesHaveTheirIslandPropsAndTheKeepersCamera) {
  for (int biome = 1; biome <= 5; ++biome) {
    SCOPED_TRACE(biome);
    engine().LoadSceneNow(biome);
    // keeper(), Props() and GroundTop() all search zoo_, so it must follow each load.
    zoo_ = engine().scenes().GetActiveScene();
    ASSERT_NE(FindBelow(zoo_->Find(WORLD_OBJECT), "Island"), nullptr);
    EXPECT_GE(Props().size(), 20u);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform().parent(), &keeper()->transform);
    ASSERT_NE(FindBelow(keeper(), "Holder"), nullptr);
    std::optional<float> top = GroundTop({keeper()->transform.position().x, keeper()->transform.position().z});
    ASSERT_TRUE(top.has_value());
    // The top surface under the keeper must be exactly the datum here, with no paving raised above
    // it.
    EXPECT_FLOAT_EQ(*top, GROUND_HEIGHT);
  }
}

TEST_F(ZooWorldTest, VisitorTemplatesShareTheirMeshesAndStandOnTheirPivot) {
  struct Case {
    const char* label;
    Template make;
    float minHeight, maxHeight;
  };
  const Case cases[] = {
      {"visitor", VisitorTemplate, 1.1f, 1.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The two copies stand 4 apart with no rotation (glm's quaternion takes w first), their pivots
    // at ground height, so the lowest point of the figure can be compared with GROUND_HEIGHT
    // directly.
    GameObject* a = zoo_->Instantiate(c.make, {10.0f, GROUND_HEIGHT, 10.0f}, glm::quat(1, 0, 0, 0));
    GameObject* b = zoo_->Instantiate(c.make, {14.0f, GROUND_HEIGHT, 10.0f}, glm::quat(1, 0, 0, 0));
    std::vector<MeshRenderer*> ra = a->GetComponentsInChildren<MeshRenderer>();
    std::vector<MeshRenderer*> rb = b->GetComponentsInChildren<MeshRenderer>();
    // front() below needs at least one renderer, and the loop indexes both lists together, so
    // these two checks must stop the test on failure.
    ASSERT_FALSE(ra.empty());
    ASSERT_EQ(ra.size(), rb.size());
    Bounds figure = ra.front()->bounds();
    for (size_t i = 0; i < ra.size(); ++i) {
      EXPECT_EQ(ra[i]->mesh, rb[i]->mesh) << "copies draw one shared mesh";
      figure.Encapsulate(ra[i]->bounds());
    }
    EXPECT_NEAR(figure.min().y, GROUND_HEIGHT, 0.02f);
    EXPECT_GE(figure.size().y, c.minHeight);
    EXPECT_LE(figure.size().y, c.maxHeight);
  }
}

}  // namespace
}  // namespace lumora
