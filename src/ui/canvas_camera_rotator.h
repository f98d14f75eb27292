#pragma once
// Keeps a world-space interface canvas (a label over an enclosure) turned toward the camera.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Canvas;
class Camera;
class RectTransform;

class CanvasCameraRotator : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<RectTransform> rectTransform;
  // The camera the canvas faces and takes its touches through.
  Ref<Camera> eventCamera;
  bool initialized = false;

  void Start() override;
  void Update() override;
};

}  // namespace lumora
