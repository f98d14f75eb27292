#pragma once
// Procedural low-poly shapes in one colour, centred on the origin unless said, flat-shaded.
#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace lumora::shapes {

Mesh Box(glm::vec3 size, glm::vec4 color);
// A box whose vertical edges are bevelled by radius (segments per corner).
Mesh RoundedBox(glm::vec3 size, float radius, glm::vec4 color, int segments = 3);
// Standing on y = 0, up to y = height.
Mesh Cylinder(float radius, float height, glm::vec4 color, int sides = 12);
Mesh Cone(float radius, float height, glm::vec4 color, int sides = 12);
Mesh Sphere(float radius, glm::vec4 color, int rings = 6, int sides = 10);
// Y-aligned, standing on y = 0, total height including the caps.
Mesh Capsule(float radius, float height, glm::vec4 color, int rings = 3, int sides = 10);
// A flat disc facing up at y = 0.
Mesh Disc(float radius, glm::vec4 color, int sides = 24);
// A flat ring facing up at y = 0, between the two radii.
Mesh Ring(float inner, float outer, glm::vec4 color, int sides = 24);

}  // namespace lumora::shapes
