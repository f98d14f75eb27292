/*
 * Dresses a visitor figure by switching accessory objects on and off and swapping materials.
 * SetupSkin draws a random look and sets a flag that blocks another draw; MockSkin copies the look
 * of another figure and clears the flag on both, so either can be drawn afresh. Hair colour is
 * read from the name of the body's first material, so the body has to be set before the hair.
 */
#include "visitors/visitor_skin_manager.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/render/mesh_renderer.h"

namespace lumora {

namespace {

// Odds out of 12: 1 a head accessory, 2 a face accessory, 3 both.
constexpr int ACCESSORY_DRAWS = 12;
// Of the draws 0 to 11, the eight not named here give no accessory. A woman gets a hairpiece on
// those and on FACE_ONLY, 9 draws of 12, but not together with a head accessory.
constexpr int HEAD_ONLY = 1;
constexpr int FACE_ONLY = 2;
constexpr int HEAD_AND_FACE = 3;

void Hide(const std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& o : objects)
    if (o) o->SetActive(false);
}

template <class T>
const T* Pick(const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

MeshRenderer* RendererOf(const Ref<GameObject>& object) {
  // Passing true takes in inactive objects, needed because a hairpiece is coloured while still
  // hidden.
  return object ? object->GetComponentInChildren<MeshRenderer>(true) : nullptr;
}

// Each object is shown exactly when the one at the same place in the source's list is.
void Follow(const std::vector<Ref<GameObject>>& own, const std::vector<Ref<GameObject>>& source) {
  for (size_t i = 0; i < own.size(); ++i) {
    if (!own[i]) continue;
    // Pieces are matched by index, so both figures need their lists in the same order. A piece
    // past the end of the source's list, or facing an empty slot there, is hidden.
    bool shown = i < source.size() && source[i] && source[i]->activeSelf();
    own[i]->SetActive(shown);
  }
}

}  // namespace

void VisitorSkinManager::ClearSkin() {
  Hide(headAccessories);
  Hide(headAccessoriesWithNoHair);
  Hide(faceAccessories);
  Hide(femaleHairTransforms);
}

// A figure already dressed and not since copied keeps only its body: the boat re-dresses its
// figures only after a visitor took their look.
void VisitorSkinManager::SetupSkin() {
  ClearSkin();
  if (skinHasBeenSetup) return;
  SetupSkin(Random::Range(0, 2) == 1 ? VisitorGender::FEMALE : VisitorGender::MALE);
}

void VisitorSkinManager::SetupSkin(VisitorGender chosen) {
  // Tested here as well for callers that choose the gender themselves. This overload hides
  // nothing, so pieces already showing stay on.
  if (skinHasBeenSetup) return;
  gender = chosen;
  const bool woman = chosen == VisitorGender::FEMALE;

  // 1. Body.
  if (const Material* body = Pick(woman ? femaleMaterials : maleMaterials))
    if (bodyRenderer) bodyRenderer->materials = {*body};

  // 2. Accessories.
  auto showHead = [this] {
    if (const Ref<GameObject>* head = Pick(headAccessories); head && *head) (*head)->SetActive(true);
  };
  auto showFace = [this, woman] {
    std::vector<Ref<GameObject>> candidates;
    for (const Ref<GameObject>& face : faceAccessories) {
      bool menOnly = std::any_of(faceAccessoriesForMenOnly.begin(), faceAccessoriesForMenOnly.end(),
                                 [&face](const Ref<GameObject>& m) { return m == face; });
      // Men-only pieces are dropped before the draw, so a woman's pick is spread evenly over the
      // rest.
      if (!(woman && menOnly)) candidates.push_back(face);
    }
    if (const Ref<GameObject>* face = Pick(candidates); face && *face) (*face)->SetActive(true);
  };
  auto showHair = [this] {
    const Ref<GameObject>* hair = Pick(femaleHairTransforms);
    if (!hair || !*hair) return;
    // With no colour match the hairpiece keeps its own materials and is still shown.
    if (const Material* colour = MatchingHairMaterial())
      if (MeshRenderer* renderer = RendererOf(*hair)) renderer->materials = {*colour, whiteHairBaseMaterial};
    (*hair)->SetActive(true);
  };
  switch (Random::Range(0, ACCESSORY_DRAWS)) {
    case HEAD_AND_FACE:
      showHead();
      showFace();
      break;
    case HEAD_ONLY: showHead(); break;
    case FACE_ONLY:
      showFace();
      if (woman) showHair();
      break;
    default:
      if (woman) showHair();
      break;
  }

  // 3.
  skinHasBeenSetup = true;
}

void VisitorSkinManager::MockSkin(VisitorSkinManager& source) {
  // 1. Gender and body.
  gender = source.gender;
  if (bodyRenderer && source.bodyRenderer) bodyRenderer->materials = source.bodyRenderer->materials;

  // 2.-3. What the source wears, piece by piece; a man wears no hairpiece.
  Follow(headAccessories, source.headAccessories);
  Follow(faceAccessories, source.faceAccessories);
  if (gender == VisitorGender::FEMALE) {
    Follow(femaleHairTransforms, source.femaleHairTransforms);
    if (const Material* colour = MatchingHairMaterial())
      for (const Ref<GameObject>& hair : femaleHairTransforms)
        if (MeshRenderer* renderer = RendererOf(hair)) renderer->materials = {*colour};
  } else {
    Hide(femaleHairTransforms);
  }

  // 4. The source is free for a fresh look at its next SetupSkin.
  source.skinHasBeenSetup = false;
  // Cleared on the copy too, so a later SetupSkin on this figure draws a new look.
  skinHasBeenSetup = false;
}

const Material* VisitorSkinManager::MatchingHairMaterial() const {
  if (!bodyRenderer || bodyRenderer->materials.empty()) return nullptr;
  std::string_view name = bodyRenderer->materials.front().name;
  // The first match wins, in this order. The pointer returned is to a member, so it lasts only as
  // long as this component.
  if (name.find("blondhair") != std::string_view::npos) return &blondHairMaterial;
  if (name.find("redhair") != std::string_view::npos) return &redHairMaterial;
  if (name.find("brownhair") != std::string_view::npos) return &brownHairMaterial;
  if (name.find("darkhair") != std::string_view::npos) return &darkHairMaterial;
  return nullptr;
}

}  // namespace lumora
