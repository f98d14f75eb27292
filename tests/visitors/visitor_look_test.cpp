// A figure's look: the body, the accessories and their odds, the hair colour, and the copy a
// visitor takes of the boat figure it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "visitors/visitor_scene.h"

namespace lumora::test {
namespace {

// Checks how a figure is dressed, on figures built without a zoo or a boat. SetupSkin draws a
// random look and raises skinHasBeenSetup; called again while the flag is up, it takes the
// accessories off and keeps the gender and the body. MockSkin gives one figure the look of another
// and lowers the flag on both, so that the next SetupSkin draws afresh. Since looks are random,
// rules are checked over many figures, by material names and active flags.
class VisitorLookTest : public HeadlessFixture {
 protected:
  // AddLook leaves every piece shown, so a test on a new figure also proves that SetupSkin hides
  // whatever it did not pick.
  VisitorSkinManager* Figure() {
    GameObject* o = scene().Create("Figure");
    auto* look = o->AddComponent<VisitorSkinManager>();
    AddLook(scene(), o, look);
    return look;
  }
  static int CountShown(const std::vector<Ref<GameObject>>& parts) {
    return static_cast<int>(
        std::count_if(parts.begin(), parts.end(), [](const Ref<GameObject>& p) { return p->activeSelf(); }));
  }
  // The men-only list is left out because its pieces are in faceAccessories too and would count
  // twice.
  static int Accessories(const VisitorSkinManager& f) {
    return CountShown(f.headAccessories) + CountShown(f.headAccessoriesWithNoHair) + CountShown(f.faceAccessories) +
           CountShown(f.femaleHairTransforms);
  }
  // The first material is the body's own; a second slot, as in the copy test, does not affect the
  // name.
  static std::string Body(const VisitorSkinManager& f) { return f.bodyRenderer->materials.front().name; }
  static std::vector<std::string> Names(const std::vector<Material>& materials) {
    std::vector<std::string> names;
    for (const Material& m : materials) names.push_back(m.name);
    return names;
  }
  static bool IsOneOf(const std::string& name, const std::vector<Material>& materials) {
    return std::any_of(materials.begin(), materials.end(), [&](const Material& m) { return m.name == name; });
  }
};

TEST_F(VisitorLookTest, ASecondSetupWithoutACopyInBetweenLeavesOnlyTheBody) {
  // The first look is random, so forty figures give the second call a mix of genders and pieces to
  // clear.
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    VisitorSkinManager* f = Figure();
    f->SetupSkin();
    ASSERT_TRUE(f->skinHasBeenSetup);
    VisitorGender gender = f->gender;
    std::string body = Body(*f);
    f->SetupSkin();
    EXPECT_EQ(Accessories(*f), 0);
    EXPECT_EQ(f->gender, gender);
    EXPECT_EQ(Body(*f), body);
    f->SetupSkin(VisitorGender::FEMALE);
    EXPECT_EQ(Accessories(*f), 0) << "a chosen gender changes nothing either";
  }
}

// Rules that hold for each figure are asserted inside the loop and stop the test at once; the odds
// are compared only after all 1200 looks, where chance has evened out.
TEST_F(VisitorLookTest, FreshLooksKeepTheirRulesAndOdds) {
  const std::vector<std::string> menOnly = {"Moustache", "Beard"};
  const std::vector<std::pair<std::string, std::string>> hairOf = {{"FemaleCoral_redhair", "RedHair"},
                                                                   {"FemaleYellow_brownhair", "BrownHair"}};
  int women = 0, men = 0, heads = 0, faces = 0, womensFaces = 0, plainHair = 0;
  const int looks = 1200;
  for (int i = 0; i < looks; ++i) {
    VisitorSkinManager* f = Figure();
    f->SetupSkin();
    bool woman = f->gender == VisitorGender::FEMALE;
    ASSERT_NE(f->gender, VisitorGender::NOT_SET);
    ASSERT_TRUE(IsOneOf(Body(*f), woman ? f->femaleMaterials : f->maleMaterials)) << Body(*f);
    int head = CountShown(f->headAccessories);
    int face = CountShown(f->faceAccessories);
    int hair = CountShown(f->femaleHairTransforms);
    ASSERT_LE(head, 1);
    ASSERT_LE(face, 1);
    // The hat that hides the hair is never drawn by SetupSkin, although it starts out shown like
    // the other pieces.
    ASSERT_EQ(CountShown(f->headAccessoriesWithNoHair), 0);
    heads += head;
    faces += face;
    if (!woman) {
      ++men;
      ASSERT_EQ(hair, 0) << "a man never wears a hairpiece";
      continue;
    }
    ++women;
    womensFaces += face;
    for (const Ref<GameObject>& worn : f->faceAccessories) {
      if (worn->activeSelf()) {
        ASSERT_EQ(std::count(menOnly.begin(), menOnly.end(), worn->name), 0) << "men only";
      }
    }
    // Head accessory and hairpiece exclude each other for a woman: exactly one hairpiece without
    // the first, none with it.
    ASSERT_EQ(hair, head == 0 ? 1 : 0) << "a woman without a head accessory always has a hairpiece";
    for (const Ref<GameObject>& piece : f->femaleHairTransforms) {
      if (!piece->activeSelf()) continue;
      // The body's material decides the hair. FemaleCoral_redhair gives the piece RedHair plus
      // WhiteHairBase, while FemalePlain has no entry here and the piece keeps its single
      // HairDefault.
      auto colour = std::find_if(hairOf.begin(), hairOf.end(), [&](const auto& h) { return h.first == Body(*f); });
      std::vector<std::string> expected = {"HairDefault"};
      if (colour != hairOf.end())
        expected = {colour->second, "WhiteHairBase"};
      else
        ++plainHair;
      EXPECT_EQ(Names(piece->GetComponent<MeshRenderer>()->materials), expected) << Body(*f);
    }
  }
  // Even odds for the gender; 2 in 12 for each kind of accessory.
  EXPECT_NEAR(static_cast<double>(women) / looks, 0.5, 0.05);
  // Of 1200 figures about 200 should wear a head accessory; the tolerance of 0.03 allows 36 more
  // or fewer.
  EXPECT_NEAR(static_cast<double>(heads) / looks, 2.0 / 12.0, 0.03);
  EXPECT_NEAR(static_cast<double>(faces) / looks, 2.0 / 12.0, 0.03);
  // These counts guard the checks above: had no woman worn a face accessory or plain hair, the
  // loop would have passed without testing those branches.
  EXPECT_GT(womensFaces, 0);
  EXPECT_GT(plainHair, 0);
  EXPECT_GT(men, 0);
}

TEST_F(VisitorLookTest, ACopyTakesTheGenderTheBodyAndEveryShownPiece) {
  struct Case {
    const char* label;
    VisitorGender gender;
    const char* body;
    // Indexes follow the order in AddLook: head 1 is the sun hat, face 0 the glasses, hair 1 the
    // bun.
    int head, face, hair;  // the source's shown piece in each list; -1: none
    std::vector<std::string> hairMaterials;
  };
  const Case cases[] = {
      {"a red-haired woman with a sun hat and glasses",
       VisitorGender::FEMALE,
       "FemaleCoral_redhair",
       1,
       0,
       1,
       {"RedHair"}},
      {"a woman with plain hair", VisitorGender::FEMALE, "FemalePlain", -1, 2, 0, {"HairDefault"}},
      {"a man with a moustache", VisitorGender::MALE, "MaleBlue_darkhair", 0, 1, -1, {"HairDefault"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    VisitorSkinManager* source = Figure();
    source->SetupSkin();
    // The second call strips the pieces the first one drew at random, so that only those switched
    // on below are shown.
    source->SetupSkin();  // a figure with nothing on but its body
    source->gender = c.gender;
    // Two slots, so that a copy of just the first material would be noticed. The body is changed
    // after the set-up, so the hair colour expected of the copy follows this name and not what the
    // source's hairpieces were painted with.
    source->bodyRenderer->materials = {Mat(c.body), Mat("SecondSlot")};
    if (c.head >= 0) source->headAccessories[static_cast<size_t>(c.head)]->SetActive(true);
    if (c.face >= 0) source->faceAccessories[static_cast<size_t>(c.face)]->SetActive(true);
    if (c.hair >= 0) source->femaleHairTransforms[static_cast<size_t>(c.hair)]->SetActive(true);

    // The visitor wore a look of its own before.
    VisitorSkinManager* visitor = Figure();
    // Pieces already shown on the visitor must be switched off by the copy, not merely joined by
    // those of the source.
    for (const Ref<GameObject>& part : visitor->headAccessories) part->SetActive(true);
    for (const Ref<GameObject>& part : visitor->femaleHairTransforms) part->SetActive(true);
    visitor->skinHasBeenSetup = true;

    visitor->MockSkin(*source);
    EXPECT_EQ(visitor->gender, c.gender);
    EXPECT_EQ(Names(visitor->bodyRenderer->materials), (std::vector<std::string>{c.body, "SecondSlot"}));
    for (size_t k = 0; k < visitor->headAccessories.size(); ++k)
      EXPECT_EQ(visitor->headAccessories[k]->activeSelf(), static_cast<int>(k) == c.head) << "head " << k;
    for (size_t k = 0; k < visitor->faceAccessories.size(); ++k)
      EXPECT_EQ(visitor->faceAccessories[k]->activeSelf(), static_cast<int>(k) == c.face) << "face " << k;
    for (size_t k = 0; k < visitor->femaleHairTransforms.size(); ++k) {
      EXPECT_EQ(visitor->femaleHairTransforms[k]->activeSelf(), static_cast<int>(k) == c.hair) << "hair " << k;
      if (c.gender == VisitorGender::FEMALE) {
        // Checked on both hairpieces, hidden or shown. A copied red head has RedHair alone,
        // without the WhiteHairBase that SetupSkin adds. The man's expected hair is never
        // compared.
        EXPECT_EQ(Names(visitor->femaleHairTransforms[k]->GetComponent<MeshRenderer>()->materials), c.hairMaterials);
      }
    }

    // Both are free for a new look: the figure on deck gets one at its next set-up.
    EXPECT_FALSE(visitor->skinHasBeenSetup);
    EXPECT_FALSE(source->skinHasBeenSetup);
    // With the flag lowered this call draws a whole new look instead of stripping the old one; the
    // body going from two materials back to one shows it.
    source->SetupSkin();
    EXPECT_TRUE(source->skinHasBeenSetup);
    EXPECT_EQ(source->bodyRenderer->materials.size(), 1u) << "dressed again";
  }
}

}  // namespace
}  // namespace lumora::test
