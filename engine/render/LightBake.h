#pragma once
// Bakes the light of everything under its object that does not move: each
// static mesh gets its light per vertex (large boxes are cut into cells of
// about `spacing` metres first) from the lamps under the same object, with
// their shadows, and the scene's ambient light dimmed in corners and under
// furniture. A mesh moves when it or an ancestor (up to this object) is on
// one of `dynamicLayers` (doors, items, figures) or is inactive when the
// bake runs; such meshes are lit by Probe() instead, the same light
// sampled where they stand, so they sit in their room's light. Moving
// meshes on one of `occluderLayers` (door leaves) still stop the light as
// they stand at the bake: a door stays as it is until someone moves it,
// and a lamp's light keeps to its room while its door is shut. A leaf
// standing open at the bake stops only what it stands in front of then,
// an inactive one nothing; the light does not follow a leaf that moves.
//
// The bake runs once, when a renderer first gathers the scene (in the
// first frame of its scene, behind the loading curtain), on the main
// thread, in the same order every time, so the same scene gives the same
// light. Nothing of the game's state comes from it, so a run with nothing
// to draw (headless, a replay, a resume's re-simulation) never pays for it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/BakedLight.h"

namespace nocta {

class MeshRenderer;

class LightBake : public Component {
  NOCTA_COMPONENT(LightBake)
 public:
  float spacing = 0.8f;  // metres between baked vertices on large faces
  std::vector<int> dynamicLayers{11, 12, 13, 17};
  std::vector<int> occluderLayers{17};

  // Bakes now (again), replacing any earlier bake's meshes.
  void Bake();
  bool baked() const { return light_ != nullptr; }

  // The light around `p` (world) for a moving object, blended from probes
  // on a grid of kProbeCell metres, the light from each side read half a
  // cell towards that side; probes inside solid boxes and shut leaves are
  // left out. Null before the bake.
  const AmbientCube* Probe(Vec3 p);
  static constexpr float kProbeCell = 0.3f;

  int bakedMeshes() const { return meshes_; }
  int bakedVertices() const { return vertices_; }
  double bakeSeconds() const { return seconds_; }

 private:
  struct Cell {
    AmbientCube cube;
    bool valid;
  };
  const Cell& ProbeCell(int x, int y, int z);

  std::unique_ptr<BakedLight> light_;
  std::unordered_map<uint64_t, Cell> probes_;
  AmbientCube blended_{};
  int meshes_ = 0, vertices_ = 0;
  double seconds_ = 0;
};

}  // namespace nocta
