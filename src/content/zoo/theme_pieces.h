#pragma once
// The pieces that give a themed floor its character: a pond, a playground's slide, see-saw and
// sandpit, a snack kiosk and its tables. Each is drawn about its own pivot on the tile's top,
// facing -z (towards the path it looks onto), and fits within a square of 1.6 units.
#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace lumora::theme_pieces {

// A round pond in a stone rim, with reeds at its back and a toy duck on the water.
inline constexpr float POND_RADIUS = 0.78f;
Mesh Pond(glm::vec4 rim, glm::vec4 reed);

// A slide along x: the ladder at -x, the chute running down to +x.
Mesh Slide();
Mesh SeeSaw();
// A square sandpit in a timber frame, with a bucket, a spade and a sand castle.
Mesh Sandpit(glm::vec4 frame);

// A little booth with a striped awning over its counter and a cone on its roof.
Mesh Kiosk();
// A round table under a parasol, with two stools.
Mesh CafeTable(glm::vec4 parasol);

}  // namespace lumora::theme_pieces
