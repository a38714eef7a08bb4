// In the browser, WebGL 2 is OpenGL ES 3.0 with every entry point linked
// directly, so the GL backend's loader header is the ES 3.0 header itself.
#pragma once
#include <GLES3/gl3.h>
