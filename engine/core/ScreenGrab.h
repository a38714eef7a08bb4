#pragma once
// Pictures of the rendered screen for the game's screenshot tools. The game
// asks through this interface, a service of the engine: a windowed app
// provides an implementation backed by its platform. Headless none is
// provided (there is no screen), so Find<ScreenGrab>() is null and callers
// skip the picture.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nocta {

struct ScreenImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 8 bits a channel, top row first
};

class ScreenGrab {
 public:
  virtual ~ScreenGrab() = default;

  // Hands the picture of the frame being made to `done`, in that frame's
  // render step, after drawing and before presenting. Asked before the
  // render step (updates, routines), it is this frame's picture; asked
  // later, the next frame's. Any number of requests may wait for the same
  // frame; each is answered once.
  virtual void Grab(std::function<void(const ScreenImage&)> done) = 0;
  // Encodes the picture as PNG and writes it to `path`, replacing any file
  // of that name; false when it cannot be written.
  virtual bool SavePng(const std::string& path, const ScreenImage& image) = 0;
};

}  // namespace nocta
