#pragma once

// OpenGL ES 3.0 on the desktop, WebGL 2 under Emscripten: the same header and the same calls.
#include <GLES3/gl3.h>
