// The multiply blend of the window's OpenGL renderer.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "toolkit/tessellate.hpp"

namespace tolvarine::client::toolkit {

// Colour: source x destination + destination x (1 - source alpha), the
// source premultiplied; the target's alpha stays as it was.
void begin_multiply_blend(const ImDrawList*, const ImDrawCmd*) {
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

}  // namespace tolvarine::client::toolkit
