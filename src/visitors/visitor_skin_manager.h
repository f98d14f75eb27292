#pragma once
// A visitor's look: a male or female body material, sometimes a head or face accessory, and
// for women a hairpiece coloured after the body material's hair colour. A visitor stepping off
// the boat copies the look of the figure it replaces.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/material.h"

namespace lumora {

class GameObject;
class MeshRenderer;

enum class VisitorGender { MALE = 0, FEMALE = 1, NOT_SET = 2 };

class VisitorSkinManager : public Component {
 public:
  // Set in the scene.
  std::vector<Material> maleMaterials;
  std::vector<Material> femaleMaterials;
  std::vector<Ref<GameObject>> headAccessories;
  std::vector<Ref<GameObject>> headAccessoriesWithNoHair;
  std::vector<Ref<GameObject>> faceAccessories;
  std::vector<Ref<GameObject>> faceAccessoriesForMenOnly;
  std::vector<Ref<GameObject>> femaleHairTransforms;  // hairpieces, each with a MeshRenderer
  Ref<MeshRenderer> bodyRenderer;
  Material blondHairMaterial, redHairMaterial, brownHairMaterial, darkHairMaterial, whiteHairBaseMaterial;

  VisitorGender gender = VisitorGender::NOT_SET;
  bool skinHasBeenSetup = false;

  void SetupSkin();
  void SetupSkin(VisitorGender chosen);
  void MockSkin(VisitorSkinManager& source);

 private:
  void ClearSkin();
  const Material* MatchingHairMaterial() const;
};

}  // namespace lumora
