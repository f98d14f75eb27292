/*
 * Paints six emoji faces in code and builds the world-space bubble that shows a face, or a coin
 * with an amount, over a visitor. The faces are held as named constants and handed out in pairs by
 * mood. BuildVisitorBubble creates the object tree, gives one Animation to both the VisitorBubble
 * component and the emoji player, and leaves the canvas inactive. After that the Animation alone
 * decides visibility: LateUpdate switches the canvas on while it plays and off once it stops. The
 * clip finds its target by object names, so the names in the tree and the track paths must change
 * together.
 */
#include "content/models/visitor_bubble.h"

#include <cmath>
#include <string>

#include "content/interface/widgets.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "visitors/visitor_emoji_player.h"

namespace lumora {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr int FACE = 128;  // pixels
// The face is laid out around this point with y growing upwards: eyes sit near y 72, mouths below
// y 64.
constexpr glm::vec2 C{FACE * 0.5f, FACE * 0.5f};

constexpr glm::vec4 YELLOW{1.0f, 0.84f, 0.26f, 1.0f};
constexpr glm::vec4 RIM{0.88f, 0.58f, 0.10f, 1.0f};
constexpr glm::vec4 INK{0.30f, 0.18f, 0.10f, 1.0f};
constexpr glm::vec4 MOUTH{0.62f, 0.16f, 0.18f, 1.0f};
constexpr glm::vec4 TONGUE{1.0f, 0.50f, 0.56f, 1.0f};
constexpr glm::vec4 BLUSH{1.0f, 0.45f, 0.45f, 0.45f};
constexpr glm::vec4 HEART{0.93f, 0.20f, 0.32f, 1.0f};
constexpr glm::vec4 WHITE{1.0f};

// An arc of a circle, angles in degrees counter-clockwise from +x.
void Arc(PicturePainter& p, glm::vec2 centre, float radius, float from, float to, float thickness, glm::vec4 color) {
  // Fourteen straight chords stand in for the curve. An eye arc from 20 to 160 degrees gets one
  // chord for each 10 degrees.
  constexpr int STEPS = 14;
  glm::vec2 last = centre + radius * glm::vec2(std::cos(from * PI / 180.0f), std::sin(from * PI / 180.0f));
  for (int i = 1; i <= STEPS; ++i) {
    float a = (from + (to - from) * static_cast<float>(i) / STEPS) * PI / 180.0f;
    glm::vec2 next = centre + radius * glm::vec2(std::cos(a), std::sin(a));
    p.Line(last, next, thickness, color);
    last = next;
  }
}

// The lower half of a disc: an open, laughing mouth.
void OpenSmile(PicturePainter& p, glm::vec2 centre, float radius) {
  std::vector<glm::vec2> mouth;
  // Angles from PI to 2 PI have a negative sine, so the points run below the centre. With centre
  // (64, 56) and radius 27 they go from (37, 56) through (64, 29) to (91, 56), and the straight
  // edge between the ends is the upper lip.
  for (int i = 0; i <= 16; ++i) {
    float a = PI + PI * static_cast<float>(i) / 16.0f;
    mouth.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  p.FillPolygon(mouth, MOUTH);
  // The tongue reaches 0.62 + 0.34 = 0.96 of the radius downwards, so it stays inside the mouth.
  p.FillCircle(centre + glm::vec2(0.0f, -radius * 0.62f), radius * 0.34f, TONGUE);
}

// Two overlapping discs make the lobes and a triangle makes the point. At size 12 the discs have
// radius 6.6 and centres 12 apart, so they meet in the middle, and the tip lies 12.6 below the
// centre.
void Heart(PicturePainter& p, glm::vec2 centre, float size) {
  p.FillCircle(centre + glm::vec2(-size * 0.5f, size * 0.25f), size * 0.55f, HEART);
  p.FillCircle(centre + glm::vec2(size * 0.5f, size * 0.25f), size * 0.55f, HEART);
  const glm::vec2 tip[] = {centre + glm::vec2(-size * 1.02f, size * 0.05f),
                           centre + glm::vec2(size * 1.02f, size * 0.05f), centre + glm::vec2(0.0f, -size * 1.05f)};
  p.FillPolygon(tip, HEART);
}

// The rim goes first and the skin covers most of it. The rim disc sits 3 pixels lower and is 1
// pixel larger, so it shows as a 4 pixel band at the bottom and not at all at the top.
PicturePainter Face(glm::vec4 skin = YELLOW, glm::vec4 rim = RIM) {
  PicturePainter p(FACE, FACE);
  p.FillCircle(C + glm::vec2(0.0f, -3.0f), 58.0f, rim);
  p.FillCircle(C, 57.0f, skin);
  p.FillCircle(C + glm::vec2(-22.0f, 26.0f), 13.0f, {1.0f, 1.0f, 1.0f, 0.4f}, 8.0f);
  return p;
}

// `look` shifts the pupils as a share of the eye's radius. Its length should stay within 1: the
// pupil then reaches at most 0.45 + 0.52 = 0.97 of the radius and stays on the white. For radius
// 13 and look (0.8, 0.45) the shift is about (4.7, 2.6) pixels.
void Eyes(PicturePainter& p, float y, float radius, glm::vec2 look = glm::vec2(0.0f)) {
  for (float x : {44.0f, 84.0f}) {
    p.FillCircle({x, y}, radius, WHITE);
    p.FillCircle(glm::vec2(x, y) + look * radius * 0.45f, radius * 0.52f, INK);
    p.FillCircle(glm::vec2(x, y) + look * radius * 0.45f + glm::vec2(-2.0f, 2.5f), radius * 0.16f, WHITE);
  }
}

PicturePainter PaintHappyLaugh() {
  PicturePainter p = Face();
  for (float x : {44.0f, 84.0f}) Arc(p, {x, 72.0f}, 11.0f, 20.0f, 160.0f, 6.0f, INK);
  OpenSmile(p, {64.0f, 56.0f}, 27.0f);
  p.FillCircle({28.0f, 54.0f}, 9.0f, BLUSH, 4.0f);
  p.FillCircle({100.0f, 54.0f}, 9.0f, BLUSH, 4.0f);
  return p;
}

PicturePainter PaintHappyHearts() {
  PicturePainter p = Face();
  Heart(p, {44.0f, 76.0f}, 12.0f);
  Heart(p, {84.0f, 76.0f}, 12.0f);
  Arc(p, {64.0f, 60.0f}, 27.0f, 205.0f, 335.0f, 6.5f, INK);
  return p;
}

PicturePainter PaintUnhappySad() {
  PicturePainter p = Face();
  for (float x : {44.0f, 84.0f}) p.FillCircle({x, 72.0f}, 7.5f, INK);
  p.Line({30.0f, 86.0f}, {52.0f, 94.0f}, 5.0f, INK);
  p.Line({76.0f, 94.0f}, {98.0f, 86.0f}, 5.0f, INK);
  // The circle's centre lies below the mouth, so this is the top of the circle: the middle is at y
  // 50 and the ends drop to about y 41, a frown.
  Arc(p, {64.0f, 26.0f}, 24.0f, 38.0f, 142.0f, 6.5f, INK);
  p.FillCircle({96.0f, 60.0f}, 6.0f, {0.45f, 0.75f, 1.0f, 1.0f});
  // A triangle on top of the disc turns it into a drop with its point at y 72.
  const glm::vec2 tear[] = {{90.5f, 61.0f}, {101.5f, 61.0f}, {96.0f, 72.0f}};
  p.FillPolygon(tear, {0.45f, 0.75f, 1.0f, 1.0f});
  return p;
}

PicturePainter PaintUnhappyCross() {
  PicturePainter p = Face({1.0f, 0.62f, 0.32f, 1.0f}, {0.86f, 0.34f, 0.12f, 1.0f});
  for (float x : {44.0f, 84.0f}) p.FillCircle({x, 70.0f}, 7.0f, INK);
  // The brows fall towards the nose, from y 92 to y 82, which reads as anger. The sad face has
  // them rise towards the nose instead.
  p.Line({28.0f, 92.0f}, {54.0f, 82.0f}, 6.0f, INK);
  p.Line({74.0f, 82.0f}, {100.0f, 92.0f}, 6.0f, INK);
  Arc(p, {64.0f, 22.0f}, 26.0f, 50.0f, 130.0f, 6.5f, INK);
  return p;
}

PicturePainter PaintCuriousWow() {
  PicturePainter p = Face();
  Eyes(p, 72.0f, 14.0f);
  p.Line({30.0f, 94.0f}, {54.0f, 98.0f}, 5.0f, INK);
  p.Line({74.0f, 98.0f}, {98.0f, 94.0f}, 5.0f, INK);
  p.FillCircle({64.0f, 36.0f}, 11.0f, MOUTH);
  p.FillCircle({64.0f, 33.0f}, 5.0f, TONGUE);
  return p;
}

PicturePainter PaintCuriousLook() {
  PicturePainter p = Face();
  Eyes(p, 70.0f, 13.0f, {0.8f, 0.45f});
  p.Line({72.0f, 96.0f}, {98.0f, 102.0f}, 5.0f, INK);
  p.Line({30.0f, 90.0f}, {54.0f, 90.0f}, 5.0f, INK);
  Arc(p, {72.0f, 46.0f}, 14.0f, 215.0f, 320.0f, 5.5f, INK);
  return p;
}

// Each constant pairs a picture name with the function that paints it. The accessors below call
// Get() on their first use and keep the results.
const PaintedOnce HAPPY_LAUGH("Emojis/happy_laugh", PaintHappyLaugh);
const PaintedOnce HAPPY_HEARTS("Emojis/happy_hearts", PaintHappyHearts);
const PaintedOnce UNHAPPY_SAD("Emojis/unhappy_sad", PaintUnhappySad);
const PaintedOnce UNHAPPY_CROSS("Emojis/unhappy_cross", PaintUnhappyCross);
const PaintedOnce CURIOUS_WOW("Emojis/curious_wow", PaintCuriousWow);
const PaintedOnce CURIOUS_LOOK("Emojis/curious_look", PaintCuriousLook);

// The bubble pops up, settles, stays a moment and shrinks away to nothing.
AnimationClip PopClip() {
  // The scale overshoots to 1.22, dips to 0.94, holds at 1 from 0.3 to 1.55 seconds and then
  // shrinks. It starts and ends at 0, the same scale the bubble rests at.
  AnimationTrack scale{"Canvas/Bubble",
                       TrackProperty::LocalScale,
                       Interpolation::Smooth,
                       {{0.0f, glm::vec3(0.0f)},
                        {0.12f, glm::vec3(1.22f)},
                        {0.22f, glm::vec3(0.94f)},
                        {0.3f, glm::vec3(1.0f)},
                        {1.55f, glm::vec3(1.0f)},
                        {1.8f, glm::vec3(0.0f)}}};
  AnimationTrack tilt{
      "Canvas/Bubble",
      TrackProperty::LocalRotation,
      Interpolation::Smooth,
      {{0.0f, {0.0f, 0.0f, -12.0f}}, {0.16f, {0.0f, 0.0f, 6.0f}}, {0.3f, glm::vec3(0.0f)}, {1.8f, glm::vec3(0.0f)}}};
  // The clip has to play once: a looping one would keep IsPlaying true, and the canvas would stay
  // on.
  return AnimationClip{VISITOR_BUBBLE_CLIP, 1.8f, WrapMode::Once, {scale, tilt}};
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<Picture>& HappyFacePictures() {
  static const std::vector<Picture> pictures = {HAPPY_LAUGH.Get(), HAPPY_HEARTS.Get()};
  return pictures;
}

const std::vector<Picture>& UnhappyFacePictures() {
  static const std::vector<Picture> pictures = {UNHAPPY_SAD.Get(), UNHAPPY_CROSS.Get()};
  return pictures;
}

const std::vector<Picture>& CuriousFacePictures() {
  static const std::vector<Picture> pictures = {CURIOUS_WOW.Get(), CURIOUS_LOOK.Get()};
  return pictures;
}

// Every visitor's bubble comes here every frame, nearly all of them resting: each reference is
// looked up once.
void VisitorBubble::LateUpdate() {
  const Animation* popping = pop.Get();
  // A missing Animation counts as not playing, so the canvas is then hidden rather than left as it
  // was.
  const bool playing = popping && popping->IsPlaying();
  GameObject* shown = canvas.Get();
  if (!shown) return;
  // SetActive is called only when the state changes, not on each frame.
  if (shown->activeSelf() != playing) shown->SetActive(playing);
  if (!playing) return;
  // Copying the camera's rotation keeps the canvas parallel to the view. Without a main camera it
  // keeps its last rotation.
  if (Camera* camera = Camera::main()) shown->transform.SetRotation(camera->transform().rotation());
}

VisitorEmojiPlayer* BuildVisitorBubble(Scene& scene, GameObject* visitor) {
  GameObject* root = scene.Create("EmojiCanvas", visitor);
  root->transform.localPosition = {0.0f, VISITOR_BUBBLE_HEIGHT, 0.0f};
  // The Animation sits on the root because its track paths begin with "Canvas/Bubble", counted
  // from there.
  auto* pop = root->AddComponent<Animation>(std::vector<AnimationClip>{PopClip()});
  pop->clip = VISITOR_BUBBLE_CLIP;

  GameObject* canvasObject = scene.Create("Canvas", root);
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  // At this scale the 220 by 130 canvas measures 1.43 by 0.845 in the world.
  canvas->worldScale = 0.0065f;
  canvasObject->AddComponent<RectTransform>()->SetSizeDelta({220.0f, 130.0f});
  // This component belongs on the root, not on the canvas it switches off, so that it can go on
  // updating and switch the canvas back on.
  auto* shower = root->AddComponent<VisitorBubble>();
  shower->pop = pop;
  shower->canvas = canvasObject;

  // Everything hangs from "Bubble", which rests at scale 0 between two pops.
  GameObject* bubble = UiStretched(scene, "Bubble", canvasObject);
  bubble->transform.localScale = glm::vec3(0.0f);
  GameObject* emoji = UiElement(scene, "Emoji", bubble, {0.5f, 0.5f}, {124.0f, 124.0f}, {0.0f, 0.0f});
  Image* emojiImage = AddPicture(emoji, CuriousFacePictures().front());
  // The coin spans x -104 to -32 and the text box begins at -37, aligned left, so the amount
  // follows right after the coin.
  GameObject* coin = UiElement(scene, "CashImage", bubble, {0.5f, 0.5f}, {72.0f, 72.0f}, {-68.0f, 0.0f});
  Image* coinImage = AddPicture(coin, Icon(PicturePainter::Icon::Coin));
  GameObject* cash = UiElement(scene, "CashText", bubble, {0.5f, 0.5f}, {150.0f, 96.0f}, {38.0f, 0.0f});
  Text* cashText = AddText(cash, "",
                           {.size = 64,
                            .color = {1.0f, 0.93f, 0.45f, 1.0f},
                            .alignment = TextAlign::MiddleLeft,
                            .outline = 6,
                            .minSize = 36});
  canvasObject->SetActive(false);

  auto* player = root->AddComponent<VisitorEmojiPlayer>();
  player->GoodEmojis = HappyFacePictures();
  player->BadEmojis = UnhappyFacePictures();
  player->LookAtEmojis = CuriousFacePictures();
  player->emojiImage = emojiImage;
  player->cashText = cashText;
  player->cashImage = coinImage;
  // This is the same Animation that VisitorBubble watches, so starting it is enough to make the
  // canvas appear.
  player->bubbleAnimation = pop;
  return player;
}

}  // namespace lumora
