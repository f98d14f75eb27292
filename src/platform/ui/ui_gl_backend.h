#pragma once
// The GL side of the interface, private to src/platform/ui: one shader for every quad (pictures,
// flat colours, glyphs; rounded corners and radial fills in the fragment stage), textures made
// from pictures on first use and re-made when their pixels change, glyph atlas pages uploaded
// when they change. GL headers stay in the .cpp.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/ui/ui_draw_list.h"

namespace lumora::ui {

class GlBackend {
 public:
  // Needs a current OpenGL 3.3 context; nullptr and a message otherwise.
  static std::unique_ptr<GlBackend> Create(std::string& error);
  ~GlBackend();

  // Draws the list into the viewport (x, y, w, h in drawable pixels) over what is there; returns
  // the draw calls made.
  int Draw(const DrawList& list, GlyphAtlases& atlases, glm::ivec4 viewport);

  struct Gl;

 private:
  explicit GlBackend(std::unique_ptr<Gl> gl);
  std::unique_ptr<Gl> gl_;
};

}  // namespace lumora::ui
