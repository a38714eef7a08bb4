#pragma once

namespace nocta {
// Makes every game component known by name and defines the layer names the
// content uses.
void RegisterGameTypes();
}  // namespace nocta
