#include "platform/ui/ui_system.h"

#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_gl_backend.h"
#include "platform/ui/ui_tree.h"

namespace lumora {

struct UiSystem::Backend {
  // The element a gesture started on, while the finger is down.
  Ref<Button> pressedButton;
  Ref<Toggle> pressedToggle;
  ui::DrawList list;
  ui::GlyphAtlases atlases;
  std::unique_ptr<ui::GlBackend> gl;
  bool glFailed = false;

  void Release() {
    if (Button* b = pressedButton.Get()) b->pressed_ = false;
    pressedButton.Reset();
    pressedToggle.Reset();
  }
};

UiSystem::UiSystem(bool headless) : headless_(headless), backend_(std::make_unique<Backend>()) {}
UiSystem::~UiSystem() = default;

void UiSystem::OnInput() {
  Input& input = Engine::Current().input();
  Backend& b = *backend_;
  // A window's cursor points a hand over whatever takes a click; headless, nobody sees it.
  if (!headless_) {
    ui::Hit over = ui::HitTest(input.pointerPosition());
    if (over.interactable && (over.button || over.toggle)) input.SetCursorShape(CursorShape::Hand);
  }
  if (input.GetPointerDown()) {
    b.Release();
    ui::Hit hit = ui::HitTest(input.pointerPosition());
    if (hit.claims) input.ClaimGestureForInterface();
    if (hit.interactable) {
      b.pressedButton = hit.button;
      b.pressedToggle = hit.toggle;
      if (hit.button) hit.button->pressed_ = true;
    } else if (hit.button) {
      b.pressedButton = hit.button;  // a tap on a button that is off: it may say why
    }
    return;
  }
  if (input.GetPointerUp()) {
    Button* button = b.pressedButton.Get();
    Toggle* toggle = b.pressedToggle.Get();
    b.Release();
    if (!button && !toggle) return;
    // A click needs the finger to lift on the element it went down on.
    ui::Hit hit = ui::HitTest(input.pointerPosition());
    if (button && hit.button == button && !hit.interactable) {
      button->onDisabledClick.Fire();
      return;
    }
    if (!hit.interactable) return;
    if (button && hit.button == button)
      button->Click();
    else if (toggle && hit.toggle == toggle)
      toggle->Click();
    return;
  }
  if (!input.GetPointer()) b.Release();
}

void UiSystem::OnDraw() {
  drawCalls_ = 0;
  if (headless_) return;
  Backend& b = *backend_;
  if (b.glFailed) return;
  if (!b.gl) {
    std::string error;
    b.gl = ui::GlBackend::Create(error);
    if (!b.gl) {
      b.glFailed = true;
      LogOnce("ui.gl", error);
      return;
    }
  }
  glm::vec2 size = Camera::ViewportSize();
  glm::vec2 origin = Camera::ViewportOrigin();
  ui::BuildDrawList(b.list, b.atlases, size);
  drawCalls_ = b.gl->Draw(b.list, b.atlases,
                          glm::ivec4(static_cast<int>(origin.x), static_cast<int>(origin.y), static_cast<int>(size.x),
                                     static_cast<int>(size.y)));
}

}  // namespace lumora
