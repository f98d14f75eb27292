// The looks of the species: proportions, colours and the parts a child names each animal by.
#include <fmt/format.h>

#include <functional>
#include <string>

#include "content/models/model_mesh.h"
#include "content/models/species_rig.h"
#include "platform/render/shapes.h"

namespace lumora::species {
namespace {

using models::Place;
using models::Rgb;
using models::Shade;

// EYE doubles as the default colour of Eyes, so a new value here reaches the species that pass no
// eye colour. The wolves, the snake, the panther and the velociraptor pass their own and would
// stay as they are.
constexpr glm::vec4 EYE = Rgb(0x23232B);
constexpr glm::vec4 IVORY = Rgb(0xFFF8E7);
constexpr glm::vec4 HOOF = Rgb(0x3E2E24);
constexpr glm::vec4 PINK = Rgb(0xF4A6B4);
constexpr glm::vec4 WHITE = Rgb(0xF7F7F2);
constexpr glm::vec4 BLACK = Rgb(0x2B2B33);

using Build = std::function<void(Mesh&)>;

// Names a mesh by species and part and hands the builder to SharedMesh. Colours and sizes are not
// in the name, so within one species a part name must stand for a single shape; a second shape
// needs a second name, as the velociraptor's Wing has beside its Arm. The lambda holds `build` by
// reference, as most builders below hold their inputs, so this relies on SharedMesh running it
// before returning.
MeshHandle Shared(ResourceType type, const char* part, const Build& build) {
  return models::SharedMesh(fmt::format("Species/{}/{}", NameOf(type), part), [&] {
    Mesh m;
    build(m);
    return m;
  });
}

// A leg hanging from its joint down to the ground `length` below, a hoof or paw at its foot.
Mesh Leg(float length, float radius, glm::vec4 coat, glm::vec4 foot) {
  // The origin is the joint, so the leg swings from its top when the limb turns. A cylinder grows
  // upwards from its base, which is why both are placed at -length and not at zero.
  Mesh m;
  // The ball is a little wider than the leg, so it rounds off the open top and hides the seam
  // where the leg enters the body.
  m.Append(shapes::Sphere(radius * 1.15f, coat, 3, 7));
  m.Append(shapes::Cylinder(radius, length, coat, 7), Place({0.0f, -length, 0.0f}));
  // The foot's height grows with the leg but keeps a minimum of 0.02. The elephant's leg of 1.24
  // gets a foot of 1.24 * 0.12 + 0.02, about 0.17. The 1.15 radius keeps the foot's side outside
  // the coat's cylinder, which runs through it.
  m.Append(shapes::Cylinder(radius * 1.15f, length * 0.12f + 0.02f, foot, 7), Place({0.0f, -length, 0.0f}));
  return m;
}

// Places a mirrored pair about x = 0. Only y and z of `at` are read, and `spread` is the distance
// from the middle to one eye, so the eyes stand 2 * spread apart.
void Eyes(Mesh& m, glm::vec3 at, float spread, float size, glm::vec4 color = EYE) {
  for (float x : {-spread, spread}) m.Append(shapes::Sphere(size, color, 3, 6), Place({x, at.y, at.z}));
}

// A four-legged body: the legs stand under the corners of a rounded body at `bodyY`.
struct Quad {
  // The species fill this struct by position, so the order of the fields is part of its use:
  // inserting or swapping floats here would still compile and silently change each animal.
  glm::vec3 size;  // the body: width, height, length
  // This height also fixes the leg length in QuadRig, so raising it makes the legs longer and does
  // not lift the feet off the ground.
  float bodyY;
  float legRadius;
  glm::vec4 coat;
  glm::vec4 legCoat;
  glm::vec4 foot = HOOF;
  // Above 1 the legs stand outside the body's sides. The crocodile uses 1.05 for its sprawl: 0.31
  // * 1.05 puts the joints about 0.33 from the middle.
  float legInset = 0.72f;  // of the half width
  float legReach = 0.68f;  // of the half length
  float round = 0.25f;     // of the smaller of width and height
  float stepSeconds = 1.0f;
};

// Turns the proportions into a body mesh, one leg mesh used four times and the leg joints. Head
// and tail are left for the caller, which sets them on the returned rig. `extras` is called
// without a check, so a species with nothing to add must pass an empty lambda; an empty
// std::function would throw.
Rig QuadRig(ResourceType type, const Quad& q, const Build& extras) {
  Rig rig;
  rig.bodyY = q.bodyY;
  rig.stepSeconds = q.stepSeconds;
  rig.body = Shared(type, "Body", [&](Mesh& m) {
    // The corner radius is taken from the smaller of width and height, so a flat body such as the
    // crocodile's (0.62 by 0.34) gets 0.34 * 0.4, about 0.14, and not a radius bigger than its
    // height allows.
    m.Append(shapes::RoundedBox(q.size, std::min(q.size.x, q.size.y) * q.round, q.coat, 3));
    // A ball at each end rounds off chest and rump. Scaling x by width / height makes the ball as
    // wide as the body, so the height must not be zero. For the elephant the centre is at 1.05 -
    // 0.39 = 0.66 and the reach is 0.8 * 0.65 = 0.52, so it ends at 1.18, which is 0.13 beyond the
    // box.
    m.Append(shapes::Sphere(q.size.y * 0.5f, q.coat, 4, 8),
             Place({0.0f, 0.0f, q.size.z * 0.5f - q.size.y * 0.3f}, {}, {q.size.x / q.size.y, 1.0f, 0.8f}));
    m.Append(shapes::Sphere(q.size.y * 0.5f, q.coat, 4, 8),
             Place({0.0f, 0.0f, -q.size.z * 0.5f + q.size.y * 0.3f}, {}, {q.size.x / q.size.y, 1.0f, 0.8f}));
    // The extras share the body's mesh and its coordinates, with the origin at the body's centre,
    // so their positions are offsets from there.
    extras(m);
  });
  // The joints sit a fifth of the height below the body's centre, inside the body, and the leg
  // takes up the rest down to the ground. For the elephant: drop 1.3 * 0.2 = 0.26, length 1.5 -
  // 0.26 = 1.24, and 0.26 + 1.24 is bodyY again. Change one without the other and the feet float
  // or sink.
  const float drop = q.size.y * 0.2f, length = q.bodyY - drop;
  MeshHandle leg = Shared(type, "Leg", [&](Mesh& m) { m.Append(Leg(length, q.legRadius, q.legCoat, q.foot)); });
  // Half width and half length, pulled in by the two shares. The elephant's joints land at x =
  // 0.725 * 0.7, about 0.51, and z = 1.05 * 0.62, about 0.65.
  const float x = q.size.x * 0.5f * q.legInset, z = q.size.z * 0.5f * q.legReach;
  // Left is +x and front is +z. Legs on a diagonal share the last value, 0 for front left with
  // back right and 0.5 for the other two, so the two pairs are half a step apart.
  rig.limbs = {{"FrontLeftLeg", {x, -drop, z}, leg, 0.0f},
               {"FrontRightLeg", {-x, -drop, z}, leg, 0.5f},
               {"BackLeftLeg", {x, -drop, -z}, leg, 0.5f},
               {"BackRightLeg", {-x, -drop, -z}, leg, 0.0f}};
  return rig;
}

// A tail hanging back and down from its root.
Mesh Tail(float length, float radius, float droop, glm::vec4 coat, glm::vec4 tuft, float tuftSize) {
  Mesh m;
  // A cylinder points up, so turning it by -180 degrees makes it hang straight down, and `droop`
  // then lifts it backwards. Despite the name, a larger droop hangs less: 0 is straight down and
  // 90 would be level behind the animal.
  m.Append(shapes::Cylinder(radius, length, coat, 6), Place({}, {-180.0f + droop, 0.0f, 0.0f}));
  // The far end of the turned cylinder, worked out by the same angle so that the tuft stays on the
  // tip. The elephant's 0.7 at 20 degrees ends near y = -0.66, z = -0.24.
  glm::vec3 end = glm::vec3(0.0f, -std::cos(glm::radians(droop)), -std::sin(glm::radians(droop))) * length;
  // A size of zero means no tuft. The boar uses this, and Cat does when the tuft has the coat's
  // colour.
  if (tuftSize > 0.0f) m.Append(shapes::Sphere(tuftSize, tuft, 3, 6), Place(end, {}, {1.0f, 1.4f, 1.0f}));
  return m;
}

// Stripes round a body of the given size, from its top part down.
void Stripes(Mesh& m, glm::vec3 size, int count, float width, glm::vec4 color, float depth = 0.6f) {
  for (int i = 0; i < count; ++i) {
    // The stripes share the middle 84 percent of the length in equal slots, each stripe in the
    // centre of its slot, so the ends stay bare. The tiger's 7 stripes on a length of 1.35 run
    // from about -0.49 to 0.49 in steps of 0.16.
    float z = -size.z * 0.42f + size.z * 0.84f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // Each box is 0.02 wider than the body and its top is 0.011 above the back. Without these
    // margins the faces would coincide with the body's and flicker. A depth of 0.75 covers the
    // upper three quarters of the sides.
    m.Append(shapes::Box({size.x + 0.02f, size.y * depth, width}, color),
             Place({0.0f, size.y * (0.5f - depth * 0.5f) + 0.011f, z}, {0.0f, 0.0f, 0.0f}));
  }
}

// Patches on both flanks and the back, laid out the same way every run.
void Patches(Mesh& m, glm::vec3 size, int count, float patch, glm::vec4 color, uint64_t seed) {
  // The layout depends on the seed and on the order of the draws. Adding a draw, swapping two or
  // changing `count` moves the patches that follow, so an animal's look changes with them.
  models::LayoutRandom r(seed);
  for (int i = 0; i < count; ++i) {
    float y = r.Range(-0.25f, 0.35f) * size.y, z = r.Range(-0.38f, 0.38f) * size.z;
    float s = patch * r.Range(0.75f, 1.25f);
    // One box runs through the whole body and shows on both sides, so the two flanks carry the
    // same patches. The extra 0.03 of width lets it stand out 0.015 on each side.
    m.Append(shapes::Box({size.x + 0.03f, s * 0.8f, s}, color), Place({0.0f, y, z}));
  }
  // A third as many patches lie on the back, rounded down: 14 gives 4, 7 gives 2, and fewer than 3
  // gives none. In the braced position the draws run left to right, x before z, which keeps the
  // layout stable between compilers.
  for (int i = 0; i < count / 3; ++i)
    m.Append(shapes::Box({patch, 0.03f, patch}, color),
             Place({r.Range(-0.25f, 0.25f) * size.x, size.y * 0.5f, r.Range(-0.35f, 0.35f) * size.z}));
}

// ---- The savanna -------------------------------------------------------------------------

Rig Elephant() {
  constexpr auto T = ResourceType::ELEPHANT;
  // The colours are static so that the lambdas, which capture nothing, can use them and pass them
  // on by reference. The other species follow the same pattern.
  static constexpr glm::vec4 GREY = Rgb(0x9AA4B4);
  // By position: size, bodyY, leg radius, coat, leg coat, foot, leg inset, leg reach, rounding and
  // step seconds. The elephant's 1.3 seconds is the longest step of the four-legged animals here.
  const Quad q{{1.45f, 1.3f, 2.1f}, 1.5f, 0.26f, GREY, GREY, Rgb(0xD8D2C4), 0.7f, 0.62f, 0.35f, 1.3f};
  Rig rig = QuadRig(T, q, [](Mesh&) {});
  rig.headAt = {0.0f, 0.3f, 1.0f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    m.Append(shapes::Sphere(0.55f, GREY, 5, 10), Place({0.0f, 0.3f, 0.35f}, {}, {1.0f, 1.0f, 0.9f}));
    // The big ears stand out flat on both sides.
    for (float s : {-1.0f, 1.0f}) {
      // A thin disc turned a quarter about z stands on its edge like an ear, and `s` mirrors both
      // place and turn. The pink disc after it is smaller, 0.42 against 0.55, and sits 0.01
      // further out, so it shows on the surface with a grey rim round it.
      m.Append(shapes::Cylinder(0.55f, 0.06f, Shade(GREY, -0.06f), 10),
               Place({s * 0.55f, 0.25f, 0.15f}, {0.0f, s * -20.0f, s * 90.0f}, {1.0f, 1.0f, 1.25f}));
      m.Append(shapes::Cylinder(0.42f, 0.07f, PINK, 10),
               Place({s * 0.56f, 0.22f, 0.2f}, {0.0f, s * -20.0f, s * 90.0f}, {1.0f, 1.0f, 1.25f}));
      // Tusks curve forward beside the trunk.
      m.Append(shapes::Cone(0.07f, 0.55f, IVORY, 6), Place({s * 0.2f, 0.0f, 0.75f}, {110.0f, 0.0f, s * -10.0f}));
    }
    Eyes(m, {0.0f, 0.42f, 0.8f}, 0.28f, 0.06f);
  });
  // The trunk hangs from the face to near the ground.
  rig.trunkAt = {0.0f, 0.1f, 0.8f};
  // The trunk is a mesh of its own with its own anchor, which no other species here sets. It is
  // built downwards from its origin, so it turns at the face. The segments overlap: the first
  // reaches down to -0.45 and the second starts at -0.9 and rises to about -0.41, which leaves no
  // gap at the bend.
  rig.trunk = Shared(T, "Trunk", [](Mesh& m) {
    m.Append(shapes::Cylinder(0.17f, 0.5f, GREY, 8), Place({0.0f, -0.45f, 0.0f}));
    m.Append(shapes::Cylinder(0.13f, 0.5f, GREY, 8), Place({0.0f, -0.9f, 0.05f}, {12.0f, 0.0f, 0.0f}));
    m.Append(shapes::Cylinder(0.15f, 0.08f, Shade(GREY, -0.15f), 8), Place({0.0f, -0.98f, 0.17f}, {60.0f, 0.0f, 0.0f}));
  });
  rig.tailAt = {0.0f, 0.3f, -1.05f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) { m.Append(Tail(0.7f, 0.05f, 20.0f, GREY, BLACK, 0.08f)); });
  return rig;
}

Rig Giraffe() {
  constexpr auto T = ResourceType::GIRAFFE;
  static constexpr glm::vec4 COAT = Rgb(0xF6C453);
  static constexpr glm::vec4 PATCH = Rgb(0xB8662B);
  const Quad q{{0.7f, 0.75f, 1.3f}, 1.25f, 0.09f, COAT, COAT, HOOF, 0.7f, 0.7f, 0.3f, 1.2f};
  // Copied out so that the lambda carries just the size, which Patches needs to match the body it
  // covers.
  const glm::vec3 size = q.size;
  Rig rig = QuadRig(T, q, [=](Mesh& m) { Patches(m, size, 14, 0.2f, PATCH, 11); });
  // The long neck leans forward a little; the head sits at its top.
  rig.headAt = {0.0f, 0.2f, 0.5f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    constexpr float NECK = 1.3f, LEAN = 16.0f;
    m.Append(shapes::Cylinder(0.15f, NECK, COAT, 8), Place({}, {LEAN, 0.0f, 0.0f}));
    // The tip of the leaning neck: 1.3 at 16 degrees gives y about 1.25 and z about 0.36. The
    // head, eyes, horns and ears are offsets from it, so they follow when NECK or LEAN changes.
    glm::vec3 top{0.0f, NECK * std::cos(glm::radians(LEAN)), NECK * std::sin(glm::radians(LEAN))};
    // Fractions of `top` are points on the neck's axis, so the patches sit on the neck at a
    // quarter, about half and four fifths of its length. The boxes are 0.32 wide against a neck
    // 0.3 thick, so they stand out by 0.01.
    for (float f : {0.25f, 0.55f, 0.8f})
      m.Append(shapes::Box({0.32f, 0.14f, 0.14f}, PATCH), Place(top * f, {LEAN, 0.0f, 0.0f}));
    // A dark mane down the back of the neck.
    m.Append(shapes::Box({0.06f, NECK, 0.08f}, PATCH),
             Place({0.0f, top.y * 0.5f, top.z * 0.5f - 0.15f}, {LEAN, 0.0f, 0.0f}));
    m.Append(shapes::RoundedBox({0.3f, 0.28f, 0.5f}, 0.1f, COAT, 2), Place(top + glm::vec3(0.0f, 0.0f, 0.12f)));
    m.Append(shapes::RoundedBox({0.24f, 0.2f, 0.16f}, 0.06f, Shade(COAT, -0.12f), 2),
             Place(top + glm::vec3(0.0f, -0.04f, 0.38f)));
    Eyes(m, top + glm::vec3(0.0f, 0.06f, 0.18f), 0.15f, 0.04f);
    for (float s : {-1.0f, 1.0f}) {
      // Ossicones: two little horns with dark knobs.
      m.Append(shapes::Cylinder(0.035f, 0.2f, COAT, 5), Place(top + glm::vec3(s * 0.07f, 0.1f, -0.05f)));
      // The horn starts 0.1 above the neck's tip and is 0.2 long, so a knob at 0.31 caps its end.
      m.Append(shapes::Sphere(0.05f, PATCH, 3, 5), Place(top + glm::vec3(s * 0.07f, 0.31f, -0.05f)));
      // A turn of s * -70 about z tips the cone outwards on both sides, because a negative turn
      // leans an upright part towards +x. The other ears and horns use the same sign.
      m.Append(shapes::Cone(0.05f, 0.16f, COAT, 5),
               Place(top + glm::vec3(s * 0.17f, 0.06f, -0.08f), {0.0f, 0.0f, s * -70.0f}));
    }
  });
  rig.tailAt = {0.0f, 0.2f, -0.65f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) { m.Append(Tail(0.6f, 0.03f, 15.0f, COAT, PATCH, 0.07f)); });
  return rig;
}

// A cat's head: round, with small ears and a pale muzzle.
Mesh CatHead(glm::vec4 coat, glm::vec4 muzzle, glm::vec4 eye, float size) {
  // Built round a fixed centre at y = 0.1, z = 0.2, with the features placed by shares of `size`
  // so that they stay on the surface. At 0.3 the muzzle's centre is at z = 0.455 and reaches 0.12
  // further, to 0.575, exactly where the nose is put.
  Mesh m;
  m.Append(shapes::Sphere(size, coat, 5, 9), Place({0.0f, 0.1f, 0.2f}, {}, {1.05f, 0.95f, 0.95f}));
  m.Append(shapes::Sphere(size * 0.5f, muzzle, 3, 7),
           Place({0.0f, 0.02f, 0.2f + size * 0.85f}, {}, {1.2f, 0.8f, 0.8f}));
  m.Append(shapes::Sphere(size * 0.14f, Rgb(0x3A2A2A), 3, 5), Place({0.0f, 0.08f, 0.2f + size * 1.25f}));
  Eyes(m, {0.0f, 0.1f + size * 0.35f, 0.2f + size * 0.82f}, size * 0.38f, size * 0.13f, eye);
  for (float s : {-1.0f, 1.0f})
    m.Append(shapes::Sphere(size * 0.3f, coat, 3, 6),
             Place({s * size * 0.62f, 0.1f + size * 0.8f, 0.18f}, {}, {1.0f, 1.0f, 0.5f}));
  return m;
}

// Builds the lion, tiger and panther from one set of proportions. The two kinds of extras work in
// different units: the body's are added as given, at the final size, while the head's are added
// before the scaling and grow or shrink with the head.
Rig Cat(ResourceType type, glm::vec4 coat, glm::vec4 muzzle, glm::vec4 eye, float scale, const Build& extras,
        const Build& headExtras, glm::vec4 tuft) {
  // The panther's scale of 0.9 turns this into about 0.5 by 0.5 by 1.22. The anchors for head and
  // tail are multiplied too, or they would come off the smaller body.
  const glm::vec3 size = glm::vec3(0.55f, 0.55f, 1.35f) * scale;
  const Quad q{size, 0.85f * scale, 0.1f * scale, coat, coat, Shade(coat, -0.1f), 0.7f, 0.7f, 0.4f, 0.8f};
  Rig rig = QuadRig(type, q, extras);
  rig.headAt = glm::vec3(0.0f, 0.3f, 0.62f) * scale;
  rig.head = Shared(type, "Head", [&](Mesh& m) {
    Mesh head = CatHead(coat, muzzle, eye, 0.3f);
    // This must run before the append below, which scales skull and extras together. Added
    // afterwards, the lion's mane would keep its size whatever the scale.
    headExtras(head);
    m.Append(head, Place({}, {}, glm::vec3(scale)));
  });
  rig.tailAt = glm::vec3(0.0f, 0.15f, -0.68f) * scale;
  rig.tail = Shared(type, "Tail", [&](Mesh& m) {
    // A tuft of exactly the coat's colour is taken to mean no tuft. The panther passes its coat
    // for this reason, while the lion passes its mane colour and the tiger black.
    m.Append(Tail(0.8f * scale, 0.045f * scale, 50.0f, coat, tuft, tuft == coat ? 0.0f : 0.09f));
  });
  return rig;
}

Rig Lion() {
  static constexpr glm::vec4 COAT = Rgb(0xE9B04F), MANE = Rgb(0xA3561F);
  // The mane's ball has a radius of 0.46 but is flattened to 0.7 in depth, so its front ends near
  // z = 0.44. The face reaches 0.485 and pokes through, and the mane shows as a ring round it.
  return Cat(
      ResourceType::LION, COAT, Rgb(0xF6DDAA), EYE, 1.0f, [](Mesh&) {},
      [](Mesh& m) {
        // The mane: a big ring of fur round the face.
        m.Append(shapes::Sphere(0.46f, MANE, 5, 10), Place({0.0f, 0.1f, 0.12f}, {}, {1.0f, 1.0f, 0.7f}));
        // A second ball lower and further back fills the space between the head and the shoulders.
        m.Append(shapes::Sphere(0.3f, MANE, 4, 8), Place({0.0f, -0.05f, -0.15f}));
      },
      MANE);
}

Rig Tiger() {
  static constexpr glm::vec4 COAT = Rgb(0xF28A25);
  // These are Cat's proportions at scale 1, repeated because Stripes needs the body's size. If the
  // tiger's scale or Cat's proportions change, this must change with them, or the stripes sink
  // into the body or stand off it.
  const glm::vec3 size{0.55f, 0.55f, 1.35f};
  return Cat(
      ResourceType::TIGER, COAT, WHITE, EYE, 1.0f, [=](Mesh& m) { Stripes(m, size, 7, 0.07f, BLACK, 0.75f); },
      [](Mesh& m) {
        for (float s : {-1.0f, 1.0f})
          m.Append(shapes::Box({0.05f, 0.04f, 0.18f}, BLACK),
                   Place({s * 0.12f, 0.36f, 0.25f}, {0.0f, s * 20.0f, 0.0f}));
        // The middle stripe sits higher than the two beside it, 0.39 against 0.36, because the
        // skull curves down towards the sides: its top is at about 0.385.
        m.Append(shapes::Box({0.05f, 0.04f, 0.2f}, BLACK), Place({0.0f, 0.39f, 0.2f}));
      },
      BLACK);
}

Rig Panther() {
  static constexpr glm::vec4 COAT = Rgb(0x2E2D3A);
  return Cat(
      ResourceType::PANTHER, COAT, Rgb(0x44435A), Rgb(0xFFE14D), 0.9f, [](Mesh&) {}, [](Mesh&) {}, COAT);
}

// A horse-like head on a long neck, leaning forward.
Mesh LongHead(glm::vec4 coat, glm::vec4 muzzle, float neck, float lean, float headLength) {
  Mesh m;
  m.Append(shapes::Cylinder(0.17f, neck, coat, 8), Place({}, {lean, 0.0f, 0.0f}, {1.0f, 1.0f, 1.3f}));
  // The neck's tip carries the rest of the head. With the horse's 0.7 at 35 degrees it is near y =
  // 0.57, z = 0.40. Head and muzzle then move forwards by shares of headLength, and a pitch of 20
  // degrees tips the nose down.
  glm::vec3 top{0.0f, neck * std::cos(glm::radians(lean)), neck * std::sin(glm::radians(lean))};
  m.Append(shapes::RoundedBox({0.28f, 0.3f, headLength}, 0.1f, coat, 2),
           Place(top + glm::vec3(0.0f, 0.0f, headLength * 0.35f), {20.0f, 0.0f, 0.0f}));
  m.Append(shapes::RoundedBox({0.26f, 0.22f, 0.2f}, 0.08f, muzzle, 2),
           Place(top + glm::vec3(0.0f, -0.12f, headLength * 0.75f), {20.0f, 0.0f, 0.0f}));
  Eyes(m, top + glm::vec3(0.0f, 0.06f, headLength * 0.2f), 0.15f, 0.04f);
  for (float s : {-1.0f, 1.0f})
    m.Append(shapes::Cone(0.06f, 0.16f, coat, 5),
             Place(top + glm::vec3(s * 0.09f, 0.14f, -0.02f), {-10.0f, 0.0f, s * -15.0f}));
  return m;
}

Rig Horse() {
  constexpr auto T = ResourceType::HORSE;
  static constexpr glm::vec4 COAT = Rgb(0xA8673A), MANE = Rgb(0x3D2617);
  const Quad q{{0.6f, 0.62f, 1.45f}, 1.15f, 0.09f, COAT, COAT, MANE, 0.65f, 0.72f, 0.35f, 0.9f};
  Rig rig = QuadRig(T, q, [](Mesh&) {});
  rig.headAt = {0.0f, 0.18f, 0.62f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    // The mane box below repeats the 35 degrees given here as the neck's lean, and the forelock is
    // placed for this neck, so a new neck length or lean means moving both by hand.
    m.Append(LongHead(COAT, Rgb(0xE7C9A6), 0.7f, 35.0f, 0.55f));
    // The mane runs down the top of the neck to the forelock.
    m.Append(shapes::Box({0.08f, 0.8f, 0.12f}, MANE), Place({0.0f, 0.4f, 0.12f}, {35.0f, 0.0f, 0.0f}));
    m.Append(shapes::Box({0.1f, 0.1f, 0.12f}, MANE), Place({0.0f, 0.7f, 0.45f}));
  });
  rig.tailAt = {0.0f, 0.22f, -0.72f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) {
    m.Append(shapes::Capsule(0.1f, 0.75f, MANE, 2, 7), Place({}, {155.0f, 0.0f, 0.0f}));
  });
  return rig;
}

Rig Camel() {
  constexpr auto T = ResourceType::CAMEL;
  static constexpr glm::vec4 COAT = Rgb(0xD9AE6C);
  const Quad q{{0.62f, 0.6f, 1.4f}, 1.35f, 0.08f, COAT, COAT, Shade(COAT, -0.2f), 0.65f, 0.7f, 0.35f, 1.2f};
  // The humps are centred on the top of the back, 0.3 being half the height of 0.6, so the lower
  // half of each ball is buried and the upper half makes the hump.
  Rig rig = QuadRig(T, q, [](Mesh& m) {
    // Two humps.
    for (float z : {-0.3f, 0.25f})
      m.Append(shapes::Sphere(0.3f, Shade(COAT, -0.04f), 4, 8), Place({0.0f, 0.3f, z}, {}, {0.9f, 1.1f, 1.0f}));
  });
  rig.headAt = {0.0f, 0.0f, 0.65f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    // The neck dips forward, then rises to the head.
    m.Append(shapes::Cylinder(0.13f, 0.6f, COAT, 7), Place({}, {70.0f, 0.0f, 0.0f}));
    // The first piece ends near y = 0.21, z = 0.56, and this one starts just inside it at 0.15 and
    // 0.5, which hides the bend. It rises to about y = 0.75, where the head's box covers its end.
    m.Append(shapes::Cylinder(0.12f, 0.6f, COAT, 7), Place({0.0f, 0.15f, 0.5f}, {5.0f, 0.0f, 0.0f}));
    m.Append(shapes::RoundedBox({0.24f, 0.24f, 0.42f}, 0.08f, COAT, 2), Place({0.0f, 0.8f, 0.62f}));
    m.Append(shapes::RoundedBox({0.2f, 0.16f, 0.14f}, 0.05f, Shade(COAT, -0.12f), 2), Place({0.0f, 0.74f, 0.85f}));
    Eyes(m, {0.0f, 0.88f, 0.72f}, 0.12f, 0.035f);
    for (float s : {-1.0f, 1.0f}) m.Append(shapes::Sphere(0.05f, COAT, 3, 5), Place({s * 0.1f, 0.95f, 0.5f}));
  });
  rig.tailAt = {0.0f, 0.15f, -0.7f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) { m.Append(Tail(0.45f, 0.03f, 10.0f, COAT, Shade(COAT, -0.3f), 0.06f)); });
  return rig;
}

Rig Rhinoceros() {
  constexpr auto T = ResourceType::RHINOCEROS;
  static constexpr glm::vec4 GREY = Rgb(0x8D8F99);
  const Quad q{{0.95f, 0.9f, 1.7f}, 0.95f, 0.17f, GREY, GREY, Shade(GREY, -0.25f), 0.7f, 0.62f, 0.35f, 1.1f};
  // The folds are 0.98 wide on a body of 0.95, so they stand out 0.015 on each side. They end at y
  // = 0.4, below the back at 0.45, and so show on the flanks alone.
  Rig rig = QuadRig(T, q, [](Mesh& m) {
    // Armour folds over the shoulders and hips.
    for (float z : {-0.45f, 0.45f})
      m.Append(shapes::Box({0.98f, 0.5f, 0.05f}, Shade(GREY, -0.12f)), Place({0.0f, 0.15f, z}));
  });
  rig.headAt = {0.0f, 0.05f, 0.8f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    m.Append(shapes::RoundedBox({0.5f, 0.5f, 0.75f}, 0.15f, GREY, 3), Place({0.0f, 0.0f, 0.3f}, {15.0f, 0.0f, 0.0f}));
    // Two horns on the nose, the front one big.
    m.Append(shapes::Cone(0.13f, 0.5f, IVORY, 7), Place({0.0f, 0.05f, 0.6f}, {-10.0f, 0.0f, 0.0f}));
    m.Append(shapes::Cone(0.09f, 0.25f, IVORY, 6), Place({0.0f, 0.15f, 0.38f}, {-10.0f, 0.0f, 0.0f}));
    Eyes(m, {0.0f, 0.15f, 0.3f}, 0.26f, 0.045f);
    for (float s : {-1.0f, 1.0f})
      m.Append(shapes::Cone(0.08f, 0.2f, GREY, 5), Place({s * 0.16f, 0.25f, 0.05f}, {-15.0f, 0.0f, s * -15.0f}));
  });
  rig.tailAt = {0.0f, 0.2f, -0.85f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) { m.Append(Tail(0.4f, 0.035f, 15.0f, GREY, BLACK, 0.05f)); });
  return rig;
}

// ---- The forest and the farm -------------------------------------------------------------

Rig BearLike(ResourceType type, glm::vec4 coat, glm::vec4 muzzle, float scale) {
  // Both bears share this shape, and each length is multiplied by `scale` either here or when the
  // finished head is added. A new part needs one of the two, or it will be off for the polar bear
  // at 1.1.
  const glm::vec3 size = glm::vec3(0.85f, 0.85f, 1.45f) * scale;
  const Quad q{size, 0.85f * scale, 0.17f * scale, coat, coat, Shade(coat, -0.15f), 0.65f, 0.62f, 0.45f, 1.1f};
  // The ball lies off the centre towards the shoulders. With its middle at 0.15 and a radius of
  // 0.5 it reaches 0.65, so about 0.23 of it rises above a back at 0.425.
  Rig rig = QuadRig(type, q, [&](Mesh& m) {
    m.Append(shapes::Sphere(0.5f * scale, coat, 4, 8), Place(glm::vec3(0.0f, 0.15f, 0.35f) * scale));  // the hump
  });
  rig.headAt = glm::vec3(0.0f, 0.2f, 0.72f) * scale;
  rig.head = Shared(type, "Head", [&](Mesh& m) {
    // The head is built at scale 1 in a mesh of its own and scaled once on being added, so the
    // numbers here can be read without the scale. Scaling them here as well would apply it twice.
    Mesh h;
    h.Append(shapes::Sphere(0.34f, coat, 5, 9), Place({0.0f, 0.0f, 0.2f}));
    h.Append(shapes::Sphere(0.18f, muzzle, 3, 7), Place({0.0f, -0.07f, 0.5f}, {}, {1.0f, 0.8f, 1.0f}));
    h.Append(shapes::Sphere(0.07f, BLACK, 3, 5), Place({0.0f, 0.0f, 0.66f}));
    Eyes(h, {0.0f, 0.1f, 0.48f}, 0.13f, 0.045f);
    for (float s : {-1.0f, 1.0f})
      h.Append(shapes::Sphere(0.11f, coat, 3, 6), Place({s * 0.24f, 0.27f, 0.12f}, {}, {1.0f, 1.0f, 0.6f}));
    m.Append(h, Place({}, {}, glm::vec3(scale)));
  });
  rig.tailAt = glm::vec3(0.0f, 0.15f, -0.72f) * scale;
  rig.tail = Shared(type, "Tail", [&](Mesh& m) { m.Append(shapes::Sphere(0.1f * scale, coat, 3, 6)); });
  return rig;
}

// A dog's head: a long snout and tall pointed ears.
Rig WolfLike(ResourceType type, glm::vec4 coat, glm::vec4 pale) {
  // There is no scale here: the wolf and the arctic wolf have the same shape and differ in their
  // two colours alone.
  const Quad q{{0.42f, 0.45f, 1.05f}, 0.62f, 0.07f, coat, coat, Shade(coat, -0.1f), 0.7f, 0.7f, 0.4f, 0.75f};
  Rig rig = QuadRig(type, q, [&](Mesh& m) {
    m.Append(shapes::Sphere(0.26f, pale, 4, 8),
             Place({0.0f, -0.02f, 0.42f}, {}, {0.9f, 1.0f, 0.8f}));  // the chest ruff
  });
  rig.headAt = {0.0f, 0.2f, 0.5f};
  rig.head = Shared(type, "Head", [&](Mesh& m) {
    m.Append(shapes::Sphere(0.2f, coat, 4, 8), Place({0.0f, 0.12f, 0.1f}));
    m.Append(shapes::RoundedBox({0.16f, 0.14f, 0.3f}, 0.05f, pale, 2), Place({0.0f, 0.04f, 0.33f}));
    m.Append(shapes::Sphere(0.045f, BLACK, 3, 5), Place({0.0f, 0.1f, 0.48f}));
    Eyes(m, {0.0f, 0.2f, 0.27f}, 0.09f, 0.035f, Rgb(0xF2C230));
    for (float s : {-1.0f, 1.0f})
      m.Append(shapes::Cone(0.08f, 0.24f, coat, 4), Place({s * 0.11f, 0.26f, 0.04f}, {0.0f, 0.0f, s * -12.0f}));
  });
  rig.tailAt = {0.0f, 0.12f, -0.52f};
  rig.tail = Shared(type, "Tail", [&](Mesh& m) {
    // A turn of -135 degrees points the tail halfway between straight down and straight back.
    m.Append(shapes::Capsule(0.09f, 0.55f, coat, 2, 7), Place({}, {-135.0f, 0.0f, 0.0f}));
    m.Append(shapes::Sphere(0.07f, pale, 3, 6), Place({0.0f, -0.33f, -0.33f}));
  });
  return rig;
}

Rig Cow() {
  constexpr auto T = ResourceType::COW;
  const Quad q{{0.75f, 0.7f, 1.45f}, 1.0f, 0.1f, WHITE, WHITE, HOOF, 0.7f, 0.7f, 0.3f, 1.1f};
  const glm::vec3 size = q.size;
  Rig rig = QuadRig(T, q, [=](Mesh& m) {
    // Seven patches on the flanks give 7 / 3 = 2 on the back. The seed picks this layout, so
    // another seed gives a cow with other markings.
    Patches(m, size, 7, 0.36f, BLACK, 5);
    m.Append(shapes::Sphere(0.17f, PINK, 3, 7), Place({0.0f, -0.36f, -0.3f}, {}, {1.0f, 0.7f, 1.0f}));  // the udder
    // Four teats stand evenly round the udder's centre at z = -0.3. They reach from -0.5 up to
    // -0.4, and the udder's underside is near -0.48, so just the lowest 0.02 shows.
    for (float x : {-0.07f, 0.07f})
      for (float z : {-0.37f, -0.23f}) m.Append(shapes::Cylinder(0.025f, 0.1f, PINK, 5), Place({x, -0.5f, z}));
  });
  rig.headAt = {0.0f, 0.2f, 0.75f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    m.Append(shapes::RoundedBox({0.4f, 0.38f, 0.45f}, 0.1f, WHITE, 2), Place({0.0f, 0.05f, 0.15f}));
    // The blaze is 0.42 wide on a head of 0.4, which brings it 0.01 out on each side.
    m.Append(shapes::Box({0.42f, 0.2f, 0.2f}, BLACK), Place({0.0f, 0.12f, 0.1f}));
    m.Append(shapes::RoundedBox({0.36f, 0.22f, 0.18f}, 0.07f, PINK, 2), Place({0.0f, -0.05f, 0.42f}));
    for (float s : {-1.0f, 1.0f}) {
      m.Append(shapes::Sphere(0.03f, Shade(PINK, -0.3f), 3, 5), Place({s * 0.08f, -0.02f, 0.52f}));
      m.Append(shapes::Cone(0.045f, 0.2f, IVORY, 5), Place({s * 0.16f, 0.28f, 0.05f}, {0.0f, 0.0f, s * -40.0f}));
      m.Append(shapes::Sphere(0.09f, WHITE, 3, 6), Place({s * 0.27f, 0.15f, 0.02f}, {}, {1.0f, 0.5f, 0.8f}));
    }
    Eyes(m, {0.0f, 0.15f, 0.38f}, 0.13f, 0.04f);
  });
  rig.tailAt = {0.0f, 0.25f, -0.73f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) { m.Append(Tail(0.6f, 0.03f, 10.0f, WHITE, BLACK, 0.07f)); });
  return rig;
}

Rig Deer() {
  constexpr auto T = ResourceType::DEER;
  static constexpr glm::vec4 COAT = Rgb(0xC98A4B), ANTLER = Rgb(0xF0DEB8);
  const Quad q{{0.42f, 0.46f, 1.0f}, 0.95f, 0.06f, COAT, COAT, HOOF, 0.7f, 0.7f, 0.35f, 0.85f};
  Rig rig = QuadRig(T, q, [](Mesh& m) {
    models::LayoutRandom r(3);
    // Even and odd spots take opposite sides, four on each, with y and z drawn from the seeded
    // sequence. At x = 0.2 they sit just inside the half width of 0.21, and the radius of 0.035
    // makes them show.
    for (int i = 0; i < 8; ++i)
      m.Append(shapes::Sphere(0.035f, WHITE, 2, 5),
               Place({(i % 2 ? -0.2f : 0.2f), r.Range(0.05f, 0.2f), r.Range(-0.35f, 0.35f)}));
  });
  rig.headAt = {0.0f, 0.15f, 0.45f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    m.Append(shapes::Cylinder(0.09f, 0.45f, COAT, 7), Place({}, {25.0f, 0.0f, 0.0f}));
    m.Append(shapes::RoundedBox({0.22f, 0.22f, 0.34f}, 0.07f, COAT, 2), Place({0.0f, 0.45f, 0.28f}));
    m.Append(shapes::Sphere(0.05f, BLACK, 3, 5), Place({0.0f, 0.43f, 0.46f}));
    Eyes(m, {0.0f, 0.5f, 0.35f}, 0.11f, 0.035f);
    for (float s : {-1.0f, 1.0f}) {
      m.Append(shapes::Sphere(0.08f, COAT, 3, 6), Place({s * 0.16f, 0.56f, 0.16f}, {}, {1.0f, 0.6f, 0.5f}));
      // Antlers: a beam rising out and back, with tines forward.
      glm::vec3 base{s * 0.07f, 0.55f, 0.2f};
      m.Append(shapes::Cylinder(0.025f, 0.45f, ANTLER, 5), Place(base, {-15.0f, 0.0f, s * -30.0f}));
      // Written out by hand as the end of the beam above: 0.45 long and leaning 30 degrees
      // outwards gives about 0.22 to the side. The two tines below start at about 0.4 and 0.7 of
      // the way to it. A change to the beam's length or angles needs new offsets for all three.
      glm::vec3 tip = base + glm::vec3(s * 0.22f, 0.38f, -0.11f);
      m.Append(shapes::Cylinder(0.02f, 0.22f, ANTLER, 5),
               Place(base + glm::vec3(s * 0.09f, 0.15f, -0.04f), {40.0f, 0.0f, s * -10.0f}));
      m.Append(shapes::Cylinder(0.02f, 0.2f, ANTLER, 5),
               Place(base + glm::vec3(s * 0.16f, 0.28f, -0.08f), {30.0f, 0.0f, s * 20.0f}));
      m.Append(shapes::Cylinder(0.02f, 0.18f, ANTLER, 5), Place(tip, {0.0f, 0.0f, s * 15.0f}));
    }
  });
  rig.tailAt = {0.0f, 0.18f, -0.5f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) {
    m.Append(shapes::Sphere(0.07f, WHITE, 3, 6), Place({0.0f, 0.0f, -0.03f}));
  });
  return rig;
}

Rig Boar() {
  constexpr auto T = ResourceType::BOAR;
  static constexpr glm::vec4 COAT = Rgb(0x6E4A33);
  // The legs are a shade apart from the coat here, while the other four-legged animals pass the
  // same colour twice.
  const Quad q{{0.5f, 0.52f, 0.95f}, 0.5f, 0.07f, COAT, Shade(COAT, -0.1f), BLACK, 0.7f, 0.65f, 0.4f, 0.7f};
  Rig rig = QuadRig(T, q, [](Mesh& m) {
    m.Append(shapes::Box({0.08f, 0.12f, 0.8f}, Shade(COAT, -0.25f)), Place({0.0f, 0.24f, 0.0f}));  // the bristle ridge
  });
  rig.headAt = {0.0f, 0.02f, 0.45f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    m.Append(shapes::Sphere(0.24f, COAT, 4, 8), Place({0.0f, 0.0f, 0.12f}, {}, {1.0f, 1.0f, 1.2f}));
    // Turned by 90 degrees, the snout points forwards from z = 0.35 and ends at 0.51. The nostrils
    // are put at that same 0.51, so they lie on its flat end.
    m.Append(shapes::Cylinder(0.1f, 0.16f, Rgb(0xC88C7A), 8), Place({0.0f, -0.05f, 0.35f}, {90.0f, 0.0f, 0.0f}));
    for (float s : {-1.0f, 1.0f}) {
      m.Append(shapes::Sphere(0.022f, BLACK, 2, 5), Place({s * 0.04f, -0.03f, 0.51f}));
      // Tusks curl up beside the snout.
      m.Append(shapes::Cone(0.035f, 0.2f, IVORY, 5), Place({s * 0.12f, -0.1f, 0.38f}, {-20.0f, 0.0f, s * -25.0f}));
      m.Append(shapes::Cone(0.07f, 0.14f, Shade(COAT, -0.2f), 4),
               Place({s * 0.14f, 0.17f, 0.02f}, {-20.0f, 0.0f, s * -30.0f}));
    }
    Eyes(m, {0.0f, 0.09f, 0.3f}, 0.1f, 0.03f);
  });
  rig.tailAt = {0.0f, 0.12f, -0.48f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) { m.Append(Tail(0.25f, 0.025f, 20.0f, COAT, COAT, 0.0f)); });
  return rig;
}

// ---- The arctic --------------------------------------------------------------------------

Rig Penguin() {
  constexpr auto T = ResourceType::PENGUIN;
  static constexpr glm::vec4 BACK = Rgb(0x2C3145), ORANGE = Rgb(0xFF9A1F);
  // The penguin does not fit QuadRig, so it fills the rig directly. The feet hang from the body's
  // origin, and bodyY = 0.1 matches a foot mesh that reaches down to -0.1, so the soles touch the
  // ground.
  Rig rig;
  rig.bodyY = 0.1f;
  rig.gait = Gait::Waddle;
  rig.stepSeconds = 0.6f;
  rig.swing = 18.0f;
  rig.body = Shared(T, "Body", [](Mesh& m) {
    m.Append(shapes::Capsule(0.22f, 0.52f, BACK, 3, 10), Place({0.0f, -0.02f, 0.0f}, {}, {1.0f, 1.0f, 0.9f}));
    // The white front is a smaller capsule moved forwards by 0.05. It reaches about 0.22 in front
    // against 0.20 for the dark one, but is narrower at the sides, so it shows on the belly and
    // nowhere else. The face below uses the same trick.
    m.Append(shapes::Capsule(0.19f, 0.44f, WHITE, 3, 10), Place({0.0f, 0.0f, 0.05f}, {}, {0.95f, 1.0f, 0.9f}));
  });
  rig.headAt = {0.0f, 0.48f, 0.0f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    m.Append(shapes::Sphere(0.16f, BACK, 4, 9), Place({0.0f, 0.05f, 0.0f}));
    m.Append(shapes::Sphere(0.11f, WHITE, 3, 7), Place({0.0f, 0.03f, 0.07f}, {}, {1.1f, 0.9f, 1.0f}));
    m.Append(shapes::Cone(0.05f, 0.16f, ORANGE, 6), Place({0.0f, 0.03f, 0.14f}, {90.0f, 0.0f, 0.0f}));
    Eyes(m, {0.0f, 0.1f, 0.14f}, 0.065f, 0.025f);
  });
  MeshHandle flipper = Shared(T, "Flipper", [](Mesh& m) {
    // The box is 0.3 tall and centred at -0.15, so its top edge lies on the origin and the flipper
    // turns at the shoulder.
    m.Append(shapes::RoundedBox({0.05f, 0.3f, 0.13f}, 0.02f, BACK, 2), Place({0.0f, -0.15f, 0.0f}));
  });
  MeshHandle foot = Shared(T, "Foot", [](Mesh& m) {
    m.Append(shapes::Cylinder(0.04f, 0.1f, ORANGE, 5), Place({0.0f, -0.1f, 0.0f}));
    m.Append(shapes::RoundedBox({0.12f, 0.03f, 0.16f}, 0.03f, ORANGE, 2), Place({0.0f, -0.085f, 0.05f}));
  });
  // Each flipper is half a step apart from the foot on its own side, as with the arms and legs of
  // a walker. The last flag is set for flippers and arms in this file and never for legs.
  rig.limbs = {{"LeftFoot", {0.09f, 0.0f, 0.0f}, foot, 0.0f},
               {"RightFoot", {-0.09f, 0.0f, 0.0f}, foot, 0.5f},
               {"LeftFlipper", {0.22f, 0.38f, 0.0f}, flipper, 0.5f, true},
               {"RightFlipper", {-0.22f, 0.38f, 0.0f}, flipper, 0.0f, true}};
  return rig;
}

// ---- The jungle --------------------------------------------------------------------------

// An ape standing up: a broad chest, long arms to the ground, a pale face.
Rig Ape(ResourceType type, glm::vec4 fur, glm::vec4 face, float scale, bool bigEars) {
  Rig rig;
  // The legs start at the body's origin and are exactly `hip` long, so the feet meet the ground at
  // any scale: 0.55 for the gorilla and 0.55 * 0.68, about 0.37, for the chimpanzee.
  const float hip = 0.55f * scale;
  rig.bodyY = hip;
  rig.swing = 22.0f;
  rig.stepSeconds = 0.9f;
  rig.body = Shared(type, "Body", [&](Mesh& m) {
    m.Append(shapes::Sphere(0.42f * scale, fur, 5, 10),
             Place(glm::vec3(0.0f, 0.42f, 0.0f) * scale, {}, {1.0f, 1.1f, 0.8f}));
    m.Append(shapes::Sphere(0.26f * scale, face, 4, 8),
             Place(glm::vec3(0.0f, 0.36f, 0.2f) * scale, {}, {1.0f, 1.2f, 0.6f}));
  });
  rig.headAt = glm::vec3(0.0f, 0.82f, 0.06f) * scale;
  rig.head = Shared(type, "Head", [&](Mesh& m) {
    // As with the bears, the head is built at scale 1 and scaled when it is added, whereas body,
    // arms and legs multiply each length themselves.
    Mesh h;
    h.Append(shapes::Sphere(0.24f, fur, 5, 9), Place({0.0f, 0.18f, 0.0f}));
    h.Append(shapes::Sphere(0.17f, face, 4, 8), Place({0.0f, 0.12f, 0.13f}, {}, {1.1f, 0.9f, 0.8f}));
    h.Append(shapes::Box({0.34f, 0.06f, 0.1f}, Shade(fur, -0.15f)), Place({0.0f, 0.24f, 0.17f}));  // the brow
    Eyes(h, {0.0f, 0.2f, 0.26f}, 0.07f, 0.03f);
    h.Append(shapes::Sphere(0.04f, Shade(face, -0.35f), 3, 5), Place({0.0f, 0.08f, 0.28f}, {}, {1.5f, 0.7f, 0.7f}));
    for (float s : {-1.0f, 1.0f})
      h.Append(shapes::Sphere(bigEars ? 0.09f : 0.05f, face, 3, 6),
               Place({s * 0.24f, 0.18f, 0.0f}, {}, {0.5f, 1.0f, 1.0f}));
    m.Append(h, Place({}, {}, glm::vec3(scale)));
  });
  const float arm = 0.78f * scale;
  MeshHandle armMesh = Shared(type, "Arm", [&](Mesh& m) {
    m.Append(shapes::Sphere(0.12f * scale, fur, 3, 7));
    m.Append(shapes::Cylinder(0.09f * scale, arm, fur, 7), Place({0.0f, -arm, 0.0f}));
    m.Append(shapes::Sphere(0.1f * scale, face, 3, 6), Place({0.0f, -arm, 0.0f}));
  });
  MeshHandle leg = Shared(type, "Leg", [&](Mesh& m) { m.Append(Leg(hip, 0.11f * scale, fur, face)); });
  // An arm moves with the opposite leg: the left arm shares 0.5 with the right leg, and the right
  // arm shares 0 with the left leg.
  rig.limbs = {{"LeftLeg", glm::vec3(0.17f * scale, 0.0f, 0.0f), leg, 0.0f},
               {"RightLeg", glm::vec3(-0.17f * scale, 0.0f, 0.0f), leg, 0.5f},
               {"LeftArm", glm::vec3(0.42f, 0.62f, 0.05f) * scale, armMesh, 0.5f, true},
               {"RightArm", glm::vec3(-0.42f, 0.62f, 0.05f) * scale, armMesh, 0.0f, true}};
  return rig;
}

Rig Snake() {
  constexpr auto T = ResourceType::SNAKE;
  static constexpr glm::vec4 SCALES = Rgb(0x4CB848), BAND = Rgb(0xF5D33D);
  Rig rig;
  // The coils are modelled upwards from the ground, so the body needs no height, and the rig gets
  // no limbs.
  rig.bodyY = 0.0f;
  rig.lieRoll = 0.0f;
  rig.sleepNod = 75.0f;  // the head comes down onto the coils
  rig.gait = Gait::Slither;
  rig.stepSeconds = 1.4f;
  // Coils: a ring of beads stacked two high, narrowing upwards, yellow bands among the green.
  rig.body = Shared(T, "Body", [](Mesh& m) {
    constexpr int BEADS = 14;
    for (int ring = 0; ring < 2; ++ring) {
      // The upper ring is smaller and has smaller beads: radius 0.42 then 0.32, beads 0.14 then
      // 0.125. Neighbours in the lower ring are about 0.19 apart and 0.28 thick, so they run into
      // each other as one coil. Fewer beads would open gaps.
      float radius = 0.42f - 0.1f * static_cast<float>(ring), bead = 0.14f - 0.015f * static_cast<float>(ring);
      for (int i = 0; i < BEADS; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / BEADS;
        // Adding `ring` shifts the bands by one bead, so they do not stand above each other: beads
        // 0, 4, 8 and 12 are yellow below, and 3, 7 and 11 above.
        glm::vec4 color = (i + ring) % 4 == 0 ? BAND : SCALES;
        m.Append(shapes::Sphere(bead, color, 3, 7),
                 Place({radius * std::sin(a), bead + static_cast<float>(ring) * 0.2f, radius * std::cos(a) - 0.15f}));
      }
    }
  });
  // The neck rises out of the top coil to the head.
  rig.headAt = {0.0f, 0.38f, -0.1f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    m.Append(shapes::Cylinder(0.08f, 0.34f, SCALES, 7), Place({}, {15.0f, 0.0f, 0.0f}));
    m.Append(shapes::RoundedBox({0.22f, 0.12f, 0.3f}, 0.06f, SCALES, 2), Place({0.0f, 0.34f, 0.17f}));
    m.Append(shapes::Box({0.03f, 0.01f, 0.12f}, Rgb(0xE8413C)), Place({0.0f, 0.31f, 0.37f}));  // the tongue
    Eyes(m, {0.0f, 0.42f, 0.22f}, 0.08f, 0.035f, Rgb(0xFFE14D));
  });
  // This point lies inside the lower ring, about 0.36 from the coils' centre at z = -0.15, so the
  // coil hides the tail's thick end.
  rig.tailAt = {0.3f, 0.1f, -0.35f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) {
    m.Append(shapes::Cone(0.1f, 0.4f, SCALES, 6), Place({}, {-90.0f, 60.0f, 0.0f}));
  });
  return rig;
}

Rig Crocodile() {
  constexpr auto T = ResourceType::CROCODILE;
  static constexpr glm::vec4 SKIN = Rgb(0x4E8F3A), BELLY = Rgb(0xC9D97A);
  const Quad q{{0.62f, 0.34f, 1.4f}, 0.36f, 0.07f, SKIN, SKIN, Shade(SKIN, -0.15f), 1.05f, 0.65f, 0.4f, 1.0f};
  // The seven pairs of ridges are 0.2 apart, from z = -0.6 to 0.6. Their bases at 0.16 lie just
  // under the back at 0.17, so no gap shows below them.
  Rig rig = QuadRig(T, q, [](Mesh& m) {
    m.Append(shapes::Box({0.5f, 0.04f, 1.3f}, BELLY), Place({0.0f, -0.15f, 0.0f}));
    // Scutes: two rows of ridges down the back.
    for (int i = 0; i < 7; ++i)
      for (float x : {-0.12f, 0.12f})
        m.Append(shapes::Cone(0.06f, 0.1f, Shade(SKIN, -0.15f), 4),
                 Place({x, 0.16f, -0.6f + 0.2f * static_cast<float>(i)}));
  });
  rig.lieRoll = 0.0f;  // it sleeps on its belly, its chin on the ground
  rig.sleepNod = 0.0f;
  rig.swing = 30.0f;
  rig.headAt = {0.0f, 0.0f, 0.72f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    m.Append(shapes::RoundedBox({0.44f, 0.22f, 0.35f}, 0.08f, SKIN, 2), Place({0.0f, 0.0f, 0.12f}));
    // The long snout, its teeth showing along the jaw.
    m.Append(shapes::RoundedBox({0.3f, 0.14f, 0.75f}, 0.06f, SKIN, 2), Place({0.0f, -0.04f, 0.6f}));
    for (float s : {-1.0f, 1.0f}) {
      for (int i = 0; i < 4; ++i)
        m.Append(shapes::Cone(0.025f, 0.06f, WHITE, 4),
                 Place({s * 0.15f, -0.16f, 0.35f + 0.15f * static_cast<float>(i)}));
      // Each eye is a skin-coloured bump with a yellow ball set 0.03 higher and 0.04 further
      // forwards, so the ball shows in front and the bump behind it looks like a lid.
      m.Append(shapes::Sphere(0.07f, SKIN, 3, 6), Place({s * 0.13f, 0.13f, 0.12f}));
      m.Append(shapes::Sphere(0.045f, Rgb(0xFFE14D), 3, 5), Place({s * 0.13f, 0.16f, 0.16f}));
    }
  });
  rig.tailAt = {0.0f, 0.0f, -0.68f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) {
    m.Append(shapes::Cone(0.17f, 1.1f, SKIN, 6), Place({}, {-90.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.8f}));
    // The ridges come down as the tail narrows, from y = 0.11 at z = -0.1 to 0.035 at -0.7, so
    // they stay on its upper side.
    for (int i = 0; i < 4; ++i)
      m.Append(shapes::Cone(0.05f, 0.09f, Shade(SKIN, -0.15f), 4), Place({0.0f, 0.11f - 0.025f * i, -0.1f - 0.2f * i}));
  });
  return rig;
}

// ---- The dinosaurs -----------------------------------------------------------------------

Rig Stegosaurus() {
  constexpr auto T = ResourceType::STEGOSAURUS;
  static constexpr glm::vec4 SKIN = Rgb(0x7DBE4C), PLATE = Rgb(0xF2862E);
  const Quad q{{0.85f, 0.85f, 1.8f}, 0.95f, 0.14f, SKIN, SKIN, Shade(SKIN, -0.2f), 0.7f, 0.6f, 0.45f, 1.2f};
  Rig rig = QuadRig(T, q, [](Mesh& m) {
    m.Append(shapes::Box({0.7f, 0.05f, 1.5f}, Rgb(0xE5E08A)), Place({0.0f, -0.42f, 0.0f}));
    // Plates: a double row of tall diamonds down the back, tallest over the hips.
    for (int i = 0; i < 6; ++i) {
      // The height loses 0.06 for each step away from plate 2: 0.38, 0.44, 0.5, 0.44, 0.38 and
      // 0.32 from back to front. The pairs are 0.3 apart.
      float z = -0.75f + 0.3f * static_cast<float>(i), h = 0.5f - 0.06f * std::abs(static_cast<float>(i) - 2.0f);
      for (float x : {-0.09f, 0.09f}) {
        // The row at +x is moved forwards by 0.15, half the spacing, so the plates of the two rows
        // alternate instead of standing side by side.
        float off = x > 0.0f ? 0.15f : 0.0f;
        m.Append(shapes::Cone(0.2f, h, PLATE, 4), Place({x, 0.35f, z + off}, {0.0f, 45.0f, 0.0f}, {0.2f, 1.0f, 1.0f}));
      }
    }
  });
  rig.headAt = {0.0f, -0.1f, 0.9f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    // At 80 degrees the neck is nearly level and carries the head low in front of the body.
    m.Append(shapes::Cylinder(0.16f, 0.4f, SKIN, 7), Place({}, {80.0f, 0.0f, 0.0f}));
    m.Append(shapes::RoundedBox({0.26f, 0.24f, 0.36f}, 0.08f, SKIN, 2), Place({0.0f, -0.04f, 0.5f}));
    Eyes(m, {0.0f, 0.03f, 0.55f}, 0.13f, 0.035f);
  });
  rig.tailAt = {0.0f, 0.05f, -0.88f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) {
    m.Append(shapes::Cone(0.28f, 1.1f, SKIN, 7), Place({}, {-100.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.8f}));
    // The spikes at the tip.
    for (float s : {-1.0f, 1.0f})
      for (float z : {-0.75f, -0.95f})
        m.Append(shapes::Cone(0.04f, 0.35f, IVORY, 5),
                 Place({0.0f, -0.15f - (z + 0.75f) * 0.2f, z}, {0.0f, 0.0f, s * -60.0f}));
  });
  return rig;
}

Rig Triceratops() {
  constexpr auto T = ResourceType::TRICERATOPS;
  static constexpr glm::vec4 SKIN = Rgb(0x5BA6D6), FRILL = Rgb(0xF2C14E);
  const Quad q{{0.95f, 0.85f, 1.7f}, 0.9f, 0.16f, SKIN, SKIN, Shade(SKIN, -0.2f), 0.7f, 0.62f, 0.4f, 1.2f};
  Rig rig = QuadRig(T, q, [](Mesh&) {});
  rig.headAt = {0.0f, 0.0f, 0.85f};
  rig.head = Shared(T, "Head", [](Mesh& m) {
    m.Append(shapes::RoundedBox({0.5f, 0.45f, 0.65f}, 0.15f, SKIN, 3), Place({0.0f, 0.0f, 0.3f}));
    m.Append(shapes::Cone(0.15f, 0.28f, Shade(SKIN, -0.1f), 4),
             Place({0.0f, -0.1f, 0.6f}, {100.0f, 0.0f, 0.0f}));  // the beak
    // The frill fans out behind the head; two long horns over the eyes, a short one on the nose.
    m.Append(shapes::Cylinder(0.6f, 0.08f, FRILL, 12), Place({0.0f, 0.3f, 0.02f}, {-70.0f, 0.0f, 0.0f}));
    for (int i = 0; i < 9; ++i) {
      // Nine knobs go from -80 to 80 degrees in steps of 20, measured from straight up, so knob 4
      // is the one in the middle.
      float a = glm::radians(-80.0f + 20.0f * static_cast<float>(i));
      m.Append(shapes::Sphere(0.07f, Shade(FRILL, -0.2f), 2, 5),
               Place({0.58f * std::sin(a), 0.3f + 0.58f * std::cos(a) * 0.94f, 0.02f - 0.58f * std::cos(a) * 0.34f}));
    }
    for (float s : {-1.0f, 1.0f}) {
      // A turn of 60 degrees tips the horns well forwards, and s * -8 spreads them slightly apart.
      m.Append(shapes::Cone(0.07f, 0.6f, IVORY, 6), Place({s * 0.14f, 0.2f, 0.35f}, {60.0f, 0.0f, s * -8.0f}));
      m.Append(shapes::Sphere(0.05f, EYE, 3, 5), Place({s * 0.24f, 0.12f, 0.35f}));
    }
    m.Append(shapes::Cone(0.06f, 0.22f, IVORY, 5), Place({0.0f, 0.05f, 0.56f}, {20.0f, 0.0f, 0.0f}));
  });
  rig.tailAt = {0.0f, 0.05f, -0.82f};
  rig.tail = Shared(T, "Tail", [](Mesh& m) {
    m.Append(shapes::Cone(0.25f, 0.8f, SKIN, 7), Place({}, {-105.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.8f}));
  });
  return rig;
}

// A dinosaur on two legs: a level body, a tail to balance the head.
Rig Theropod(ResourceType type, float hip, glm::vec4 skin, glm::vec4 belly, const Build& bodyExtras, const Build& head,
             glm::vec3 headAt, float tailLength, glm::vec4 claw, bool sickle) {
  // Body, legs and arms are sized by `s`, but the two builders, headAt and tailLength are used as
  // given, so callers pass those at the animal's final size. The velociraptor's small head numbers
  // come from this and must not be scaled again.
  Rig rig;
  rig.bodyY = hip;
  rig.swing = 28.0f;
  rig.stepSeconds = 1.1f;
  // A hip of 1.4 gives s = 1 for the T-rex, and 0.6 gives about 0.43 for the velociraptor. Lengths
  // written here are therefore the T-rex's own.
  const float s = hip / 1.4f;  // the T-rex is the measure
  rig.body = Shared(type, "Body", [&](Mesh& m) {
    m.Append(shapes::Sphere(0.6f * s, skin, 5, 10),
             Place(glm::vec3(0.0f, 0.25f, 0.1f) * s, {-20.0f, 0.0f, 0.0f}, {0.8f, 0.9f, 1.3f}));
    m.Append(shapes::Sphere(0.45f * s, belly, 4, 8),
             Place(glm::vec3(0.0f, 0.15f, 0.35f) * s, {-20.0f, 0.0f, 0.0f}, {0.8f, 0.9f, 1.1f}));
    bodyExtras(m);
  });
  rig.headAt = headAt;
  rig.head = Shared(type, "Head", [&](Mesh& m) { head(m); });
  rig.tailAt = glm::vec3(0.0f, 0.25f, -0.55f) * s;
  rig.tail = Shared(type, "Tail", [&](Mesh& m) {
    m.Append(shapes::Cone(0.38f * s, tailLength, skin, 7), Place({}, {-100.0f, 0.0f, 0.0f}, {0.8f, 1.0f, 1.0f}));
  });
  MeshHandle leg = Shared(type, "Leg", [&](Mesh& m) {
    m.Append(shapes::Sphere(0.26f * s, skin, 4, 7), Place({}, {}, {0.8f, 1.2f, 1.1f}));
    m.Append(shapes::Cylinder(0.13f * s, hip, skin, 7), Place({0.0f, -hip, -0.05f * s}));
    // hip / s is 1.4 for any hip, so after the scaling the foot's centre is 0.05 * s above the
    // ground. That is half the foot's height, and the sole lies exactly at -hip.
    m.Append(shapes::RoundedBox(glm::vec3(0.26f, 0.1f, 0.36f) * s, 0.04f * s, Shade(skin, -0.15f), 2),
             Place(glm::vec3(0.0f, -hip / s + 0.05f, 0.1f) * s));
    // The toe claws start at z = 0.28, the front edge of the foot (0.1 + 0.18), and a turn of 90
    // degrees points them forwards.
    for (float x : {-0.08f, 0.0f, 0.08f})
      m.Append(shapes::Cone(0.035f * s, 0.12f * s, claw, 4),
               Place(glm::vec3(x, -hip / s + 0.05f, 0.28f) * s, {90.0f, 0.0f, 0.0f}));
    // The raptor's big curved claw stands up off the second toe.
    if (sickle)
      m.Append(shapes::Cone(0.06f * s, 0.3f * s, claw, 5),
               Place(glm::vec3(0.12f, -hip / s + 0.1f, 0.2f) * s, {50.0f, 0.0f, 0.0f}));
  });
  MeshHandle arm = Shared(type, "Arm", [&](Mesh& m) {
    m.Append(shapes::Cylinder(0.05f * s, 0.25f * s, skin, 6),
             Place(glm::vec3(0.0f, -0.22f, 0.0f) * s, {-40.0f, 0.0f, 0.0f}));
    for (float x : {-0.03f, 0.03f})
      m.Append(shapes::Cone(0.02f * s, 0.07f * s, claw, 4),
               Place(glm::vec3(x, -0.22f, 0.16f) * s, {120.0f, 0.0f, 0.0f}));
  });
  // The order matters: legs first, then arms at index 2 and 3, because Velociraptor replaces the
  // arm meshes by index. A limb added before them would receive the feathered mesh instead.
  rig.limbs = {{"LeftLeg", glm::vec3(0.3f, 0.0f, 0.0f) * s, leg, 0.0f},
               {"RightLeg", glm::vec3(-0.3f, 0.0f, 0.0f) * s, leg, 0.5f},
               {"LeftArm", glm::vec3(0.32f, 0.35f, 0.62f) * s, arm, 0.5f, true},
               {"RightArm", glm::vec3(-0.32f, 0.35f, 0.62f) * s, arm, 0.0f, true}};
  return rig;
}

Rig Trex() {
  static constexpr glm::vec4 SKIN = Rgb(0x3F9E5A), BELLY = Rgb(0xD8E6A0);
  // With a hip of 1.4 the scale is 1, so the numbers in these builders and those in Theropod are
  // in the same units.
  return Theropod(
      ResourceType::TREX, 1.4f, SKIN, BELLY, [](Mesh&) {},
      [](Mesh& m) {
        // The big head with a toothy grin, on a short thick neck.
        m.Append(shapes::Cylinder(0.26f, 0.5f, SKIN, 8), Place({}, {30.0f, 0.0f, 0.0f}));
        m.Append(shapes::RoundedBox({0.6f, 0.5f, 0.95f}, 0.15f, SKIN, 3), Place({0.0f, 0.55f, 0.45f}));
        m.Append(shapes::RoundedBox({0.52f, 0.18f, 0.8f}, 0.08f, BELLY, 2), Place({0.0f, 0.22f, 0.45f}));
        for (float s : {-1.0f, 1.0f}) {
          for (int i = 0; i < 5; ++i)
            m.Append(shapes::Cone(0.035f, 0.09f, WHITE, 4),
                     Place({s * 0.25f, 0.22f, 0.2f + 0.14f * static_cast<float>(i)}, {180.0f, 0.0f, 0.0f}));
          m.Append(shapes::Sphere(0.06f, Rgb(0xFFE14D), 3, 5), Place({s * 0.3f, 0.68f, 0.5f}));
          // The pupil is smaller than the yellow ball but set 0.02 further out and 0.03 further
          // forwards, just enough for it to break through the surface.
          m.Append(shapes::Sphere(0.035f, EYE, 3, 5), Place({s * 0.32f, 0.68f, 0.53f}));
          m.Append(shapes::Box({0.12f, 0.06f, 0.2f}, Shade(SKIN, -0.15f)), Place({s * 0.22f, 0.82f, 0.5f}));
        }
      },
      {0.0f, 0.7f, 0.55f}, 1.7f, IVORY, false);
}

Rig Velociraptor() {
  static constexpr glm::vec4 SKIN = Rgb(0xC97B3C), BELLY = Rgb(0xF2D9A6), FEATHER = Rgb(0x3E6FD1),
                             CREST = Rgb(0xE8413C);
  // Not const, since the arms are exchanged below once Theropod has filled in the limbs.
  Rig rig = Theropod(
      ResourceType::VELOCIRAPTOR, 0.6f, SKIN, BELLY,
      [](Mesh& m) {
        // Feathers: blue quills down the back.
        for (int i = 0; i < 5; ++i)
          m.Append(shapes::Cone(0.06f, 0.2f, FEATHER, 4),
                   Place({0.0f, 0.28f - 0.02f * i, 0.15f - 0.1f * i}, {-60.0f, 0.0f, 0.0f}));
      },
      [](Mesh& m) {
        m.Append(shapes::Cylinder(0.07f, 0.35f, SKIN, 7), Place({}, {30.0f, 0.0f, 0.0f}));
        m.Append(shapes::RoundedBox({0.18f, 0.16f, 0.38f}, 0.06f, SKIN, 2), Place({0.0f, 0.33f, 0.28f}));
        m.Append(shapes::Box({0.14f, 0.04f, 0.3f}, BELLY), Place({0.0f, 0.26f, 0.32f}));
        Eyes(m, {0.0f, 0.38f, 0.3f}, 0.09f, 0.03f, Rgb(0xFFE14D));
        // A crest of red feathers on the head.
        for (int i = 0; i < 3; ++i)
          m.Append(shapes::Cone(0.04f, 0.18f - 0.03f * i, CREST, 4),
                   Place({0.0f, 0.4f, 0.18f - 0.07f * i}, {-45.0f, 0.0f, 0.0f}));
      },
      {0.0f, 0.35f, 0.26f}, 0.9f, WHITE, true);
  // Feathered arms.
  rig.limbs[2].mesh = rig.limbs[3].mesh = models::SharedMesh("Species/VELOCIRAPTOR/Wing", [] {
    // The feathered arm has a name of its own because Theropod already uses Arm for this species'
    // plain one. Both sides share the mesh, and the anchors and timing set by Theropod stay as
    // they are.
    Mesh m;
    m.Append(shapes::Cylinder(0.03f, 0.2f, SKIN, 6), Place({0.0f, -0.16f, 0.0f}, {-40.0f, 0.0f, 0.0f}));
    // The feather panel has the same -40 degree tilt as the arm bone, so the two stay parallel.
    // Turn them together.
    m.Append(shapes::Box({0.03f, 0.22f, 0.18f}, FEATHER), Place({0.0f, -0.12f, -0.05f}, {-40.0f, 0.0f, 0.0f}));
    return m;
  });
  return rig;
}

}  // namespace

Rig RigOf(ResourceType type) {
  // There is no default case, so a compiler that checks switches over enums can warn when a new
  // type has no look. A type without a case ends at the empty rig below.
  switch (type) {
    // Gold is no animal and leaves the switch for the empty rig, so a caller must expect a rig
    // with no species meshes set.
    case ResourceType::GOLD: break;
    case ResourceType::ELEPHANT: return Elephant();
    case ResourceType::GIRAFFE: return Giraffe();
    case ResourceType::GORILLA: return Ape(type, Rgb(0x4A4652), Rgb(0x8C8598), 1.0f, false);
    case ResourceType::CROCODILE: return Crocodile();
    case ResourceType::TIGER: return Tiger();
    case ResourceType::BEAR: return BearLike(type, Rgb(0x8A5A34), Rgb(0xD2A878), 1.0f);
    case ResourceType::COW: return Cow();
    case ResourceType::DEER: return Deer();
    case ResourceType::HORSE: return Horse();
    case ResourceType::WOLF: return WolfLike(type, Rgb(0x8C8F99), Rgb(0xE1E2E6));
    case ResourceType::LION: return Lion();
    case ResourceType::CAMEL: return Camel();
    case ResourceType::BOAR: return Boar();
    case ResourceType::PENGUIN: return Penguin();
    case ResourceType::POLARBEAR: return BearLike(type, Rgb(0xF4F6F8), Rgb(0xE6E2D6), 1.1f);
    case ResourceType::ARCTICWOLF: return WolfLike(type, Rgb(0xF2F4F7), WHITE);
    // The chimpanzee is the gorilla's shape at 0.68 of its size, with brown fur, a lighter face
    // and ears of 0.09 instead of 0.05.
    case ResourceType::CHIMPANZEE: return Ape(type, Rgb(0x4A3426), Rgb(0xE0B48C), 0.68f, true);
    case ResourceType::PANTHER: return Panther();
    case ResourceType::SNAKE: return Snake();
    case ResourceType::RHINOCEROS: return Rhinoceros();
    case ResourceType::STEGOSAURUS: return Stegosaurus();
    case ResourceType::TREX: return Trex();
    case ResourceType::TRICERATOPS: return Triceratops();
    case ResourceType::VELOCIRAPTOR: return Velociraptor();
  }
  return {};
}

}  // namespace lumora::species
