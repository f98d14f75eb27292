/*
 * Turns floor triangles and obstacle boxes into Detour tile data, tile by tile. SplitIntoTiles
 * lists the geometry that can affect a tile and hashes it; BuildTile takes one such list and runs
 * the Recast stages in order, each feeding the next. A TileContent holds indexes, not copies, so
 * BuildTile needs the same NavGeometry, unchanged since the split. When a stage fails or no
 * polygon remains, the BuiltTile comes back with its coordinate set and its data never filled in.
 */
#include "platform/navigation/nav_tile_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace lumora {
namespace {

using namespace NavBuild;

// Recast keeps area 0 for "not walkable": our area a is rasterised as a + 1 and given back as
// a on the Detour polygons, whose flags are 1 << a (the area masks).
constexpr unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }

// The margin in world units. SplitIntoTiles and TileConfig must agree on it, or a tile's grid
// would reach over floor whose triangles it was never given.
constexpr float BORDER = BORDER_CELLS * CELL_SIZE;

// One overload for each Recast type, so that RecastPtr picks the matching free function and every
// early return in BuildTile releases what was allocated.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// The FNV-1a step, xor then multiply, over raw bytes. The state stays in h between calls, so the
// order of the calls changes the result.
void HashBytes(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

// Floor, not a bare cast, which rounds towards zero: half a tile below TILE_ORIGIN gives -0.5,
// which belongs to tile -1 and not to tile 0.
int TileIndexOf(float v) { return static_cast<int>(std::floor((v - TILE_ORIGIN) / TILE_SIZE)); }

rcConfig TileConfig(TileCoord c) {
  rcConfig cfg{};
  cfg.cs = CELL_SIZE;
  cfg.ch = CELL_HEIGHT;
  cfg.walkableSlopeAngle = 45.0f;
  // Rounding to whole cells errs on the strict side: height and radius go up, climb goes down. A
  // radius of 2.1 cells counts as 3, a climb of 2.9 cells as 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(AGENT_HEIGHT / CELL_HEIGHT));
  cfg.walkableClimb = static_cast<int>(std::floor(AGENT_CLIMB / CELL_HEIGHT));
  cfg.walkableRadius = static_cast<int>(std::ceil(AGENT_RADIUS / CELL_SIZE));
  cfg.maxEdgeLen = static_cast<int>(12.0f / CELL_SIZE);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 16;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = CELL_SIZE * 6.0f;
  cfg.detailSampleMaxError = CELL_HEIGHT;
  cfg.tileSize = TILE_CELLS;
  cfg.borderSize = BORDER_CELLS;
  // The tile plus a border on both sides, which must match the widened bmin and bmax below.
  cfg.width = cfg.height = TILE_CELLS + 2 * BORDER_CELLS;
  cfg.bmin[0] = TILE_ORIGIN + c.x * TILE_SIZE - BORDER;
  cfg.bmin[1] = MIN_Y;
  cfg.bmin[2] = TILE_ORIGIN + c.y * TILE_SIZE - BORDER;
  cfg.bmax[0] = TILE_ORIGIN + (c.x + 1) * TILE_SIZE + BORDER;
  cfg.bmax[1] = MAX_Y;
  cfg.bmax[2] = TILE_ORIGIN + (c.y + 1) * TILE_SIZE + BORDER;
  return cfg;
}

}  // namespace

void NavGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area) {
  // Taken before the vertices go in: with 6 already stored, the triangle gets indexes 6, 7 and 8.
  // Corners are not shared between triangles.
  int base = static_cast<int>(verts.size() / 3);
  for (glm::vec3 v : {a, b, c}) verts.insert(verts.end(), {v.x, v.y, v.z});
  tris.insert(tris.end(), {base, base + 1, base + 2});
  areas.push_back(static_cast<uint8_t>(area));
}

std::vector<TileContent> SplitIntoTiles(const NavGeometry& g) {
  // An ordered map keyed by row, then column, so the same geometry gives its tiles in the same
  // order.
  std::map<std::pair<int, int>, TileContent> tiles;
  auto reach = [&](glm::vec3 lo, glm::vec3 hi, auto&& add) {
    // Both ends are inclusive and the bounds grow by the border, so a shape near an edge is listed
    // in the neighbouring tile too.
    for (int ty = TileIndexOf(lo.z - BORDER); ty <= TileIndexOf(hi.z + BORDER); ++ty)
      for (int tx = TileIndexOf(lo.x - BORDER); tx <= TileIndexOf(hi.x + BORDER); ++tx) {
        TileContent& t = tiles[{ty, tx}];
        t.coord = {tx, ty};
        add(t);
      }
  };
  for (size_t i = 0; i < g.triangleCount(); ++i) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.verts[static_cast<size_t>(g.tris[i * 3 + k]) * 3];
      lo = glm::min(lo, glm::vec3(v[0], v[1], v[2]));
      hi = glm::max(hi, glm::vec3(v[0], v[1], v[2]));
    }
    reach(lo, hi, [&](TileContent& t) { t.triangles.push_back(static_cast<int>(i)); });
  }
  // Runs after all triangles are placed, because an obstacle is listed only where there is floor
  // to cut. A tile that reach creates here stays without triangles and is dropped below.
  for (size_t i = 0; i < g.obstacles.size(); ++i)
    reach(g.obstacles[i].min, g.obstacles[i].max, [&](TileContent& t) {
      if (!t.triangles.empty()) t.obstacles.push_back(static_cast<int>(i));
    });

  std::vector<TileContent> out;
  out.reserve(tiles.size());
  for (auto& [key, t] : tiles) {
    if (t.triangles.empty()) continue;
    uint64_t h = 1469598103934665603ull;
    // Hashes the corners' coordinates rather than their indexes, so a tile keeps its hash when
    // triangles elsewhere shift the numbering. Reordering its own triangles does change it.
    for (int tri : t.triangles) {
      for (int k = 0; k < 3; ++k)
        HashBytes(h, &g.verts[static_cast<size_t>(g.tris[tri * 3 + k]) * 3], sizeof(float) * 3);
      HashBytes(h, &g.areas[static_cast<size_t>(tri)], 1);
    }
    for (int o : t.obstacles) HashBytes(h, &g.obstacles[static_cast<size_t>(o)], sizeof(NavBox));
    t.hash = h;
    out.push_back(std::move(t));
  }
  return out;
}

// Detour allocated this buffer, so it goes back through Detour's allocator and not through
// delete[].
void TileDataDeleter::operator()(unsigned char* data) const { dtFree(data); }

BuiltTile BuildTile(const NavGeometry& g, const TileContent& content) {
  BuiltTile out;
  out.coord = content.coord;
  if (content.triangles.empty()) return out;

  // 1. Rasterise this tile's triangles (Recast clips them to the tile and its border).
  rcContext ctx(false);
  rcConfig cfg = TileConfig(content.coord);
  const int nv = static_cast<int>(g.verts.size() / 3);
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(content.triangles.size() * 3);
  for (int t : content.triangles) {
    tris.insert(tris.end(), &g.tris[static_cast<size_t>(t) * 3], &g.tris[static_cast<size_t>(t) * 3] + 3);
    areas.push_back(RecastArea(g.areas[static_cast<size_t>(t)]));
  }
  const int nt = static_cast<int>(areas.size());
  RecastPtr<rcHeightfield> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return out;
  // Resets the area of triangles steeper than the slope limit, so it has to come before they are
  // rasterised with these areas.
  rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, tris.data(), areas.data(), nt, *hf, cfg.walkableClimb))
    return out;

  // 2. Filter, compact, erode; solid footprints are cut after erosion (a closed box is hollow).
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return out;
  // The later stages read only the compact field, so the heightfield's memory is given back early.
  hf.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return out;
  // Coming after erosion, the cut is the box as given, without the agent's radius added around it.
  for (int o : content.obstacles) {
    const NavBox& b = g.obstacles[static_cast<size_t>(o)];
    rcMarkBoxArea(&ctx, &b.min.x, &b.max.x, RC_NULL_AREA, *chf);
  }

  // 3. Regions, contours, polygons and their detail heights.
  if (!rcBuildDistanceField(&ctx, *chf)) return out;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return out;
  RecastPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return out;
  RecastPtr<rcPolyMesh> pm(rcAllocPolyMesh());
  if (!pm || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm)) return out;
  RecastPtr<rcPolyMeshDetail> dm(rcAllocPolyMeshDetail());
  if (!dm || !rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm)) return out;
  if (pm->npolys == 0) return out;
  // A flat floor's span ends one cell above it, and the detail mesh is lifted by one more:
  // agents and sampled points stand on the floor itself.
  for (int i = 0; i < dm->nverts; ++i) dm->verts[i * 3 + 1] -= 2.0f * cfg.ch;

  // 4. Areas back to ours, flags from areas, then Detour's tile data.
  for (int i = 0; i < pm->npolys; ++i) {
    unsigned char a = pm->areas[i];
    // With flags 0 the polygon matches no area mask. Subtracting 1 from the null area, 0, would
    // wrap round to 255.
    if (a == RC_NULL_AREA) {
      pm->flags[i] = 0;
      continue;
    }
    // Recast area 3 becomes area 2 again, with the flag 1 << 2 = 4.
    pm->areas[i] = static_cast<unsigned char>(a - 1);
    pm->flags[i] = static_cast<unsigned short>(1u << (a - 1));
  }
  dtNavMeshCreateParams p{};
  p.verts = pm->verts;
  p.vertCount = pm->nverts;
  p.polys = pm->polys;
  p.polyAreas = pm->areas;
  p.polyFlags = pm->flags;
  p.polyCount = pm->npolys;
  p.nvp = pm->nvp;
  p.detailMeshes = dm->meshes;
  p.detailVerts = dm->verts;
  p.detailVertsCount = dm->nverts;
  p.detailTris = dm->tris;
  p.detailTriCount = dm->ntris;
  p.walkableHeight = AGENT_HEIGHT;
  p.walkableRadius = AGENT_RADIUS;
  p.walkableClimb = AGENT_CLIMB;
  p.tileX = content.coord.x;
  p.tileY = content.coord.y;
  p.tileLayer = 0;
  rcVcopy(p.bmin, pm->bmin);
  rcVcopy(p.bmax, pm->bmax);
  // Polygon vertices are cell offsets from bmin, so lowering the bounds lowers them by one cell.
  // Detail vertices are in world space and were lowered separately above.
  p.bmin[1] -= cfg.ch;
  p.bmax[1] -= cfg.ch;
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return out;
  out.data.reset(data);
  out.size = size;
  return out;
}

}  // namespace lumora
