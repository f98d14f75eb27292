/*
 * Builds small park props, from a pond and playground toys to a kiosk and a table, each as a
 * single mesh. A builder starts with an empty mesh, appends coloured primitives moved into place
 * by a transform, and returns the result by value. The builders share nothing but the constant
 * palette, so they can be called in any order. Heights are measured from the ground at y = 0:
 * boxes are placed by their centre, cylinders and cones by their base, which is why only boxes are
 * raised by half their height.
 */
#include "content/zoo/theme_pieces.h"

#include <cmath>

#include "content/models/model_mesh.h"
#include "platform/render/shapes.h"

namespace lumora::theme_pieces {
namespace {

using models::Place;
using models::Rgb;
using models::Shade;

// Shared across the pieces, so changing one entry recolours several: YELLOW is the pond's duck,
// the slide's chute and the see-saw's plank.
const glm::vec4 RED = Rgb(0xF2503B), YELLOW = Rgb(0xFFD23D), BLUE = Rgb(0x3D8BFF), GREEN = Rgb(0x4FC85A),
                WHITE = Rgb(0xFFF8EE), SAND = Rgb(0xF5DE9A), WATER = Rgb(0x4FB8E6);

}  // namespace

Mesh Pond(glm::vec4 rim, glm::vec4 reed) {
  Mesh m;
  constexpr float R = POND_RADIUS;
  // A stone rim round the water, which lies just below the rim's top.
  m.Append(shapes::Cylinder(R, 0.16f, rim, 14));
  // The flat layers step up in small amounts, 0.165 for the water, 0.168 for the inner disc and
  // 0.171 for the lily pads, because faces at one height would flicker against each other.
  m.Append(shapes::Disc(R - 0.1f, WATER, 14), Place({0.0f, 0.165f, 0.0f}));
  m.Append(shapes::Disc(R - 0.34f, Shade(WATER, 0.12f), 10), Place({-0.05f, 0.168f, -0.05f}));
  // Lily pads and a flower on one.
  const glm::vec4 pad = Rgb(0x3FAE4A);
  for (glm::vec3 at :
       {glm::vec3(-0.3f, 0.171f, -0.25f), glm::vec3(0.25f, 0.171f, -0.3f), glm::vec3(-0.4f, 0.171f, 0.1f)})
    m.Append(shapes::Disc(0.1f, pad, 7), Place(at));
  m.Append(shapes::Sphere(0.05f, Rgb(0xFF8FD8), 2, 6), Place({-0.3f, 0.2f, -0.25f}, {}, {1.0f, 0.6f, 1.0f}));
  // A toy duck.
  m.Append(shapes::Sphere(0.09f, YELLOW, 3, 8), Place({0.12f, 0.2f, 0.05f}, {}, {1.3f, 0.8f, 1.0f}));
  m.Append(shapes::Sphere(0.06f, YELLOW, 3, 7), Place({0.2f, 0.31f, 0.05f}));
  m.Append(shapes::Cone(0.03f, 0.07f, Rgb(0xFF8A1E), 4), Place({0.25f, 0.31f, 0.05f}, {0.0f, 0.0f, -90.0f}));
  // Reeds round the back of the rim, with brown heads.
  const glm::vec4 head = Rgb(0x7A4E2B);
  // Seven reeds stand 22 degrees apart from 20 to 152 degrees, which keeps them on the +z side.
  // The remainders vary them without a random source, so every build is the same: heights cycle
  // through 0.45, 0.57 and 0.69, and the radius alternates between two rings.
  for (int i = 0; i < 7; ++i) {
    float t = glm::radians(20.0f + 22.0f * static_cast<float>(i));
    float r = R - 0.12f + 0.05f * static_cast<float>(i % 2);
    glm::vec3 at{r * std::cos(t), 0.1f, r * std::sin(t)};
    float h = 0.45f + 0.12f * static_cast<float>(i % 3);
    m.Append(shapes::Cylinder(0.022f, h, Shade(reed, 0.04f * static_cast<float>(i % 2)), 4), Place(at));
    // The head sits at the reed's tip, h above its foot; even indices give four of the seven reeds
    // a head.
    if (i % 2 == 0) m.Append(shapes::Capsule(0.04f, 0.12f, head, 2, 5), Place(at + glm::vec3(0.0f, h, 0.0f)));
  }
  return m;
}

Mesh Slide() {
  Mesh m;
  constexpr float TOP = 1.0f;
  // The ladder at -x.
  for (float z : {-0.2f, 0.2f}) {
    m.Append(shapes::Box({0.06f, TOP + 0.35f, 0.06f}, BLUE), Place({-0.68f, (TOP + 0.35f) * 0.5f, z}));
    m.Append(shapes::Box({0.06f, TOP + 0.35f, 0.06f}, BLUE), Place({-0.3f, (TOP + 0.35f) * 0.5f, z}));
  }
  for (int i = 1; i <= 4; ++i)
    m.Append(shapes::Box({0.06f, 0.04f, 0.38f}, Shade(BLUE, 0.15f)),
             Place({-0.68f, 0.22f * static_cast<float>(i), 0.0f}));
  // Its edges line up with the outer faces of the four posts: 0.49 + 0.22 = 0.71 = 0.68 + 0.03 in
  // x, and 0.23 = 0.2 + 0.03 in z.
  m.Append(shapes::Box({0.44f, 0.06f, 0.46f}, RED), Place({-0.49f, TOP, 0.0f}));
  // A little roof over the top.
  m.Append(shapes::Cone(0.36f, 0.3f, RED, 4), Place({-0.49f, TOP + 0.35f, 0.0f}, {0.0f, 45.0f, 0.0f}));
  // The chute, from the top down to +x, with its side rails.
  constexpr float DROP = 40.0f;
  // The chute turns about its centre, so DROP, the length and this point must be changed together.
  // Half of 1.2 at 40 degrees reaches 0.46 across and 0.39 down, putting the ends near (-0.26,
  // 0.93) by the platform and (0.66, 0.15) over the flat run-out.
  const glm::vec3 chuteAt{0.2f, TOP * 0.5f + 0.04f, 0.0f};
  m.Append(shapes::Box({1.2f, 0.04f, 0.34f}, YELLOW), Place(chuteAt, {0.0f, 0.0f, -DROP}));
  for (float z : {-0.18f, 0.18f})
    m.Append(shapes::Box({1.2f, 0.1f, 0.04f}, Shade(YELLOW, -0.12f)),
             Place(chuteAt + glm::vec3(0.0f, 0.04f, z), {0.0f, 0.0f, -DROP}));
  m.Append(shapes::Box({0.26f, 0.04f, 0.34f}, YELLOW), Place({0.74f, 0.08f, 0.0f}));
  return m;
}

Mesh SeeSaw() {
  Mesh m;
  constexpr float TILT = 12.0f, PIVOT = 0.32f;
  m.Append(shapes::Box({0.24f, PIVOT, 0.36f}, GREEN), Place({0.0f, PIVOT * 0.5f, 0.0f}));
  // The quarter turn about x lays the cylinder along z from -0.2 to 0.2, so the axle sticks out
  // 0.02 on each side of the block.
  m.Append(shapes::Cylinder(0.07f, 0.4f, Shade(GREEN, -0.15f), 8), Place({0.0f, PIVOT, -0.2f}, {90.0f, 0.0f, 0.0f}));
  // The plank, one end down, the other up, with a seat and a handle at each end.
  glm::mat4 plank = Place({0.0f, PIVOT + 0.04f, 0.0f}, {0.0f, 0.0f, TILT});
  m.Append(shapes::Box({1.5f, 0.08f, 0.32f}, YELLOW), plank);
  // Multiplying by the plank's transform first puts these offsets in its tilted frame, so seats
  // and handles follow any change of TILT. With 12 degrees the +x end is the raised one.
  for (float x : {-0.62f, 0.62f}) {
    m.Append(shapes::Box({0.26f, 0.08f, 0.34f}, BLUE), plank * Place({x, 0.07f, 0.0f}));
    m.Append(shapes::Box({0.06f, 0.26f, 0.06f}, RED), plank * Place({x * 0.75f, 0.17f, 0.0f}));
    m.Append(shapes::Box({0.06f, 0.06f, 0.3f}, RED), plank * Place({x * 0.75f, 0.3f, 0.0f}));
  }
  return m;
}

Mesh Sandpit(glm::vec4 frame) {
  Mesh m;
  // H is half the outer side. The two boards along x run the full 1.3 and the other two are
  // shortened by both rims to 1.1, so they butt together without overlapping at the corners. The
  // sand's top is at 0.1, the height the castle and bucket start from.
  constexpr float SIZE = 1.3f, RIM = 0.1f, H = SIZE * 0.5f;
  m.Append(shapes::Box({SIZE - 2.0f * RIM, 0.1f, SIZE - 2.0f * RIM}, SAND), Place({0.0f, 0.05f, 0.0f}));
  for (float side : {-1.0f, 1.0f}) {
    m.Append(shapes::Box({SIZE, 0.16f, RIM}, frame), Place({0.0f, 0.08f, side * (H - RIM * 0.5f)}));
    m.Append(shapes::Box({RIM, 0.16f, SIZE - 2.0f * RIM}, Shade(frame, -0.06f)),
             Place({side * (H - RIM * 0.5f), 0.08f, 0.0f}));
  }
  // A sand castle: a keep with a pointed roof and two towers.
  m.Append(shapes::Box({0.26f, 0.16f, 0.26f}, Shade(SAND, -0.08f)), Place({0.18f, 0.18f, 0.15f}));
  m.Append(shapes::Cone(0.12f, 0.16f, Shade(SAND, -0.12f), 4), Place({0.18f, 0.26f, 0.15f}, {0.0f, 45.0f, 0.0f}));
  for (float x : {0.0f, 0.36f})
    m.Append(shapes::Cylinder(0.06f, 0.22f, Shade(SAND, -0.05f), 6), Place({x, 0.1f, 0.3f}));
  // A red bucket and a blue spade.
  m.Append(shapes::Cylinder(0.09f, 0.16f, RED, 8), Place({-0.25f, 0.1f, -0.2f}));
  // Handle and blade are turned separately by the same 30 degrees, so the blade's offset of (0.07,
  // 0.12) has to follow that direction to stay in line with the handle.
  m.Append(shapes::Box({0.05f, 0.02f, 0.3f}, BLUE), Place({-0.15f, 0.12f, 0.22f}, {0.0f, 30.0f, 0.0f}));
  m.Append(shapes::Box({0.12f, 0.02f, 0.12f}, BLUE), Place({-0.08f, 0.12f, 0.34f}, {0.0f, 30.0f, 0.0f}));
  return m;
}

// The front faces -z. BODY is the top of the lower walls and ROOF the centre of the roof slab; the
// posts and back panel fill the 0.6 between them.
Mesh Kiosk() {
  Mesh m;
  constexpr float W = 1.1f, D = 0.8f, BODY = 0.95f, ROOF = 1.55f;
  const glm::vec4 wall = Rgb(0x4FC3C8), counter = WHITE, roof = Rgb(0xFF7A3D);
  m.Append(shapes::Box({W, BODY, D}, wall), Place({0.0f, BODY * 0.5f, 0.1f}));
  // The counter at the front and the open window above it.
  m.Append(shapes::Box({W + 0.06f, 0.06f, 0.2f}, counter), Place({0.0f, BODY + 0.03f, -0.3f}));
  for (float x : {-W * 0.5f + 0.05f, W * 0.5f - 0.05f})
    m.Append(shapes::Box({0.1f, ROOF - BODY, 0.1f}, counter), Place({x, (BODY + ROOF) * 0.5f, -0.22f}));
  m.Append(shapes::Box({W - 0.1f, ROOF - BODY, 0.05f}, Shade(wall, -0.25f)),
           Place({0.0f, (BODY + ROOF) * 0.5f, 0.45f}));
  m.Append(shapes::Box({W + 0.1f, 0.08f, D + 0.1f}, roof), Place({0.0f, ROOF, 0.1f}));
  // The striped awning sloping down over the counter.
  constexpr int STRIPES = 8;
  constexpr float STRIPE = (W + 0.1f) / STRIPES;
  // Stripe centres run from -0.525 to 0.525 in steps of 0.15, covering the roof's width of 1.2.
  // The -25 degree tilt lowers the front edge to about y = 1.36 at z = -0.64, where the upright
  // strip of the same colour hangs as a valance; moving one means moving the other.
  for (int i = 0; i < STRIPES; ++i) {
    float x = -(W + 0.1f) * 0.5f + STRIPE * (static_cast<float>(i) + 0.5f);
    glm::vec4 c = i % 2 ? WHITE : RED;
    m.Append(shapes::Box({STRIPE, 0.03f, 0.42f}, c), Place({x, ROOF - 0.1f, -0.45f}, {-25.0f, 0.0f, 0.0f}));
    m.Append(shapes::Box({STRIPE, 0.12f, 0.03f}, c), Place({x, ROOF - 0.24f, -0.64f}));
  }
  // An ice-cream cone on the roof for a sign.
  m.Append(shapes::Cone(0.12f, 0.32f, Rgb(0xE0A25A), 6), Place({0.0f, ROOF + 0.36f, 0.1f}, {180.0f, 0.0f, 0.0f}));
  // The cone below is upside down with its tip on the slab's top, 0.36 - 0.32 = 0.04 above ROOF;
  // the scoop sinks into its open end.
  m.Append(shapes::Sphere(0.14f, Rgb(0xFF9EC8), 3, 8), Place({0.0f, ROOF + 0.42f, 0.1f}));
  return m;
}

Mesh CafeTable(glm::vec4 parasol) {
  Mesh m;
  const glm::vec4 metal = Rgb(0xE8E8E8), seat = Rgb(0x3D8BFF);
  m.Append(shapes::Cylinder(0.16f, 0.03f, metal, 8));
  m.Append(shapes::Cylinder(0.03f, 0.68f, metal, 5));
  m.Append(shapes::Cylinder(0.3f, 0.04f, WHITE, 12), Place({0.0f, 0.68f, 0.0f}));
  m.Append(shapes::Cylinder(0.02f, 1.45f, Rgb(0x7A5232), 4));
  // The parasol in alternating panels.
  m.Append(shapes::Cone(0.45f, 0.24f, parasol, 8), Place({0.0f, 1.3f, 0.0f}));
  // Turned by half of an eighth, 22.5 degrees, and slightly wider and lower, so its white corners
  // show between those of the coloured cone.
  m.Append(shapes::Cone(0.46f, 0.05f, WHITE, 8), Place({0.0f, 1.27f, 0.0f}, {0.0f, 22.5f, 0.0f}));
  // The stools' inner edges, at 0.4 - 0.12 = 0.28, tuck just under the table top's radius of 0.3.
  for (float x : {-0.4f, 0.4f}) {
    m.Append(shapes::Cylinder(0.03f, 0.4f, metal, 5), Place({x, 0.0f, 0.0f}));
    m.Append(shapes::Cylinder(0.12f, 0.05f, seat, 8), Place({x, 0.4f, 0.0f}));
  }
  return m;
}

}  // namespace lumora::theme_pieces
