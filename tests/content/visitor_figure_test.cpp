// The visitors' figures as the content builds them: looks that vary and that the figure wears
// whole (shape, skin, hair colour), the template the boat instantiates, the walk driven by
// "velocity" and the bubble that pops and hides again.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include <set>
#include <string>
#include <vector>

#include "content/models/visitor_bubble.h"
#include "content/models/visitor_model.h"
#include "core/game_names.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/headless_fixture.h"
#include "visitors/boat.h"
#include "visitors/visitor.h"
#include "visitors/visitor_emoji_player.h"
#include "visitors/visitor_skin_manager.h"

namespace lumora {
namespace {

// Returns null both when no object of that name lies below the root and when it has no renderer.
MeshRenderer* RendererOf(GameObject* root, std::string_view part) {
  GameObject* o = FindBelow(root, part);
  return o ? o->GetComponent<MeshRenderer>() : nullptr;
}

// An absent renderer or an unknown mesh gives an empty name, so a comparison fails instead of
// crashing.
std::string MeshName(const MeshRenderer* r) {
  const Mesh* m = r ? MeshLibrary::Get(r->mesh) : nullptr;
  return m ? m->name : "";
}

// What a player sees of a figure: every shown part's mesh and tint.
std::string Drawn(GameObject* figure) {
  // Builds a text that can be compared and put in a set, one entry per part, such as
  // "Visitor/Shirt:1.000,1.000,1.000;". Tints are rounded to three decimals, and a part without
  // materials counts as white.
  std::string seen;
  for (MeshRenderer* r : figure->GetComponentsInChildren<MeshRenderer>()) {
    glm::vec4 c = r->materials.empty() ? glm::vec4(1.0f) : r->materials.front().color;
    seen += fmt::format("{}:{:.3f},{:.3f},{:.3f};", MeshName(r), c.r, c.g, c.b);
  }
  return seen;
}

// Starts from an empty scene, so the visitors a test creates are the only figures in it.
class VisitorFigureTest : public HeadlessFixture {
 protected:
  VisitorFigureTest() : scene_(LoadEmptyScene()) {}

  // The visitor stands at height 1, which the collider check in the template test counts on. The
  // quaternion takes w first, so this is no rotation.
  GameObject* NewVisitor() { return scene_.Instantiate(VisitorTemplate, {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0)); }

  // A fresh random look, worn from the next frame on.
  std::string NextLook(GameObject* figure) {
    // The flag marks a figure as already dressed; clearing it lets the same figure be dressed
    // again, so one visitor can show many looks.
    auto* skin = figure->GetComponent<VisitorSkinManager>();
    skin->skinHasBeenSetup = false;
    skin->SetupSkin();
    Step();
    return Drawn(figure);
  }

  Scene& scene_;
};

TEST_F(VisitorFigureTest, FiftySeededLooksShowAtLeastTenDistinctFiguresAndRepeatWithTheSeed) {
  // The seed is set before the visitor is created, so random numbers drawn during its creation
  // belong to the repeatable sequence too.
  auto draw = [this](uint64_t seed) {
    Random::InitState(seed);
    GameObject* figure = NewVisitor();
    Step();
    std::vector<std::string> looks;
    for (int i = 0; i < 50; ++i) looks.push_back(NextLook(figure));
    return looks;
  };
  std::vector<std::string> first = draw(11);
  std::set<std::string> distinct(first.begin(), first.end());
  EXPECT_GE(distinct.size(), 10u);
  // The first figure is still in the scene during this second run. If it drew random numbers while
  // being stepped, it could shift the sequence and break the match.
  EXPECT_EQ(draw(11), first) << "the same seed dresses the same crowd";
}

TEST_F(VisitorFigureTest, EachOutfitGivesItsShapeSkinAndHairColourToTheWholeFigure) {
  GameObject* figure = NewVisitor();
  auto* skin = figure->GetComponent<VisitorSkinManager>();
  ASSERT_GE(skin->maleMaterials.size(), 3u);
  ASSERT_GE(skin->femaleMaterials.size(), 3u);
  struct Hair {
    const char* word;
    const Material* material;
  };
  // Pairs a word in an outfit's name with the material the hair should then take. The pointers
  // refer to the skin manager's own materials, so the test holds no colours of its own.
  const Hair hairs[] = {{"blondhair", &skin->blondHairMaterial},
                        {"redhair", &skin->redHairMaterial},
                        {"brownhair", &skin->brownHairMaterial},
                        {"darkhair", &skin->darkHairMaterial}};
  std::set<std::string> hairWords;
  for (bool female : {false, true}) {
    for (const Material& outfit : female ? skin->femaleMaterials : skin->maleMaterials) {
      SCOPED_TRACE(outfit.name);
      // The outfit is put on the body directly, past the random choice, so that all of them are
      // covered. The rest of the figure has to follow from the body's material alone.
      skin->bodyRenderer->materials = {outfit};
      // The moustache is switched by hand because no look was drawn here; on men it must be shown
      // for its colour to be compared below.
      FindBelow(figure, "Moustache")->SetActive(!female);
      // The parts take over the outfit during the frame, so nothing may be read before it.
      Step();
      const Material* hair = nullptr;
      // The first word found wins, and its word is noted to show at the end that all four colours
      // occur.
      for (const Hair& h : hairs)
        if (!hair && outfit.name.find(h.word) != std::string::npos) {
          hair = h.material;
          hairWords.insert(h.word);
        }
      // Has to stop the test, as the colour is read through this pointer next.
      ASSERT_NE(hair, nullptr) << "every outfit names its hair colour";
      EXPECT_EQ(RendererOf(figure, "Hair")->materials.front().color, hair->color) << "the figure's own hair";
      if (!female) {
        EXPECT_EQ(RendererOf(figure, "Moustache")->materials.front().color, hair->color);
      }
      EXPECT_EQ(MeshName(RendererOf(figure, "Torso")), female ? "Visitor/Dress" : "Visitor/Shirt");
      EXPECT_EQ(MeshName(RendererOf(figure, "LeftLeg")), female ? "Visitor/BareLeg" : "Visitor/TrouserLeg");
      // Compares two parts of the same figure rather than a fixed colour, so any skin tone passes
      // as long as it is shared.
      EXPECT_EQ(RendererOf(figure, "Head")->materials.front().color,
                RendererOf(figure, "LeftArm")->materials.front().color)
          << "one skin from head to hands";
    }
  }
  EXPECT_EQ(hairWords.size(), 4u) << "every hair colour is worn by some outfit";
}

TEST_F(VisitorFigureTest, TheTemplateIsAVisitorTheBoatCanSetUp) {
  GameObject* v = NewVisitor();
  auto* visitor = v->GetComponent<Visitor>();
  ASSERT_NE(visitor, nullptr);
  // A visitor enabled by the template itself would start before the boat has given it its delay.
  EXPECT_FALSE(visitor->enabled()) << "the boat enables it once its start delay is set";
  EXPECT_TRUE(visitor->emojiPlayer);

  auto* agent = v->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  // An exact match: an extra area would let visitors leave the paths, and a missing one would cut
  // them off from part of their route.
  EXPECT_EQ(agent->areaMask, NavMesh::AreaMask({"Path", "VisitorOnly"}));
  EXPECT_FLOAT_EQ(agent->speed, Boat::BASE_VISITOR_SPEED);
  EXPECT_NE(agent->obstacleAvoidanceType, ObstacleAvoidanceType::HighQualityObstacleAvoidance)
      << "hundreds walk at once";

  // The enclosures' triggers see the body; nothing else does.
  EXPECT_EQ(v->layer, Layer::Walker);
  auto* body = v->GetComponent<Collider>();
  ASSERT_NE(body, nullptr);
  // The visitor stands at y = 1, so the top of its body must reach more than half a unit above its
  // origin.
  EXPECT_GT(body->bounds().max().y, 1.5f) << "waist high: the triggers stand on the ground";
  EXPECT_LT(body->bounds().size().x, 1.0f);

  auto* skin = v->GetComponent<VisitorSkinManager>();
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(skin->bodyRenderer);
  // The accessories start hidden, so that a new visitor wears nothing until a look switches a part
  // on. Each list needs at least three parts for the looks to vary.
  for (const auto* list : {&skin->headAccessories, &skin->faceAccessories, &skin->femaleHairTransforms}) {
    EXPECT_GE(list->size(), 3u);
    for (const Ref<GameObject>& part : *list) {
      ASSERT_TRUE(part);
      EXPECT_FALSE(part->activeSelf()) << part->name << " is shown only by a look";
    }
  }
  for (const Ref<GameObject>& hair : skin->femaleHairTransforms) EXPECT_NE(hair->GetComponent<MeshRenderer>(), nullptr);
  ASSERT_EQ(skin->faceAccessoriesForMenOnly.size(), 2u);
  for (const Ref<GameObject>& menOnly : skin->faceAccessoriesForMenOnly) {
    // Parts for men only must also be in the general face list; the shorter list marks some of its
    // entries and does not add new ones.
    bool listed = false;
    for (const Ref<GameObject>& face : skin->faceAccessories) listed = listed || face == menOnly;
    EXPECT_TRUE(listed) << menOnly->name;
  }
}

TEST_F(VisitorFigureTest, VelocityWalksTheLegsAndZeroStandsThemStill) {
  GameObject* v = NewVisitor();
  auto* animator = v->GetComponentInChildren<Animator>(true);
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(animator->HasParameter("velocity"));
  GameObject* leg = FindBelow(v, "LeftLeg");
  // The angle of the leg's rotation away from its rest pose, in degrees. It has no sign, so a
  // swing forwards and one backwards count alike.
  auto legSwing = [leg] { return glm::degrees(glm::angle(leg->transform.localRotation)); };
  Step(10);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_LT(legSwing(), 1.0f);

  animator->SetFloat("velocity", Visitor::WALKING_VELOCITY);
  animator->speed = Boat::BASE_VISITOR_SPEED;
  // The widest swing over 60 frames is kept, because a walking leg passes through upright and a
  // single frame could catch it there.
  float widest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Step();
    widest = std::max(widest, legSwing());
  }
  EXPECT_TRUE(animator->IsInState("Walk"));
  EXPECT_GT(widest, 20.0f) << "the legs swing";

  animator->SetFloat("velocity", 0.0f);
  // The 40 frames leave time for the change from Walk to Idle to finish; read sooner, the leg
  // could still be on its way back.
  Step(40);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_LT(legSwing(), 1.0f);
}

TEST_F(VisitorFigureTest, TheBubblePopsAFaceOrTheCashAndShrinksAwayAgain) {
  // The loop runs over pointers so that the three lists are not copied. A face without pixels
  // would appear as an empty bubble.
  for (const auto* faces : {&HappyFacePictures(), &UnhappyFacePictures(), &CuriousFacePictures()}) {
    EXPECT_GE(faces->size(), 2u);
    for (Picture p : *faces) EXPECT_FALSE(Resources::Pixels(p).empty()) << Resources::NameOf(p);
  }
  GameObject* v = NewVisitor();
  auto* bubble = v->GetComponentInChildren<VisitorEmojiPlayer>(true);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->GoodEmojis, HappyFacePictures());
  EXPECT_EQ(bubble->BadEmojis, UnhappyFacePictures());
  EXPECT_EQ(bubble->LookAtEmojis, CuriousFacePictures());
  // Checks all four references at once, since the steps below read through them.
  ASSERT_TRUE(bubble->bubbleAnimation && bubble->emojiImage && bubble->cashImage && bubble->cashText);
  GameObject* shown = FindBelow(v, "Bubble");
  ASSERT_NE(shown, nullptr);
  Step(5);
  // Hidden means scaled to exactly zero, so the checks compare the scale and not whether the
  // object is active.
  EXPECT_EQ(shown->transform.localScale, glm::vec3(0.0f)) << "an idle visitor shows no bubble";

  bubble->PlayEmoji(EmojiType::GOOD);
  // Half a second is enough for the bubble to reach nearly full size, and two more seconds for it
  // to have shrunk away again.
  StepSeconds(0.5);
  EXPECT_GT(shown->transform.localScale.x, 0.9f);
  EXPECT_TRUE(bubble->emojiImage->gameObject()->activeInHierarchy());
  StepSeconds(2.0);
  EXPECT_EQ(shown->transform.localScale, glm::vec3(0.0f));

  bubble->PlayCashFx(1500);
  StepSeconds(0.5);
  EXPECT_GT(shown->transform.localScale.x, 0.9f);
  // Amounts are shortened for the bubble: 1500 is shown as "+1.5k".
  EXPECT_EQ(bubble->cashText->text, "+1.5k");
  EXPECT_TRUE(bubble->cashImage->gameObject()->activeInHierarchy());
  // The bubble is shared, so the face from the previous pop must be switched off when the cash is
  // shown.
  EXPECT_FALSE(bubble->emojiImage->gameObject()->activeInHierarchy());
  StepSeconds(2.0);
  EXPECT_EQ(shown->transform.localScale, glm::vec3(0.0f));
}

}  // namespace
}  // namespace lumora
