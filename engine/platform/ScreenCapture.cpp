#include "engine/platform/ScreenCapture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/PngWriter.h"

namespace nocta {

ScreenImage ScreenCapture::Read(int width, int height, bool opaque) {
  ScreenImage img;
  img.width = width;
  img.height = height;
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // OpenGL reads bottom row first; images are stored top row first.
  img.rgba.resize(raw.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(img.rgba.data() + row * y, raw.data() + row * (height - 1 - y), row);
  if (opaque)
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

bool ScreenCapture::WritePng(const std::string& path, const ScreenImage& image) {
  return PngWriter::Write(path, image.width, image.height, image.rgba.data());
}

}  // namespace nocta
