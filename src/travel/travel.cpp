/*
 * Carries a helicopter trip from the pad to the next scene. The pad's trigger opens the travel
 * panel, whose SetUp routine refills the buttons at each showing and reports to the tutorial. A
 * press goes through Travel, which lets one trip start, to the Trip routine, which plays the
 * take-off, waits and loads the scene. Separately, HelicopterFinder places an arrow at the
 * screen's edge each frame, using static geometry helpers that work in pixels from the bottom
 * left.
 */
#include "travel/travel.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/game_manager.h"
#include "core/game_names.h"
#include "platform/animation/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/outside/analytics.h"
#include "platform/outside/outside_services.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/game_phase.h"
#include "player/player_manager.h"
#include "services/ga_events.h"
#include "tutorial/onboarding_manager.h"
#include "ui/ui_manager.h"
#include "ui/world_label_fade.h"
#include "world/biome_manager.h"

namespace lumora {
namespace {

float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }  // 0 counts as positive

}  // namespace

// ---- the helicopter and its pad ----------------------------------------------------------------

void TravelAnimationManager::PlayTravelAnimations() {
  for (const Ref<Animation>& animation : helicopterAnimations)
    if (animation) animation->Play();
}

// Reacts to colliders on the Player layer alone, so animals or visitors crossing the pad open
// nothing. The scene's UIManager is preferred; the search is the fallback.
void TravelPanelOpener::OnTriggerEnter(Collider& other) {
  if (!other.gameObject() || other.gameObject()->layer != Layer::Player) return;
  if (UIManager* ui = uIManager ? uIManager.Get() : FindObjectOfType<UIManager>()) ui->OpenTravelPanel();
}

// ---- the panel ---------------------------------------------------------------------------------

const std::array<TravelPanelContentManager::Destination, 6> TravelPanelContentManager::DESTINATIONS = {{
    {"Zoo", SceneType::ZOO},
    {"Savane", SceneType::SAVANA},
    {"Forest", SceneType::FOREST},
    {"Arctic", SceneType::ARCTIC},
    {"Jungle", SceneType::JUNGLE},
    {"Jurassic", SceneType::JURASSIC},
}};

// The zoo needs no unlocking and is tested first, so BiomeOfScene is not asked about it.
bool TravelPanelContentManager::IsUnlocked(SceneType scene) {
  return scene == SceneType::ZOO || BiomeManager::IsBiomeTravelUnlocked(BiomeOfScene(scene));
}

// Returns the member itself, not a copy. The zoo case breaks to the final return, which also gives
// any value outside the enum a valid reference.
Ref<GameObject>& TravelPanelContentManager::ButtonOf(SceneType scene) {
  switch (scene) {
    case SceneType::SAVANA: return savanaButton;
    case SceneType::FOREST: return forestButton;
    case SceneType::ARCTIC: return arcticButton;
    case SceneType::JUNGLE: return jungleButton;
    case SceneType::JURASSIC: return jurassicButton;
    case SceneType::ZOO: break;
  }
  return zooButton;
}

// The flag stays false until SetUp has run to its end, after its waits.
void TravelPanelContentManager::OnEnable() {
  initialized = false;
  StartRoutine(SetUp());
}

// Each showing sets the six buttons up anew: the unlocked ones first, in their order.
Routine TravelPanelContentManager::SetUp() {
  // 1.
  if (!gameManager) gameManager = FindObjectOfType<GameManager>();
  // The wait holds its own Ref and also ends when there is no manager, so the panel still fills
  // instead of waiting forever.
  Ref<GameManager> game = gameManager;
  co_await WaitUntil([game] { return !game || game->isReady; });

  // 2.
  siblingIndex = 0;
  for (const Destination& d : DESTINATIONS) {
    GameObject* object = ButtonOf(d.scene).Get();
    if (!object) continue;
    object->SetActive(true);
    bool unlocked = IsUnlocked(d.scene);
    if (Text* label = object->GetComponentInChildren<Text>(true)) label->text = unlocked ? d.label : LOCKED_TEXT;
    if (Button* button = object->GetComponentInChildren<Button>(true)) {
      // The buttons outlive a showing, so without this each reopening would add one more handler
      // to the same press.
      button->onClick.RemoveAll();
      SceneType scene = d.scene;
      Ref<TravelPanelContentManager> self = this;
      button->onClick.Add(
          [self, scene] {
            if (self) self->Travel(scene);
          },
          this);
      button->interactable = unlocked;
    }
    if (!unlocked) continue;
    if (Transform* lock = object->transform.Find(LOCK_IMAGE_NAME)) lock->gameObject()->SetActive(false);
    // The index advances for unlocked buttons only. With Zoo and Forest unlocked they take places
    // 0 and 1, and the locked ones end up behind them.
    object->transform.SetSiblingIndex(siblingIndex++);
  }

  // 3. No trip to where the keeper already is.
  int here = ActiveScene().buildIndex();
  // The build index is read as a SceneType, so the scenes' build order must match the enum. The
  // range check keeps an index such as -1 from being cast.
  if (here >= 0 && here < static_cast<int>(DESTINATIONS.size()))
    if (GameObject* own = ButtonOf(static_cast<SceneType>(here)).Get()) own->SetActive(false);

  // 4.
  co_await EndOfFrame();
  initialized = true;
  // 5. The tutorial decides which of its travel hooks applies.
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    // Order matters: each completion sets the flag that the activation after it tests. The hooks
    // check the tutorial's state themselves, so all four can be called at every showing.
    onboarding->CompleteReachHelicopter();
    onboarding->ActivateTravelToSavana();
    onboarding->CompleteReachHelicopterSavana();
    onboarding->ActivateTravelToZoo();
  }
}

void TravelPanelContentManager::Travel(SceneType sceneType) {
  // 1. One trip, however many presses.
  if (tripStarted_) return;
  // Nothing in this class clears the flag again; the trip ends by loading a scene.
  tripStarted_ = true;
  // 2.-3.
  AnalyticsService().NewDesignEvent(GAEvents::TRAVEL_TO_ZONE(NameOf(sceneType)));
  StartRoutine(Trip(sceneType));
}

// The tutorial's flags are stored before the wait, so a flight counts even if the game is closed
// during the take-off.
Routine TravelPanelContentManager::Trip(SceneType sceneType) {
  if (PlayerManager* keeper = FindObjectOfType<PlayerManager>()) keeper->HidePlayer();
  if (parentCanvasGroup) parentCanvasGroup->alpha = 0.0f;
  if (travelAnimationManager) travelAnimationManager->PlayTravelAnimations();
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    if (sceneType == SceneType::SAVANA) {
      // Both calls are made on any flight to the savanna; their guards sort out the first flight
      // from the later return. The second can end the tutorial, so it comes last.
      onboarding->CompleteTravelToSavana();
      onboarding->CompleteTravelToSavanahAgain();
    } else if (sceneType == SceneType::ZOO) {
      onboarding->CompleteTravelToZoo();
    }
  }
  co_await WaitForSeconds(TRAVEL_SECONDS);
  if (!gameManager) gameManager = FindObjectOfType<GameManager>();
  if (gameManager) gameManager->LoadScene(static_cast<int>(sceneType));
}

// ---- the arrow ---------------------------------------------------------------------------------

HelicopterFinder::Placement HelicopterFinder::Place(glm::vec3 d, glm::vec2 screen, float h) {
  // Shortening to the square root of 2 keeps the smaller of the two ground components at 1 or
  // below, so the arrow stays h pixels inside the screen. An offset of (10, 0, 10) becomes about
  // (1, 0, 1).
  if (float length = glm::length(d); length > MAX_OFFSET) d *= MAX_OFFSET / length;
  float a = d.x, b = d.z;
  float W = screen.x, H = screen.y;
  Placement p;
  if (std::abs(a) >= std::abs(b)) {  // mostly sideways
    // The larger component only picks the edge by its sign; the smaller one slides the arrow along
    // it. With a 1000 x 600 screen, h = 100 and d = (1, 0, 1), this gives x = 500 + 500 - 100 =
    // 900 and y = 300 + 300 - 100 = 500.
    p.screen = {W / 2 + (W / 2) * SignOf(a) - h * SignOf(a), H / 2 + b * (H / 2) - b * h};
    p.degrees = SignOf(a) > 0 ? 90.0f : -90.0f;
  } else {  // mostly up or down
    p.screen = {W / 2 + a * (W / 2) - a * h, H / 2 + (H / 2) * SignOf(b) - h * SignOf(b)};
    p.degrees = SignOf(b) > 0 ? 180.0f : 0.0f;
  }
  return p;
}

bool HelicopterFinder::Visible(glm::vec2 point, glm::vec2 screen, float halfSize) {
  return point.x >= -halfSize && point.x <= screen.x + halfSize && point.y >= -halfSize &&
         point.y <= screen.y + halfSize;
}

// Moves the centre vertically only. With size 100 on a screen 600 high, a centre at y = 520 over
// an element spanning 500 to 600 goes to 500 - 50 - 4 = 446. The pass limit ends the loop even if
// two elements keep pushing the arrow back and forth.
glm::vec2 HelicopterFinder::KeepClearOfHud(glm::vec2 center, float size, glm::vec2 screen,
                                           const std::vector<glm::vec4>& obstacles) {
  constexpr float GAP = 4.0f;  // pixels between the arrow and what it steps round
  const float half = size * 0.5f;
  // Each move can bring the arrow onto another element; one pass per element settles it.
  for (size_t pass = 0; pass < obstacles.size(); ++pass) {
    bool moved = false;
    for (const glm::vec4& r : obstacles) {
      bool overlaps =
          center.x + half > r.x && center.x - half < r.x + r.z && center.y + half > r.y && center.y - half < r.y + r.w;
      // An element without width or height covers nothing, yet could pass the overlap test, so it
      // is skipped.
      if (!overlaps || r.z <= 0.0f || r.w <= 0.0f) continue;
      center.y = center.y >= screen.y * 0.5f ? r.y - half - GAP : r.y + r.w + half + GAP;
      moved = true;
    }
    if (!moved) break;
  }
  return center;
}

// A fraction of the viewport's width, measured once: 1000 pixels give 170.
void HelicopterFinder::Awake() { HELICOPTER_HALF_SIZE = Camera::ViewportSize().x * HALF_SIZE_OF_WIDTH; }

void HelicopterFinder::Update() { PositionHelicopterOnUI(); }

void HelicopterFinder::PositionHelicopterOnUI() {
  if (!arrowUISprite) return;
  Camera* camera = Camera::main();
  bool seen = true;
  if (camera && helicopterBody) {
    glm::vec3 p = camera->WorldToScreenPoint(helicopterBody->transform.position());
    // A point behind the camera can still project to coordinates within the screen, so depth is
    // tested first.
    seen = p.z > 0.0f && Visible({p.x, p.y}, Camera::ViewportSize(), HELICOPTER_HALF_SIZE);
  }
  // 1.
  if (!player || player->GetGamePhase() != GamePhase::NORMAL || !helicopterBody || seen) {
    // Without a camera, seen keeps its initial true, so the arrow is hidden in that case too.
    if (arrowUISprite->activeSelf()) arrowUISprite->SetActive(false);
    return;
  }
  // 2.
  if (!arrowUISprite->activeSelf()) arrowUISprite->SetActive(true);
  auto* rect = arrowUISprite->GetComponent<RectTransform>();
  // The scale is a divisor further down, so zero is replaced by 1.
  float scale = Canvas::ScaleFactor() > 0.0f ? Canvas::ScaleFactor() : 1.0f;
  float h = rect ? rect->sizeDelta().y * scale : 0.0f;
  Placement place =
      Place(helicopterBody->transform.position() - player->transform().position(), Camera::ViewportSize(), h);
  // The arrow never hides under the gold counter or a button: it steps round them along its edge.
  std::vector<glm::vec4> hud;
  // The arrow may be marked as an obstacle itself and must not dodge its own rectangle.
  for (HudObstacle* o : HudObstacle::Showing())
    if (o->gameObject() != arrowUISprite.Get()) hud.push_back(o->ScreenRect());
  place.screen = KeepClearOfHud(place.screen, h, Camera::ViewportSize(), hud);
  // Turns pixels from the bottom left into canvas units from the centre: (900, 300) on 1000 x 600
  // at scale 2 becomes (200, 0). This fits an arrow anchored at the middle of the canvas.
  if (rect) rect->SetAnchoredPosition((place.screen - Camera::ViewportSize() * 0.5f) / scale);
  arrowUISprite->transform.localRotation = glm::angleAxis(glm::radians(place.degrees), glm::vec3(0, 0, 1));
  if (helicopterUISprite)
    helicopterUISprite->transform.localRotation = glm::angleAxis(glm::radians(-place.degrees), glm::vec3(0, 0, 1));
}

}  // namespace lumora
