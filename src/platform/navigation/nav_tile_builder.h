#pragma once
// Turns world-space floor triangles into Detour tiles. Everything here is a pure function of
// its inputs, so tiles build on worker threads; only the swap into the live mesh is the main
// thread's.
//
// Cell size 0.25 and one cell of erosion: the pad grid's floors sit on multiples of 4, which
// fall exactly on cell edges, and a floor's walkable edge ends 0.25 inside its drawn edge (the
// pad sample points 4.5 from a centre must land 0.5 inside the next floor). The ledge filter is
// left out on purpose: it would erode a raised floor's rim by one more cell.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace lumora {

namespace NavBuild {
inline constexpr float CELL_SIZE = 0.25f;
inline constexpr float CELL_HEIGHT = 0.2f;
inline constexpr float AGENT_HEIGHT = 2.0f;
inline constexpr float AGENT_CLIMB = 0.4f;
inline constexpr float AGENT_RADIUS = 0.25f;  // the erosion: one cell
inline constexpr int TILE_CELLS = 64;         // 16-unit tiles: two pads across
inline constexpr float TILE_SIZE = TILE_CELLS * CELL_SIZE;
inline constexpr int BORDER_CELLS = 4;
// Tile seams sit off the lines content is laid out on (pad centres and edges, the origin) but
// on cell edges: an agent starting exactly where four tiles meet can get stuck on the corner.
inline constexpr float TILE_ORIGIN = 9 * CELL_SIZE;
inline constexpr float MIN_Y = -50.0f;
inline constexpr float MAX_Y = 100.0f;
inline constexpr int MAX_TILES = 1024;  // 10 tile bits + 12 poly bits leave 10 salt bits
inline constexpr int MAX_POLYS_PER_TILE = 4096;
}  // namespace NavBuild

struct NavBox {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// Floors and solid footprints, in world space. areas[i] is the navigation area of triangle i.
struct NavGeometry {
  std::vector<float> verts;  // x, y, z
  std::vector<int> tris;
  std::vector<uint8_t> areas;
  std::vector<NavBox> obstacles;

  size_t triangleCount() const { return areas.size(); }
  void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area);
};

struct TileCoord {
  int x = 0;
  int y = 0;
  bool operator==(const TileCoord&) const = default;
};

// What one tile is built from: the triangles and obstacles reaching into it (with its border).
struct TileContent {
  TileCoord coord;
  std::vector<int> triangles;
  std::vector<int> obstacles;
  uint64_t hash = 0;
};

// The tiles that geometry reaches, each with the hash of what it holds.
std::vector<TileContent> SplitIntoTiles(const NavGeometry& geometry);

struct TileDataDeleter {
  void operator()(unsigned char* data) const;
};

// Detour tile data (null for a tile left with nothing walkable).
struct BuiltTile {
  TileCoord coord;
  std::unique_ptr<unsigned char, TileDataDeleter> data;
  int size = 0;
};

BuiltTile BuildTile(const NavGeometry& geometry, const TileContent& content);

}  // namespace lumora
