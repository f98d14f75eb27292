/*
 * Assembles visitors from shared primitive meshes, animates them and dresses them by outfit name.
 * BuildVisitorFigure lays out the joints, adds the hidden accessories and attaches a skin manager
 * holding the outfit and hair materials. VisitorFigure then watches the name of the torso's front
 * material: when it changes, Refresh looks it up in the outfit tables and swaps meshes, tints and
 * scale to match. VisitorTemplate puts a collider, a navigation agent, the bubble and a disabled
 * Visitor on top of such a figure. Object names, clip track paths and outfit names are the keys
 * that tie these parts together, so a rename has to be made on both sides.
 */
#include "content/models/visitor_model.h"
#include "core/game_names.h"

#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "content/models/model_mesh.h"
#include "content/models/visitor_bubble.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"
#include "visitors/boat.h"
#include "visitors/visitor.h"
#include "visitors/visitor_emoji_player.h"
#include "visitors/visitor_skin_manager.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;
using models::Track;

// Surfaces painted white take the renderer's colour unchanged, which lets one shared mesh serve
// several skin, hair and cloth colours.
constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec4 SHOE = Rgb(0x4A4A52);
constexpr glm::vec4 EYE = Rgb(0x26262E);
constexpr glm::vec4 MOUTH = Rgb(0xB04A4A);
constexpr glm::vec4 FOLD = Rgb(0xD4D4D4);  // a seam or collar: the outfit a shade darker

// The figure's joints, from its feet.
constexpr float HIP_HEIGHT = 0.55f;
// Added to the hip height of 0.55, this puts the shoulders at 0.95 and the neck at 1.0 above the
// feet, before the outfit's scale.
constexpr glm::vec3 SHOULDER{0.235f, 0.4f, 0.0f};  // from the hips
constexpr glm::vec3 NECK{0.0f, 0.45f, 0.0f};       // from the hips
constexpr float HIP_SPREAD = 0.09f;
constexpr float HEAD_RADIUS = 0.2f;
constexpr float HEAD_CENTRE = 0.22f;  // above the neck

// ---- meshes -------------------------------------------------------------------------------

// A triangle turned to face away from `inside`.
void Facing(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec4 color) {
  // The cross product gives the side the triangle faces. If it points towards `inside`, swapping
  // two corners turns it round, so callers may list corners in either order as long as `inside`
  // really lies behind the face.
  glm::vec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
  models::AddTriangle(m, a, b, c, color);
}

// A cone cut flat at the top, standing on y = 0.
Mesh Frustum(float bottom, float top, float height, glm::vec4 color, int sides = 12) {
  Mesh m;
  // The middle of the solid serves as the inner point for the slanted walls.
  const glm::vec3 mid{0.0f, height * 0.5f, 0.0f};
  for (int i = 0; i < sides; ++i) {
    // Each pass builds one slice between two neighbouring angles: two wall triangles and one for
    // each cap. With 12 sides that is 48 triangles, and the last slice ends at a full turn, where
    // the first began.
    float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(sides);
    glm::vec3 b0{bottom * std::cos(a0), 0.0f, bottom * std::sin(a0)},
        b1{bottom * std::cos(a1), 0.0f, bottom * std::sin(a1)};
    glm::vec3 t0{top * std::cos(a0), height, top * std::sin(a0)}, t1{top * std::cos(a1), height, top * std::sin(a1)};
    Facing(m, b0, b1, t1, mid, color);
    Facing(m, b0, t1, t0, mid, color);
    // The inner point lies below the top cap, so the cap faces up. The bottom cap takes a point
    // above it and faces down.
    Facing(m, {0.0f, height, 0.0f}, t0, t1, {0.0f, -1.0f, 0.0f}, color);
    Facing(m, {0.0f, 0.0f, 0.0f}, b1, b0, {0.0f, 1.0f, 0.0f}, color);
  }
  return m;
}

// Legs hang from the hip; the shoe reaches the ground.
Mesh TrouserLeg() {
  Mesh m;
  m.Append(shapes::Cylinder(0.082f, HIP_HEIGHT - 0.04f, WHITE, 5), Place({0.0f, -HIP_HEIGHT + 0.04f, 0.0f}));
  // The mesh's origin is the hip joint, so everything is placed at negative y and a rotation of
  // the object swings the whole leg. The ground is at -HIP_HEIGHT.
  m.Append(shapes::RoundedBox({0.13f, 0.08f, 0.21f}, 0.04f, SHOE, 1), Place({0.0f, -HIP_HEIGHT + 0.04f, 0.035f}));
  return m;
}

Mesh BareLeg() {
  Mesh m;
  m.Append(shapes::Cylinder(0.058f, HIP_HEIGHT - 0.04f, WHITE, 5), Place({0.0f, -HIP_HEIGHT + 0.04f, 0.0f}));
  m.Append(shapes::RoundedBox({0.12f, 0.075f, 0.2f}, 0.035f, SHOE, 1), Place({0.0f, -HIP_HEIGHT + 0.0375f, 0.035f}));
  return m;
}

// A shirt: a rounded chest with sleeves over the shoulders and a collar; the hips hold the legs.
Mesh Shirt() {
  Mesh m;
  m.Append(shapes::RoundedBox({0.4f, 0.44f, 0.24f}, 0.08f, WHITE, 2), Place({0.0f, 0.02f, 0.0f}));
  m.Append(shapes::Box({0.38f, 0.1f, 0.22f}, FOLD), Place({0.0f, -0.04f, 0.0f}));
  // The sleeve caps sit at x 0.19, about 0.067 from the shoulder joint. That is within their
  // radius of 0.09, so they hide the top of the arm while it swings.
  for (float x : {-SHOULDER.x + 0.045f, SHOULDER.x - 0.045f})
    m.Append(shapes::Sphere(0.09f, WHITE, 3, 6), Place({x, SHOULDER.y - 0.05f, 0.0f}));
  m.Append(shapes::Cylinder(0.085f, 0.03f, FOLD, 6), Place({0.0f, NECK.y - 0.02f, 0.0f}));
  return m;
}

// A dress: a fitted top flaring into a skirt down to the knees.
Mesh Dress() {
  Mesh m;
  m.Append(shapes::RoundedBox({0.32f, 0.24f, 0.2f}, 0.07f, WHITE, 2), Place({0.0f, 0.22f, 0.0f}));
  // The skirt runs from 0.24 below the hips to 0.12 above them, so its hem hangs 0.31 above the
  // ground and covers the tops of the legs.
  m.Append(Frustum(0.29f, 0.155f, 0.36f, WHITE, 10), Place({0.0f, -0.24f, 0.0f}));
  // The hem band is about 0.01 wider than the skirt at its upper edge. Flush with the skirt, the
  // two surfaces would fight for the same pixels.
  m.Append(Frustum(0.295f, 0.29f, 0.04f, FOLD, 10), Place({0.0f, -0.25f, 0.0f}));
  for (float x : {-SHOULDER.x + 0.06f, SHOULDER.x - 0.06f})
    m.Append(shapes::Sphere(0.075f, WHITE, 3, 6), Place({x, SHOULDER.y - 0.05f, 0.0f}));
  return m;
}

// Arms hang from the shoulder, bare below the sleeve.
Mesh Arm() {
  Mesh m;
  // The origin is the shoulder joint, so rotating the arm object swings it from there.
  m.Append(shapes::Capsule(0.052f, 0.4f, WHITE, 2, 5), Place({0.0f, -0.4f, 0.0f}));
  m.Append(shapes::Sphere(0.066f, WHITE, 2, 5), Place({0.0f, -0.4f, 0.0f}));
  return m;
}

// The head sits on the neck: skin, eyes, nose and a smile.
Mesh Head() {
  Mesh m;
  m.Append(shapes::Cylinder(0.06f, 0.08f, WHITE, 5), Place({0.0f, -0.02f, 0.0f}));
  m.Append(shapes::Sphere(HEAD_RADIUS, WHITE, 4, 8), Place({0.0f, HEAD_CENTRE, 0.0f}));
  // The face looks along +z. Eyes, mouth, glasses and cap peak go to positive z, while hair is
  // pushed towards negative z.
  for (float x : {-0.072f, 0.072f})
    m.Append(shapes::Box({0.045f, 0.05f, 0.02f}, EYE), Place({x, HEAD_CENTRE + 0.025f, 0.178f}));
  m.Append(shapes::Sphere(0.03f, models::Shade(WHITE, -0.12f), 2, 4), Place({0.0f, HEAD_CENTRE - 0.01f, 0.198f}));
  m.Append(shapes::Box({0.075f, 0.018f, 0.02f}, MOUTH), Place({0.0f, HEAD_CENTRE - 0.075f, 0.183f}));
  return m;
}

// The figure's own hair: short for a man, fuller over the ears for a woman.
Mesh ShortHair() {
  Mesh m;
  // The hair is a slightly larger sphere moved up by 0.05 and back by 0.045. Its front reaches
  // only z 0.163 against the head's 0.2, which leaves the face bare.
  m.Append(shapes::Sphere(0.208f, WHITE, 4, 8), Place({0.0f, HEAD_CENTRE + 0.05f, -0.045f}, {}, {1.0f, 0.92f, 1.0f}));
  return m;
}

Mesh FullHair() {
  Mesh m;
  m.Append(shapes::Sphere(0.214f, WHITE, 4, 9), Place({0.0f, HEAD_CENTRE + 0.045f, -0.05f}));
  for (float x : {-0.17f, 0.17f})
    m.Append(shapes::Sphere(0.085f, WHITE, 2, 5), Place({x, HEAD_CENTRE - 0.02f, -0.05f}, {}, {0.8f, 1.3f, 1.0f}));
  return m;
}

// ---- hairpieces, hats and face accessories (positions from the neck) ----------------------

Mesh Ponytail() {
  Mesh m;
  m.Append(shapes::Sphere(0.07f, WHITE, 3, 7), Place({0.0f, HEAD_CENTRE + 0.1f, -0.2f}));
  m.Append(shapes::Capsule(0.065f, 0.3f, WHITE, 2, 7), Place({0.0f, HEAD_CENTRE + 0.1f, -0.22f}, {155.0f, 0.0f, 0.0f}));
  return m;
}

Mesh Bun() {
  Mesh m;
  m.Append(shapes::Sphere(0.11f, WHITE, 4, 8), Place({0.0f, HEAD_CENTRE + 0.21f, -0.07f}));
  return m;
}

Mesh LongHair() {
  Mesh m;
  m.Append(shapes::RoundedBox({0.4f, 0.42f, 0.14f}, 0.06f, WHITE, 2), Place({0.0f, HEAD_CENTRE - 0.22f, -0.12f}));
  for (float x : {-0.185f, 0.185f})
    m.Append(shapes::RoundedBox({0.07f, 0.3f, 0.2f}, 0.03f, WHITE, 2), Place({x, HEAD_CENTRE - 0.16f, -0.03f}));
  return m;
}

Mesh Bob() {
  Mesh m;
  m.Append(shapes::Sphere(0.232f, WHITE, 5, 10), Place({0.0f, HEAD_CENTRE + 0.03f, -0.06f}, {}, {1.0f, 0.95f, 1.0f}));
  for (float x : {-0.19f, 0.19f})
    m.Append(shapes::RoundedBox({0.09f, 0.2f, 0.24f}, 0.04f, WHITE, 2), Place({x, HEAD_CENTRE - 0.07f, -0.02f}));
  return m;
}

// Only white and the darker FOLD are used, so the red and the blue cap can share this mesh and
// differ by the renderer's tint.
Mesh Cap() {
  Mesh m;
  m.Append(shapes::Sphere(0.215f, WHITE, 3, 9), Place({0.0f, HEAD_CENTRE + 0.08f, 0.0f}, {}, {1.0f, 0.62f, 1.0f}));
  m.Append(shapes::Cylinder(0.216f, 0.06f, WHITE, 9), Place({0.0f, HEAD_CENTRE + 0.05f, 0.0f}));
  m.Append(shapes::RoundedBox({0.3f, 0.03f, 0.22f}, 0.08f, FOLD, 2),
           Place({0.0f, HEAD_CENTRE + 0.07f, 0.2f}, {-8.0f, 0.0f, 0.0f}));
  m.Append(shapes::Sphere(0.03f, FOLD, 2, 5), Place({0.0f, HEAD_CENTRE + 0.215f, 0.0f}));
  return m;
}

// The colours are painted into the mesh, so its renderer must be tinted white to show them as they
// are.
Mesh SunHat() {
  constexpr glm::vec4 STRAW = Rgb(0xF2D77E);
  constexpr glm::vec4 RIBBON = Rgb(0xE8557A);
  Mesh m;
  m.Append(shapes::Cylinder(0.38f, 0.025f, STRAW, 16), Place({0.0f, HEAD_CENTRE + 0.1f, 0.0f}));
  m.Append(Frustum(0.2f, 0.16f, 0.14f, STRAW, 12), Place({0.0f, HEAD_CENTRE + 0.11f, 0.0f}));
  // The ribbon follows the crown's slope about 0.005 outside it: 0.202 against 0.197 at its lower
  // edge, 0.19 against 0.186 at its upper edge.
  m.Append(Frustum(0.202f, 0.19f, 0.04f, RIBBON, 12), Place({0.0f, HEAD_CENTRE + 0.12f, 0.0f}));
  return m;
}

Mesh BucketHat() {
  constexpr glm::vec4 CLOTH = Rgb(0x8DB86B);
  Mesh m;
  // The brim ends at 0.11 above the head's centre and the crown starts at 0.1, so they overlap and
  // leave no gap.
  m.Append(Frustum(0.3f, 0.22f, 0.07f, models::Shade(CLOTH, -0.08f), 12), Place({0.0f, HEAD_CENTRE + 0.04f, 0.0f}));
  m.Append(Frustum(0.22f, 0.17f, 0.16f, CLOTH, 12), Place({0.0f, HEAD_CENTRE + 0.1f, 0.0f}));
  return m;
}

Mesh Glasses(glm::vec4 frame, glm::vec4 lens) {
  Mesh m;
  const float y = HEAD_CENTRE + 0.025f, z = 0.2f;
  for (float x : {-0.075f, 0.075f}) {
    m.Append(shapes::RoundedBox({0.1f, 0.075f, 0.015f}, 0.025f, frame, 1), Place({x, y, z}));
    // The lens is smaller and thinner than the frame, so without this step forward it would vanish
    // inside it.
    m.Append(shapes::RoundedBox({0.076f, 0.054f, 0.012f}, 0.02f, lens, 1), Place({x, y, z + 0.006f}));
    // The side arms sit at 0.075 * 2.55 = 0.191 from the middle, next to the head's radius of 0.2.
    m.Append(shapes::Box({0.015f, 0.015f, 0.14f}, frame), Place({x * 2.55f, y + 0.01f, z - 0.07f}));
  }
  m.Append(shapes::Box({0.05f, 0.014f, 0.014f}, frame), Place({0.0f, y + 0.01f, z}));
  return m;
}

Mesh Moustache() {
  Mesh m;
  // The sign mirrors both the position and the tilt, so the two halves stay symmetrical.
  for (float side : {-1.0f, 1.0f})
    m.Append(shapes::Sphere(0.04f, WHITE, 3, 6),
             Place({side * 0.038f, HEAD_CENTRE - 0.048f, 0.186f}, {0.0f, 0.0f, side * 14.0f}, {1.4f, 0.55f, 0.6f}));
  return m;
}

Mesh Beard() {
  Mesh m;
  m.Append(shapes::Sphere(0.16f, WHITE, 4, 9), Place({0.0f, HEAD_CENTRE - 0.1f, 0.06f}, {}, {1.15f, 0.85f, 0.95f}));
  for (float side : {-1.0f, 1.0f})
    m.Append(shapes::Sphere(0.04f, WHITE, 3, 6),
             Place({side * 0.04f, HEAD_CENTRE - 0.045f, 0.19f}, {0.0f, 0.0f, side * 12.0f}, {1.3f, 0.55f, 0.6f}));
  return m;
}

// The name is the key under which the mesh is shared, so each different shape needs its own name
// here.
MeshHandle Shared(const char* name, Mesh (*build)()) {
  return models::SharedMesh(std::string("Visitor/") + name, build);
}

// ---- looks --------------------------------------------------------------------------------

constexpr glm::vec4 SKIN_TONES[] = {Rgb(0xF7D4B4), Rgb(0xEAB68E), Rgb(0xC88B5F), Rgb(0x8E5B3C)};
constexpr glm::vec4 JEANS = Rgb(0x4A6AA8), KHAKI = Rgb(0xC9A66E), GREY = Rgb(0x707684), NAVY = Rgb(0x34405E);

// One row of the wardrobe. The name does three jobs: it names the material, it is the key Refresh
// looks up, and its ending selects the hair colour.
struct Outfit {
  const char* name;
  uint32_t colour;
  // An index into SKIN_TONES, used as it stands, so it has to stay within 0 to 3.
  int skin;
  // Women's rows leave this empty, because Refresh gives their bare legs the skin tone instead.
  glm::vec4 trousers;  // men only
  float size;          // the figure's scale
};

// The first row is also the outfit a new figure starts with and the one an unknown name falls back
// to. As an example, "MaleShirtRed_darkhair" means a red shirt, skin tone 2, khaki trousers, a
// scale of 1.04 and dark hair.
const Outfit MALE_OUTFITS[] = {
    {"MaleShirtSky_brownhair", 0x5BB8F0, 0, JEANS, 1.0f},   {"MaleShirtRed_darkhair", 0xE8483E, 2, KHAKI, 1.04f},
    {"MaleShirtGreen_blondhair", 0x5CC85A, 0, GREY, 0.97f}, {"MaleShirtOrange_redhair", 0xFF9A2E, 1, NAVY, 1.02f},
    {"MaleShirtNavy_blondhair", 0x3A5A9C, 1, KHAKI, 1.05f}, {"MaleShirtYellow_darkhair", 0xFFD23E, 3, JEANS, 0.99f},
    {"MaleShirtTeal_brownhair", 0x2FB5A8, 2, GREY, 1.03f},  {"MaleShirtPurple_darkhair", 0x8A63D2, 3, KHAKI, 0.96f},
    {"MaleShirtWhite_redhair", 0xF4F4F0, 0, NAVY, 1.0f},
};
const Outfit FEMALE_OUTFITS[] = {
    {"FemaleCoralDress_redhair", 0xFF7A6B, 0, {}, 0.95f},    {"FemalePinkDress_blondhair", 0xFF8FC8, 1, {}, 0.97f},
    {"FemaleLilacDress_darkhair", 0xB48CF0, 3, {}, 0.94f},   {"FemaleMintDress_brownhair", 0x7EDDB0, 2, {}, 0.98f},
    {"FemaleYellowDress_brownhair", 0xFFD85A, 3, {}, 0.95f}, {"FemaleSkyDress_blondhair", 0x6CC4FF, 0, {}, 0.96f},
    {"FemaleRedDress_darkhair", 0xE23D4E, 1, {}, 0.99f},     {"FemaleOrangeDress_redhair", 0xFFA23D, 2, {}, 0.93f},
};

// Whether a look is female follows from the table it came from; the rows themselves don't record
// it.
struct OutfitInfo {
  const Outfit* outfit;
  bool female;
};

// The keys are views of the literals in the two tables and the values point at their rows, both of
// which last as long as the program. emplace keeps the first entry for a repeated name, so names
// must be unique across both tables.
const std::unordered_map<std::string_view, OutfitInfo>& OutfitsByName() {
  static const std::unordered_map<std::string_view, OutfitInfo> byName = [] {
    std::unordered_map<std::string_view, OutfitInfo> m;
    for (const Outfit& o : MALE_OUTFITS) m.emplace(o.name, OutfitInfo{&o, false});
    for (const Outfit& o : FEMALE_OUTFITS) m.emplace(o.name, OutfitInfo{&o, true});
    return m;
  }();
  return byName;
}

// Taking the array by reference lets the compiler deduce its length, so one function handles both
// tables.
template <size_t N>
std::vector<Material> MaterialsOf(const Outfit (&outfits)[N]) {
  std::vector<Material> list;
  // The row's name travels with the material; this is how Refresh later recognises the outfit.
  for (const Outfit& o : outfits) list.push_back(Material{o.name, Rgb(o.colour), {}});
  return list;
}

Material HairMaterial(const char* name, uint32_t colour) { return Material{name, Rgb(colour), {}}; }

// The hair colour an outfit's name carries, in the order the skin manager matches them.
glm::vec4 HairColourOf(const VisitorSkinManager* skin, std::string_view outfit) {
  // A figure without a skin manager gets a fixed brown. With one, a name that holds none of the
  // four hair words gets the manager's brown.
  if (!skin) return Rgb(0x6E4426);
  if (outfit.find("blondhair") != std::string_view::npos) return skin->blondHairMaterial.color;
  if (outfit.find("redhair") != std::string_view::npos) return skin->redHairMaterial.color;
  if (outfit.find("brownhair") != std::string_view::npos) return skin->brownHairMaterial.color;
  if (outfit.find("darkhair") != std::string_view::npos) return skin->darkHairMaterial.color;
  return skin->brownHairMaterial.color;
}

// Only the first material is recoloured. An empty reference or a renderer without materials is
// passed over.
void Tint(const Ref<MeshRenderer>& r, glm::vec4 color) {
  if (r && !r->materials.empty()) r->materials.front().color = color;
}

// Comparing handles first means that going from one shirt to another sets no mesh again.
void Reshape(const Ref<MeshRenderer>& r, MeshHandle mesh) {
  if (r && r->mesh != mesh) r->SetMesh(mesh);
}

// ---- animation ----------------------------------------------------------------------------

constexpr float TAU = 6.28318530717958647692f;
// The left arm takes this with a minus sign and the right arm with a plus, both in the clips and
// in the starting pose.
constexpr float ARM_ROLL = 6.0f;  // the arms hang a little away from the body
constexpr TrackProperty ROT = TrackProperty::LocalRotation;
constexpr TrackProperty POS = TrackProperty::LocalPosition;

// One stride a second at playback speed 1; the visitor plays it at its agent's speed, so the
// feet keep pace with the ground at any speed upgrade.
AnimationClip WalkClip() {
  // The legs swing 30 degrees either way, half a cycle apart: at t = 0.25 the left is at +30 and
  // the right at -30.
  auto leg = [](float phase) {
    return [phase](float t) { return glm::vec3(30.0f * std::sin(TAU * t + phase), 0.0f, 0.0f); };
  };
  auto arm = [](float amplitude, float roll) {
    return [amplitude, roll](float t) { return glm::vec3(amplitude * std::sin(TAU * t), 0.0f, roll); };
  };
  AnimationClip c;
  c.name = "Walk";
  c.length = 1.0f;
  c.wrapMode = WrapMode::Loop;
  // Paths are counted from the object that holds the Animator. Arms and head are children of Torso
  // and rise with its bob, while the legs are its siblings and stay at hip height. The torso track
  // sets the whole local position, so it has to include HIP_HEIGHT; the absolute sine lifts it
  // from 0.55 to 0.58 twice per cycle, once for each step.
  c.tracks = {Track("LeftLeg", ROT, leg(0.0f)),
              Track("RightLeg", ROT, leg(TAU * 0.5f)),
              Track("Torso/LeftArm", ROT, arm(26.0f, -ARM_ROLL)),
              Track("Torso/RightArm", ROT, arm(-26.0f, ARM_ROLL)),
              Track("Torso", POS,
                    [](float t) { return glm::vec3(0.0f, HIP_HEIGHT + 0.03f * std::abs(std::sin(TAU * t)), 0.0f); }),
              Track("Torso/Head", ROT, [](float t) { return glm::vec3(3.0f * std::sin(2.0f * TAU * t), 0.0f, 0.0f); })};
  return c;
}

// Standing: breathing, the arms drifting, the head looking slowly around.
AnimationClip IdleClip() {
  constexpr float LENGTH = 3.2f;
  auto arm = [](float side) {
    // The arms' roll drifts between 3.5 and 8.5 degrees, mirrored by `side`.
    return [side](float t) { return glm::vec3(0.0f, 0.0f, side * (ARM_ROLL + 2.5f * std::sin(TAU * t / LENGTH))); };
  };
  AnimationClip c;
  c.name = "Idle";
  c.length = LENGTH;
  c.wrapMode = WrapMode::Loop;
  // Each wave completes a whole number of cycles in LENGTH, two for the breathing and one for arms
  // and head, so the loop has no jump. The constant leg tracks straighten the legs after a walk.
  c.tracks = {
      Track("Torso", POS,
            [](float t) { return glm::vec3(0.0f, HIP_HEIGHT + 0.01f * std::sin(TAU * t / LENGTH * 2.0f), 0.0f); }),
      Track("Torso/LeftArm", ROT, arm(-1.0f)),
      Track("Torso/RightArm", ROT, arm(1.0f)),
      Track("Torso/Head", ROT, [](float t) { return glm::vec3(-4.0f, 14.0f * std::sin(TAU * t / LENGTH), 0.0f); }),
      Track("LeftLeg", ROT, [](float) { return glm::vec3(0.0f); }),
      Track("RightLeg", ROT, [](float) { return glm::vec3(0.0f); })};
  return c;
}

// One controller is built on first use and handed to each figure.
const AnimatorController& VisitorAnimatorController() {
  static const AnimatorController controller = [] {
    AnimatorController c;
    // Whoever drives the figure has to set a parameter of exactly this name for the states to
    // change.
    c.parameters = {{"velocity", AnimatorParameterType::Float, 0.0f}};
    c.clips = {IdleClip(), WalkClip()};
    // Above 0.1 the figure walks and below it stands. At exactly 0.1 neither condition holds, so
    // the current state stays.
    c.states = {
        {"Idle", "Idle", 1.0f, "", {{"Walk", {{"velocity", ConditionMode::Greater, 0.1f}}, false, 1.0f, 0.15f}}},
        {"Walk", "Walk", 1.0f, "", {{"Idle", {{"velocity", ConditionMode::Less, 0.1f}}, false, 1.0f, 0.2f}}},
    };
    c.defaultState = "Idle";
    return c;
  }();
  return controller;
}

// ---- building -----------------------------------------------------------------------------

GameObject* Part(Scene& scene, const char* name, GameObject* parent, glm::vec3 at) {
  GameObject* part = scene.Create(name, parent);
  part->transform.localPosition = at;
  return part;
}

// Shadows are off unless asked for; of the figure's parts only the legs ask for them.
MeshRenderer* Drawn(Scene& scene, const char* name, GameObject* parent, glm::vec3 at, MeshHandle mesh,
                    bool castShadow = false, glm::vec4 tint = WHITE) {
  return models::AddRenderer(Part(scene, name, parent, at), mesh, castShadow, tint);
}

// An accessory hidden until a look shows it.
GameObject* Accessory(Scene& scene, const char* name, GameObject* head, MeshHandle mesh, glm::vec4 tint,
                      MeshRenderer** renderer = nullptr) {
  // The accessory meshes are already laid out from the neck, which is the head object's origin, so
  // no offset is needed.
  MeshRenderer* r = Drawn(scene, name, head, glm::vec3(0.0f), mesh, false, tint);
  // Callers that have to recolour the piece later can ask for its renderer.
  if (renderer) *renderer = r;
  r->gameObject()->SetActive(false);
  return r->gameObject();
}

// Fills the manager's lists and creates the objects they refer to under the head. The hair
// materials have to be set before the hairpieces are made, since those start with the brown one.
void SetUpSkinManager(Scene& scene, VisitorSkinManager& skin, VisitorFigure& figure, GameObject* head) {
  skin.maleMaterials = VisitorMaleMaterials();
  skin.femaleMaterials = VisitorFemaleMaterials();
  skin.blondHairMaterial = HairMaterial("BlondHair", 0xF2CC62);
  skin.redHairMaterial = HairMaterial("RedHair", 0xCF5A2E);
  skin.brownHairMaterial = HairMaterial("BrownHair", 0x74482A);
  skin.darkHairMaterial = HairMaterial("DarkHair", 0x2F2B2C);
  skin.whiteHairBaseMaterial = HairMaterial("WhiteHairBase", 0xFFFFFF);

  MeshHandle cap = Shared("Cap", Cap);
  skin.headAccessories = {Accessory(scene, "CapRed", head, cap, Rgb(0xE84A3C)),
                          Accessory(scene, "CapBlue", head, cap, Rgb(0x3D8BEB)),
                          Accessory(scene, "SunHat", head, Shared("SunHat", SunHat), WHITE),
                          Accessory(scene, "BucketHat", head, Shared("BucketHat", BucketHat), WHITE)};

  MeshRenderer* moustache = nullptr;
  MeshRenderer* beard = nullptr;
  MeshHandle glasses = models::SharedMesh("Visitor/Glasses", [] { return Glasses(Rgb(0x3A2E2A), Rgb(0xDDF3FF)); });
  MeshHandle sunglasses =
      models::SharedMesh("Visitor/Sunglasses", [] { return Glasses(Rgb(0x1E1E24), Rgb(0x2A3442)); });
  GameObject* moustacheObject = Accessory(scene, "Moustache", head, Shared("Moustache", Moustache), WHITE, &moustache);
  GameObject* beardObject = Accessory(scene, "Beard", head, Shared("Beard", Beard), WHITE, &beard);
  skin.faceAccessories = {Accessory(scene, "Glasses", head, glasses, WHITE),
                          Accessory(scene, "Sunglasses", head, sunglasses, WHITE), moustacheObject, beardObject};
  // These are the same two objects as in faceAccessories, not copies, so the manager can recognise
  // them there.
  skin.faceAccessoriesForMenOnly = {moustacheObject, beardObject};
  // Refresh tints these along with the figure's own hair; until then they are white.
  figure.hairColoured = {moustache, beard};

  // Hairpieces wear the hair colour the skin manager gives them; brown until then.
  const glm::vec4 brown = skin.brownHairMaterial.color;
  skin.femaleHairTransforms = {Accessory(scene, "Ponytail", head, Shared("Ponytail", Ponytail), brown),
                               Accessory(scene, "Bun", head, Shared("Bun", Bun), brown),
                               Accessory(scene, "LongHair", head, Shared("LongHair", LongHair), brown),
                               Accessory(scene, "Bob", head, Shared("Bob", Bob), brown)};
}

}  // namespace

const std::vector<Material>& VisitorMaleMaterials() {
  static const std::vector<Material> list = MaterialsOf(MALE_OUTFITS);
  return list;
}

const std::vector<Material>& VisitorFemaleMaterials() {
  static const std::vector<Material> list = MaterialsOf(FEMALE_OUTFITS);
  return list;
}

// Dresses the figure before its first LateUpdate.
void VisitorFigure::Start() { Refresh(); }

// A new outfit is noticed by looking at the material each frame, so whoever changes it doesn't
// have to notify the figure.
void VisitorFigure::LateUpdate() { Refresh(); }

void VisitorFigure::Refresh() {
  if (!body || body->materials.empty()) return;
  const std::string& outfit = body->materials.front().name;
  // In most frames the work ends at this comparison. Because it looks at the name alone, a new
  // colour under the same name doesn't trigger a change.
  if (outfit == shown_) return;
  shown_ = outfit;

  const auto& byName = OutfitsByName();
  auto found = byName.find(outfit);
  // An unknown name takes shape, skin, trousers and size from the first male outfit. The torso
  // keeps the colour of the material it was given.
  const Outfit& look = found != byName.end() ? *found->second.outfit : MALE_OUTFITS[0];
  bool female = found != byName.end() && found->second.female;
  const glm::vec4 skinTone = SKIN_TONES[look.skin];

  // For "FemaleMintDress_brownhair" the torso becomes the dress, the legs are bare in skin tone 2,
  // the hair is the fuller mesh in brown and the scale is 0.98.
  Reshape(body, female ? Shared("Dress", Dress) : Shared("Shirt", Shirt));
  MeshHandle leg = female ? Shared("BareLeg", BareLeg) : Shared("TrouserLeg", TrouserLeg);
  for (const Ref<MeshRenderer>& r : {leftLeg, rightLeg}) {
    Reshape(r, leg);
    Tint(r, female ? skinTone : look.trousers);
  }
  for (const Ref<MeshRenderer>& r : {leftArm, rightArm, head}) Tint(r, skinTone);
  Reshape(hair, female ? Shared("FullHair", FullHair) : Shared("ShortHair", ShortHair));
  const glm::vec4 hairColour = HairColourOf(skin.Get(), outfit);
  Tint(hair, hairColour);
  for (const Ref<MeshRenderer>& r : hairColoured) Tint(r, hairColour);
  // The scale goes on the inner model, not the root, so collider, agent and bubble keep their
  // size. The model's origin is at the feet, which therefore stay on the ground.
  if (model) model->transform.localScale = glm::vec3(look.size);
}

// The root carries the components and "Model" carries the visible parts. The parent may be null,
// as it is for the template.
GameObject* BuildVisitorFigure(Scene& scene, GameObject* parent, const char* name) {
  GameObject* root = scene.Create(name, parent);
  GameObject* model = scene.Create("Model", root);
  auto* figure = root->AddComponent<VisitorFigure>();
  figure->model = model;

  // The legs reach the ground, so their shadows sit under the feet.
  MeshHandle leg = Shared("TrouserLeg", TrouserLeg);
  figure->leftLeg = Drawn(scene, "LeftLeg", model, {-HIP_SPREAD, HIP_HEIGHT, 0.0f}, leg, true, JEANS);
  figure->rightLeg = Drawn(scene, "RightLeg", model, {HIP_SPREAD, HIP_HEIGHT, 0.0f}, leg, true, JEANS);
  const Material& firstOutfit = VisitorMaleMaterials().front();
  MeshRenderer* torso = Drawn(scene, "Torso", model, {0.0f, HIP_HEIGHT, 0.0f}, Shared("Shirt", Shirt));
  // The front material's name is what Refresh reads, so the torso needs a named outfit before the
  // call at the end.
  torso->materials = {firstOutfit};
  figure->body = torso;
  GameObject* chest = torso->gameObject();
  MeshHandle arm = Shared("Arm", Arm);
  figure->leftArm = Drawn(scene, "LeftArm", chest, {-SHOULDER.x, SHOULDER.y, SHOULDER.z}, arm, false, SKIN_TONES[0]);
  figure->rightArm = Drawn(scene, "RightArm", chest, SHOULDER, arm, false, SKIN_TONES[0]);
  // This gives the arms their resting angle before a clip has set it.
  figure->leftArm->transform().localRotation = EulerDegreesToQuat({0.0f, 0.0f, -ARM_ROLL});
  figure->rightArm->transform().localRotation = EulerDegreesToQuat({0.0f, 0.0f, ARM_ROLL});
  MeshRenderer* head = Drawn(scene, "Head", chest, NECK, Shared("Head", Head), false, SKIN_TONES[0]);
  figure->head = head;
  figure->hair = Drawn(scene, "Hair", head->gameObject(), glm::vec3(0.0f), Shared("ShortHair", ShortHair));

  auto* skin = root->AddComponent<VisitorSkinManager>();
  skin->bodyRenderer = torso;
  figure->skin = skin;
  SetUpSkinManager(scene, *skin, *figure, head->gameObject());
  // The Animator belongs on the model because the clips' paths, such as "Torso/Head", start below
  // it.
  model->AddComponent<Animator>(VisitorAnimatorController());
  // Comes last, when the references are set, so that the returned figure is already dressed
  // without waiting for Start.
  figure->Refresh();
  return root;
}

GameObject* VisitorTemplate(Scene& scene) {
  GameObject* root = BuildVisitorFigure(scene, nullptr, "Visitor");
  // Seen by the enclosures' triggers, and by nothing else.
  root->layer = Layer::Walker;
  // A sphere: the cheapest shape to test against the triggers, hundreds of times a frame.
  auto* body = root->AddComponent<SphereCollider>();
  // With its centre at 0.6, the sphere spans 0.3 to 0.9 above the feet.
  body->radius = 0.3f;
  body->center = {0.0f, 0.6f, 0.0f};

  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->speed = Boat::BASE_VISITOR_SPEED;
  agent->acceleration = 6.0f;
  agent->angularSpeed = 360.0f;
  agent->radius = VISITOR_AGENT_RADIUS;
  agent->height = VISITOR_HEIGHT;
  // The agent may only use these two kinds of area, so paths are never planned over other ground.
  agent->areaMask = NavMesh::AreaMask({"Path", "VisitorOnly"});
  // Hundreds walk at once: the cheap avoidance keeps the crowd update near 3 ms for 1,000.
  agent->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;

  auto* visitor = root->AddComponent<Visitor>();
  // The bubble hangs from the root beside the model, so its height is the same for short and tall
  // looks.
  visitor->emojiPlayer = BuildVisitorBubble(scene, root);
  visitor->agent = agent;
  // The Animator sits on the "Model" child, so it has to be searched for below the root.
  visitor->animator = root->GetComponentInChildren<Animator>(true);
  visitor->SetEnabled(false);  // the boat sets its start delay, then enables it
  return root;
}

}  // namespace lumora
