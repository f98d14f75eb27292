/*
 * Shows a panel with two consent switches and stores the player's choices in a table of the
 * service log. The publisher SDK's request leads to Show, which loads the latest stored values
 * into the switches before the panel appears. A flipped switch repaints itself and adds a row at
 * once, so closing the panel only hides it. The builder makes the objects, wires the component to
 * them and leaves the panel hidden.
 */
#include "content/interface/privacy_screen.h"

#include <fmt/format.h>

#include <string>

#include "content/interface/widgets.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/outside/outside_services.h"
#include "platform/outside/ov_views.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumora {

namespace {
constexpr int PRIVACY_SORTING_ORDER = 60;
// Adds a row and leaves the older ones, so the table is a history of changes and the newest row of
// a setting is the one in force.
constexpr std::string_view INSERT_CONSENT = "INSERT INTO privacy_consent(time, setting, value) VALUES(?, ?, ?)";
// Half the knob's travel: its outer edge reaches 40 + 35 = 75 of the track's half width of 85,
// leaving a margin of 10 at either end.
constexpr float KNOB_X = 40.0f;

// Repeating this is harmless, so both Awake and RecordedConsent call it and neither relies on the
// other having run first.
void DefineTable(ServiceLog& log) {
  log.Define(
      "CREATE TABLE IF NOT EXISTS privacy_consent("
      "id INTEGER PRIMARY KEY, time TEXT NOT NULL, setting TEXT NOT NULL, value INTEGER NOT NULL)");
}

// The toggle's look follows its state: knob right and green when on, left and grey when off.
void PaintToggle(Toggle* toggle) {
  GameObject* track = toggle->gameObject();
  if (auto* image = track->GetComponent<Image>()) image->color = toggle->isOn ? palette::GREEN : palette::GREY;
  // Found by name among the track's children, so the name must match the one ConsentRow gives.
  if (Transform* knob = track->transform.Find("Knob")) knob->localPosition.x = toggle->isOn ? KNOB_X : -KNOB_X;
}

// labelKey names the label's text object: the text comes from the tables at scene start.
OvToggle* ConsentRow(Scene& scene, GameObject* card, const char* name, const char* labelKey, float y) {
  GameObject* row = UiElement(scene, name, card, {0.5f, 1.0f}, {740, 120}, {0, y});
  AddRounded(row, {0.93f, 0.95f, 0.98f, 1.0f}, 28)->raycastTarget = false;
  GameObject* text = UiStretched(scene, labelKey, row, {32, 0, 190, 0});
  AddText(text, "", {.size = 40, .color = palette::INK, .alignment = TextAlign::MiddleLeft, .outline = 0});
  // The switch's left edge lies 100 + 85 = 185 from the row's right edge, just clear of the label,
  // which stops at 190.
  GameObject* track = UiElement(scene, "Switch", row, {1.0f, 0.5f}, {170, 84}, {-100, 0});
  AddRounded(track, palette::GREEN, 42);
  GameObject* knob = UiElement(scene, "Knob", track, {0.5f, 0.5f}, {70, 70}, {KNOB_X, 0});
  AddRounded(knob, palette::WHITE, 35)->raycastTarget = false;
  // The toggle sits on the track itself because PaintToggle looks for the Image and the knob from
  // the toggle's own object. Row and knob are no raycast targets, so a tap on the knob goes to the
  // track.
  return track->AddComponent<OvToggle>();
}
}  // namespace

// The toggles must be assigned before this runs: a null one is skipped and gets no listener later.
void PrivacyScreen::Awake() {
  DefineTable(*Engine::Current().services().log);
  PublisherSdk().OnPrivacyScreenRequested.Add(
      [self = Ref<PrivacyScreen>(this)] {
        if (self) self->Show();
      },
      this);
  for (auto [toggle, setting] :
       {std::pair{personalisedAdsToggle, PERSONALISED_ADS}, std::pair{analyticsToggle, ANALYTICS}}) {
    if (!toggle) continue;
    // Toggle and setting are captured by value, since the loop's pairs are gone by the time the
    // event fires.
    toggle->onValueChanged.Add(
        [self = Ref<PrivacyScreen>(this), toggle = toggle, setting = setting](bool on) {
          if (toggle) PaintToggle(toggle.Get());
          if (self) self->Record(setting, on);
        },
        this);
  }
}

bool PrivacyScreen::RecordedConsent(std::string_view setting) {
  ServiceLog& log = *Engine::Current().services().log;
  DefineTable(log);
  // Ordered by id and not by time, so a changed device clock can't bring back an older choice.
  // Rows of 1 and then 0 for a setting give false.
  auto rows = log.Query(
      fmt::format("SELECT value FROM privacy_consent WHERE setting = '{}' ORDER BY id DESC LIMIT 1", setting));
  // With no choice stored yet the answer is true, so the switch shows as on; a value that isn't an
  // integer counts as true as well.
  if (rows.empty() || rows[0].empty()) return true;
  const int64_t* value = std::get_if<int64_t>(&rows[0][0]);
  return !value || *value != 0;
}

void PrivacyScreen::Show() {
  if (!panel) return;
  for (auto [toggle, setting] :
       {std::pair{personalisedAdsToggle, PERSONALISED_ADS}, std::pair{analyticsToggle, ANALYTICS}}) {
    if (!toggle) continue;
    // Painted directly after the assignment, so the look doesn't depend on onValueChanged, whose
    // listener would also record a row.
    toggle->isOn = RecordedConsent(setting);
    PaintToggle(toggle.Get());
  }
  panel->SetActive(true);
}

void PrivacyScreen::Close() {
  if (panel) panel->SetActive(false);
}

// Also false when the panel is switched on but a parent of it is inactive.
bool PrivacyScreen::shown() const { return panel && panel->activeInHierarchy(); }

void PrivacyScreen::Record(std::string_view setting, bool value) {
  // The values follow the order of the placeholders in INSERT_CONSENT: time, setting, value.
  Engine::Current().services().log->Record(
      INSERT_CONSENT, {Clock::Format(Clock::NowTicks()), std::string(setting), static_cast<int64_t>(value ? 1 : 0)});
}

PrivacyScreen* BuildPrivacyScreen(Scene& scene) {
  scene.BeginBuild();
  GameObject* root = UiCanvas(scene, "OvPrivacyScreen", PRIVACY_SORTING_ORDER);
  GameObject* panel = UiStretched(scene, "PrivacyPanel", root);
  GameObject* backdrop = UiStretched(scene, "Backdrop", panel);
  // The game behind takes no touch while the screen is up.
  backdrop->AddComponent<OvRawImage>(palette::DIM)->blocksGestures = true;

  GameObject* card = UiElement(scene, "Card", panel, {0.5f, 0.5f}, {860, 920}, {0, 60});
  AddRounded(card, palette::CARD, 44)->blocksGestures = true;
  GameObject* title = UiElement(scene, "TextPrivacySettings", card, {0.5f, 1.0f}, {760, 110}, {0, -80});
  AddText(title, "", {.size = 60, .color = palette::INK, .outline = 0});
  GameObject* body = UiElement(scene, "TextPrivacyChoices", card, {0.5f, 1.0f}, {760, 170}, {0, -210});
  AddText(body, "", {.size = 36, .bold = false, .color = palette::INK, .outline = 0});

  // Put on the root and not on the panel, so that hiding the panel leaves this component active to
  // answer the next request.
  auto* screen = root->AddComponent<PrivacyScreen>();
  screen->panel = panel;
  // Rows are 120 high and their centres 140 apart, which leaves a gap of 20.
  screen->personalisedAdsToggle = ConsentRow(scene, card, "RowPersonalisedAds", "TextPersonalisedAds", -370);
  screen->analyticsToggle = ConsentRow(scene, card, "RowAnalytics", "TextUsageAnalytics", -510);

  GameObject* partners = UiElement(scene, "OvPartnersHyperlink", card, {0.5f, 1.0f}, {640, 90}, {0, -650});
  partners->AddComponent<OvButton>();
  partners->AddComponent<OvPartnersHyperlink>();
  GameObject* partnersText = UiStretched(scene, "TextAdPartners", partners);
  AddText(partnersText, "", {.size = 40, .color = palette::BLUE, .outline = 0});

  GameObject* done = UiElement(scene, "ButtonDone", card, {0.5f, 0.0f}, {420, 120}, {0, 110});
  AddRounded(done, palette::GREEN, 60);
  // Checked again at the click, so the button does nothing once the screen is gone.
  Ref<PrivacyScreen> self = screen;
  done->AddComponent<OvButton>()->onClick.Add(
      [self] {
        if (self) self->Close();
      },
      screen);
  GameObject* doneText = UiStretched(scene, "TextDone", done, {16, 6, 16, 6});
  AddText(doneText, "", {.size = 48, .outline = 4});

  // Hidden from the start; Show is what turns it on.
  panel->SetActive(false);
  scene.EndBuild();
  return screen;
}

}  // namespace lumora
