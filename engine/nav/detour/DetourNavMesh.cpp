// The navigation mesh on Recast (building) and Detour (queries).
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/nav/detour/DetourImpl.h"

#include <algorithm>
#include <cmath>

namespace nocta {

namespace {
constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxNodes = 2048;

template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  explicit Owned(T* v) : p(v) {}
  ~Owned() { Free(p); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  T& operator*() const { return *p; }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

bool NavMesh::Build(const NavGeometry& geometry, const std::vector<NavBox>& carved,
                    const NavBuildSettings& s, std::string* error) {
  impl_.reset();
  settings_ = s;
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (const char* why = NavInputError(geometry, s)) return fail(why);

  const auto& verts = geometry.vertices;
  const std::vector<int>& tris = geometry.triangles;
  const float* vp = &verts[0].x;
  static_assert(sizeof(Vec3) == 3 * sizeof(float));
  const int nv = static_cast<int>(verts.size());
  const int nt = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(vp, nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0 ||
      static_cast<long long>(cfg.width) * cfg.height > 64LL << 20)
    return fail("the level is empty or too large for the cell size");

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("no memory for the height field");
  std::vector<unsigned char> areas(nt, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vp, nv, tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, vp, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
    return fail("the triangles could not be rasterised");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("the compact height field could not be built");
  // Carved before the erosion, so agents keep their radius off a carved
  // room's boundary as they do off walls.
  for (const NavBox& b : carved) rcMarkBoxArea(&ctx, &b.min.x, &b.max.x, RC_NULL_AREA, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion failed");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field could not be built");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("the regions could not be built");

  Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("the contours could not be built");
  Owned<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
    return fail("the polygons could not be built");
  if (poly->npolys == 0) return fail("nothing is walkable");
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail))
    return fail("the detail mesh could not be built");
  for (int i = 0; i < poly->npolys; ++i)
    poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams p{};
  p.verts = poly->verts;
  p.vertCount = poly->nverts;
  p.polys = poly->polys;
  p.polyAreas = poly->areas;
  p.polyFlags = poly->flags;
  p.polyCount = poly->npolys;
  p.nvp = poly->nvp;
  p.detailMeshes = detail->meshes;
  p.detailVerts = detail->verts;
  p.detailVertsCount = detail->nverts;
  p.detailTris = detail->tris;
  p.detailTriCount = detail->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, poly->bmin);
  rcVcopy(p.bmax, poly->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return fail("the mesh data could not be made");
  auto impl = std::make_unique<Impl>();
  impl->mesh = dtAllocNavMesh();
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("the mesh could not be initialised");
  }
  impl->dataBytes = static_cast<size_t>(size);
  impl->query = dtAllocNavMeshQuery();
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kMaxNodes)))
    return fail("the mesh query could not be initialised");
  impl_ = std::move(impl);
  return true;
}

int NavMesh::polygonCount() const {
  if (!impl_) return 0;
  const dtNavMesh& m = *impl_->mesh;
  int n = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

size_t NavMesh::memoryBytes() const { return impl_ ? impl_->dataBytes : 0; }

bool NavMesh::NearestPoint(Vec3 p, Vec3 reach, Vec3* out) const {
  if (!impl_) return false;
  const dtNavMeshQuery* query = impl_->query;
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query->findNearestPoly(&p.x, &reach.x, &filter, &ref, nearest)) || !ref)
    return false;
  if (out) *out = {nearest[0], nearest[1], nearest[2]};
  return true;
}

bool NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>* corners) const {
  if (!impl_) return false;
  const dtNavMeshQuery* query = impl_->query;
  dtQueryFilter filter;
  Vec3 reach = defaultReach();
  dtPolyRef start = 0, goal = 0;
  float a[3], b[3];
  if (dtStatusFailed(query->findNearestPoly(&from.x, &reach.x, &filter, &start, a)) || !start)
    return false;
  if (dtStatusFailed(query->findNearestPoly(&to.x, &reach.x, &filter, &goal, b)) || !goal)
    return false;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  if (dtStatusFailed(query->findPath(start, goal, a, b, &filter, polys, &count, kMaxPathPolys)) ||
      count == 0)
    return false;
  // A partial path ends at the nearest reachable point of its last polygon.
  float end[3] = {b[0], b[1], b[2]};
  if (polys[count - 1] != goal) query->closestPointOnPoly(polys[count - 1], b, end, nullptr);
  float straight[kMaxPathPolys * 3];
  int n = 0;
  if (dtStatusFailed(query->findStraightPath(a, end, polys, count, straight, nullptr, nullptr, &n,
                                             kMaxPathPolys)))
    return false;
  if (corners) {
    corners->clear();
    for (int i = 0; i < n; ++i)
      corners->push_back({straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]});
  }
  return true;
}

}  // namespace nocta
