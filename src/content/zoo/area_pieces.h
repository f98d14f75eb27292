#pragma once
// The pieces the zoo's biome areas are made of: each biome's colours and its mix of plants,
// rocks and fence, and the procedural low-poly meshes of the pieces. A piece's mesh is built
// once per biome and shared by all its copies; every mesh stands on y = 0 round its pivot.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "content/models/props.h"
#include "core/resource_type.h"
#include "platform/render/mesh.h"

namespace lumora::areas {

inline constexpr float FENCE_LENGTH = 4.5f;  // one fence segment, along its local x
inline constexpr float VOLCANO_HEIGHT = 3.0f;

enum class Piece {
  ACACIA,
  PINE,
  ROUND_TREE,
  PALM,
  SNOWY_PINE,
  CYCAD,
  TREE_FERN,
  BUSH,
  GRASS_TUFT,
  FERN,
  BIG_LEAF,
  FLOWERS,
  MUSHROOMS,
  SNOW_DRIFT,
  ROCK,
  TERMITE_MOUND,
  FALLEN_LOG,
  ICE_BLOCK,
  BONES,
  EGG_NEST,
};

enum class FenceKind { RAIL, LOG, BAMBOO, PICKET, STAKE };

// A kind of piece in an area: its share of the area's pieces and its range of sizes.
struct Scatter {
  Piece piece;
  float weight;
  float minScale = 0.85f;
  float maxScale = 1.2f;
};

// A biome's look.
struct AreaStyle {
  PropStyle props;  // props.name names the area's meshes
  glm::vec4 ground{0.0f};
  std::vector<glm::vec4> accents;
  glm::vec4 detail{0.0f};  // grass tufts, bamboo, ice: the one colour a biome's own pieces need
  FenceKind fence = FenceKind::RAIL;
  std::vector<Scatter> scatter;
};

struct PieceInfo {
  const char* name;  // the piece object's name
  bool sways;        // a plant that sways in the wind
};

AreaStyle StyleOf(BiomeType biome);
PieceInfo InfoOf(Piece piece);
MeshHandle PieceMesh(Piece piece, const AreaStyle& style);
// How far a mesh reaches from its pivot on the ground, whatever its turn.
float Reach(MeshHandle mesh);

// The meshes below are built by the caller under names of its own.
Mesh GroundBlob(const std::vector<glm::vec2>& outline, glm::vec4 color, uint64_t seed);
Mesh AccentBlob(glm::vec4 color, int variant);
Mesh FenceMesh(const AreaStyle& style);
Mesh Volcano();
Mesh Smoke();

}  // namespace lumora::areas
