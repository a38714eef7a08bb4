#pragma once
// The middle of a run's per-frame samples: what --stats and the render
// demo report, as a single long frame does not move it.
#include <algorithm>
#include <vector>

namespace nocta {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

}  // namespace nocta
