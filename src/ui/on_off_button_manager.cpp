#include "ui/on_off_button_manager.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/image.h"

namespace lumora {

void OnOffButtonManager::Start() {
  animator = std::make_unique<CustomAnimation>();
  Transform& self = transform();
  if (self.childCount() < 3) return;  // not a switch: no circle and texts to move
  ImageCircle = self.GetChild(0)->gameObject();
  TextOn = self.GetChild(1)->gameObject();
  TextOff = self.GetChild(2)->gameObject();
  glm::vec3 circle = ImageCircle->transform.localPosition;
  onPosition = {std::abs(circle.x), circle.y, circle.z};
  offPosition = {-std::abs(circle.x), circle.y, circle.z};
  started_ = true;
  Switch(Settings().GetInt(playerPrefKey, defaultValue) == 1);
}

// A switch hidden halfway through its slide (its panel closed) would come back with the
// circle between the ends, where every click is ignored: put it where its state says.
void OnOffButtonManager::OnDisable() {
  if (!started_ || !ImageCircle) return;
  ImageCircle->transform.localPosition = Settings().GetInt(playerPrefKey, defaultValue) == 1 ? onPosition : offPosition;
}

void OnOffButtonManager::OnClick() {
  if (!started_ || !ImageCircle) return;
  float x = std::nearbyint(ImageCircle->transform.localPosition.x);  // halves to even
  if (x != std::nearbyint(onPosition.x) && x != std::nearbyint(offPosition.x)) return;
  Switch(Settings().GetInt(playerPrefKey, defaultValue) != 1);
}

void OnOffButtonManager::SwitchOn() { Switch(true); }
void OnOffButtonManager::SwitchOff() { Switch(false); }

void OnOffButtonManager::Switch(bool on) {
  if (!started_) return;
  if (TextOff) TextOff->SetActive(!on);
  if (TextOn) TextOn->SetActive(on);
  if (ImageCircle && animator)
    StartRoutine(animator->MoveObjectLerpAnimation(ImageCircle, on ? onPosition : offPosition, SLIDE_SPEED));
  Settings().SetInt(playerPrefKey, on ? 1 : 0);
  if (Image* image = GetComponent<Image>()) image->color = on ? greenColor : redColor;
  if (on)
    eventActionOn.Fire();
  else
    eventActionOff.Fire();
}

}  // namespace lumora
