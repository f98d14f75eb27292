// What the player sees of a hunt: the scope overlay over the screen (hidden until a hunt, in the
// player's language, letting the aiming drag through), the dart, the keeper's rifle, the point
// the camera jumps to, the zone that makes animals targetable, and the hunt's sound cues.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "content/biome/hunt_looks.h"
#include "content/interface/scope_overlay.h"
#include "content/models/keeper_model.h"
#include "content/sounds/sound_cues.h"
#include "content/sounds/synth.h"
#include "core/game_names.h"
#include "localization/i18n.h"
#include "platform/engine/game_object.h"
#include "platform/engine/job_pool.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_scene.h"
#include "platform/ui/ui_tree.h"
#include "support/headless_fixture.h"
#include "ui/audio_manager.h"

namespace lumora {
namespace {

class HuntLooksTest : public HeadlessFixture {
 protected:
  ~HuntLooksTest() override { I18N::ResetStatics(); }

  GameObject* Keeper() {
    GameObject* keeper = scene().Create("Player");
    BuildKeeperModel(keeper);
    return keeper;
  }
};

TEST_F(HuntLooksTest, TheScopeOverlayIsBuiltHiddenAndLetsEveryTouchThroughWhenShown) {
  test::ViewportGuard viewport;
  // A full-screen button under the overlay stands for the world the drag must reach.
  Canvas* below = test::MakeCanvas(scene(), 0, "Below");
  below->gameObject()->GetComponent<RectTransform>()->Stretch();
  GameObject* world = test::MakeElement(scene(), below->gameObject(), {0.5f, 0.5f}, {1080, 1920}, {0, 0})->gameObject();
  world->AddComponent<Image>();

  GameObject* overlay = BuildScopeOverlay(scene());
  EXPECT_FALSE(overlay->activeSelf());
  overlay->SetActive(true);
  Step();
  for (glm::vec2 at : {glm::vec2(270, 480), glm::vec2(270, 70), glm::vec2(10, 950), glm::vec2(530, 10)})
    EXPECT_EQ(ui::HitTest(at).object, world) << at.x << "," << at.y;
}

// The vignette is painted from its lower left quarter, in bands over the job pool, and mirrored
// to the other three: it must come out as one painter's whole picture, byte for byte, and the
// overlay's scope shows it.
TEST_F(HuntLooksTest, TheScopeVignettePaintedInBandsIsThePicturePaintedWhole) {
  PicturePainter whole(SCOPE_VIGNETTE_SIZE, SCOPE_VIGNETTE_SIZE);
  PaintScopeVignette(whole, 0);
  Picture expected = Resources::Register("Test/WholeScopeVignette");
  whole.CommitTo(expected);
  const std::vector<uint8_t>& wholeRgba = Resources::Pixels(expected).rgba;
  for (unsigned workers : {0u, 3u}) {
    JobPool jobs(workers);
    EXPECT_TRUE(ScopeVignettePixels(jobs) == wholeRgba) << workers << " workers";
  }
  // Dark at the corners, clear in the middle.
  EXPECT_GT(whole.At(0, 0).a, 0.8f);
  EXPECT_EQ(whole.At(SCOPE_VIGNETTE_SIZE / 2, SCOPE_VIGNETTE_SIZE / 2).a, 0.0f);

  GameObject* overlay = BuildScopeOverlay(scene());
  Transform* scope = overlay->transform.Find("Scope");
  ASSERT_NE(scope, nullptr);
  auto* image = scope->gameObject()->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(Resources::NameOf(image->picture), "Hunt/ScopeVignette");
  EXPECT_TRUE(Resources::Pixels(image->picture).rgba == wholeRgba);
}

TEST_F(HuntLooksTest, TheAimHintShowsInThePlayersLanguage) {
  GameObject* overlay = BuildScopeOverlay(scene());
  Transform* hint = overlay->transform.Find(AIM_HINT_KEY);
  ASSERT_NE(hint, nullptr);
  auto* text = hint->gameObject()->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  const std::string& english = I18N::Table("en")->texts().at(AIM_HINT_KEY);
  for (const auto& [code, table] : I18N::langs()) {
    I18N::SetLang(code);
    I18N::TranslateAllText(scene());
    EXPECT_EQ(text->text, table->texts().at(AIM_HINT_KEY)) << code;
    if (code != "en") {
      EXPECT_NE(text->text, english) << code << " is not translated";
    }
  }
}

// The dart flies along its own +z: the needle is the point furthest ahead, on the axis, and the
// feathers spread wide at the back.
TEST_F(HuntLooksTest, TheDartPointsAlongZWithItsNeedleAheadAndFeathersBehind) {
  GameObject* dart = BuildDart(scene());
  auto renderers = dart->GetComponentsInChildren<MeshRenderer>(true);
  ASSERT_FALSE(renderers.empty());
  const Mesh* mesh = MeshLibrary::Get(renderers.front()->mesh);
  ASSERT_NE(mesh, nullptr);
  glm::vec3 lo(1e9f), hi(-1e9f), tip(0.0f, 0.0f, -1e9f), widest(0.0f);
  for (const Vertex& v : mesh->vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    if (v.position.z > tip.z) tip = v.position;
    if (glm::length(glm::vec2(v.position)) > glm::length(glm::vec2(widest))) widest = v.position;
  }
  EXPECT_NEAR(hi.z - lo.z, DART_LENGTH, 0.02f);
  EXPECT_NEAR(hi.z + lo.z, 0.0f, 0.02f) << "the pivot is in the middle";
  EXPECT_LT(hi.x - lo.x, 0.25f * DART_LENGTH);
  EXPECT_LT(glm::length(glm::vec2(tip)), 0.01f) << "the needle is on the axis";
  EXPECT_LT(widest.z, -0.1f) << "the widest part is the tail";
}

TEST_F(HuntLooksTest, TheRifleIsInTheKeepersRightHandAndTheCatchViewTurnsWithHim) {
  GameObject* keeper = Keeper();
  GameObject* holder = keeper->transform.Find("Holder")->gameObject();
  GameObject* rifle = BuildSniperRifle(holder);
  EXPECT_EQ(rifle->transform.parent()->gameObject()->name, "RightArm");
  EXPECT_TRUE(rifle->activeInHierarchy());
  EXPECT_FALSE(rifle->GetComponentsInChildren<MeshRenderer>(true).empty());

  GameObject* point = BuildCatchViewPoint(keeper);
  EXPECT_EQ(point->transform.parent(), &holder->transform);
  // Facing +x, the keeper's right is -z and his back -x.
  holder->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  glm::vec3 at = point->transform.position();
  EXPECT_LT(at.x, -1.0f);
  EXPECT_LT(at.z, -0.3f);
  EXPECT_NEAR(at.y, 1.7f, 0.2f);
  glm::vec3 forward = point->transform.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_GT(forward.x, 0.95f);
}

// An animal's volume (radius 2.5 on the layer "Animal") enters the zone from as far as the zone's
// radius plus its own.
TEST_F(HuntLooksTest, TheHuntingZoneIsATriggerThatAnAnimalInReachEnters) {
  struct Entries : Component {
    int count = 0;
    void OnTriggerEnter(Collider&) override { ++count; }
  };
  for (float radius : {HUNTING_ZONE_RADIUS, 3.0f}) {
    SCOPED_TRACE(radius);
    LoadEmptyScene();
    GameObject* keeper = scene().Create("Player");
    GameObject* zone = BuildHuntingZone(keeper, radius);
    EXPECT_EQ(zone->layer, Layer::PlayerHuntingZone);
    auto* sphere = zone->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_FLOAT_EQ(sphere->radius, radius);
    auto* entries = zone->AddComponent<Entries>();
    auto animalAt = [&](float distance) {
      GameObject* animal = scene().Create("Animal");
      animal->layer = Layer::Animal;
      animal->transform.localPosition = {distance, 0.0f, 0.0f};
      auto* volume = animal->AddComponent<SphereCollider>();
      volume->isTrigger = true;
      volume->radius = 2.5f;
    };
    animalAt(radius + 2.0f);
    animalAt(-(radius + 3.5f));
    Step(2);
    EXPECT_EQ(entries->count, 1);
  }
}

TEST_F(HuntLooksTest, TheHuntsCuesAreRegisteredWithSoundsOfTheirOwn) {
  AudioManager* manager = scene().Create("AudioManager")->AddComponent<AudioManager>();
  SetUpAudioManager(*manager);
  for (const char* name : {"Throw", "Hit", "Collect"}) {
    SCOPED_TRACE(name);
    auto cue =
        std::find_if(manager->sounds.begin(), manager->sounds.end(), [&](const Sound& s) { return s.name == name; });
    ASSERT_NE(cue, manager->sounds.end());
    ASSERT_TRUE(cue->clip);
    EXPECT_EQ(cue->clip.name(), name);
    EXPECT_GT(synth::Rms(cue->clip.samples()), 0.05f);
  }
}

}  // namespace
}  // namespace lumora
