// The browser's WebGL2 is OpenGL ES 3.0: its functions are linked directly, with no loader.
#pragma once

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
    return false;
}
