/*
 * Owns the OpenGL objects and replays a DrawList with them. Create builds the program, the vertex
 * layout and a white texel, and hands out a backend only when all of that worked. Draw uploads the
 * vertices in one go, then walks the batches in order, asking PictureTexture or PageTexture for a
 * texture that is brought up to date on the spot. Colours are premultiplied from the texture
 * upload through the shader to the blend function, so these three have to change together.
 * Creation, drawing and destruction need the context current.
 */
#include "platform/ui/ui_gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace lumora::ui {
namespace {

// Locations 0 to 5 must match the attrs table in Create. The half size and params are flat because
// the four corners of a quad carry the same values.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec4 aParams;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalf = aHalf;
  vParams = aParams;
  gl_Position = aClip;
}
)";

// Textures hold premultiplied colour; the output is premultiplied too.
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vParams;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
  float radius = vParams.x;
  float pixels = max(vParams.w, 1e-3);
  if (radius > 0.0) {
    vec2 q = abs(vLocal) - (vHalf - vec2(radius));
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
    c *= clamp(0.5 - d * pixels, 0.0, 1.0);
  }
  if (vParams.y > 0.5) {
    // Clockwise from the top.
    float turn = atan(vLocal.x, vLocal.y) / 6.28318530718;
    if (turn < 0.0) turn += 1.0;
    if (turn > vParams.z) discard;
  }
  if (c.a <= 0.0) discard;
  outColor = c;
}
)";

// version is the picture version last uploaded; id 0 means no texture yet.
struct Texture {
  GLuint id = 0;
  uint32_t version = 0;
};

// Returns 0 and fills error on failure; on success the caller has to delete the shader.
GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("interface shader did not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Acts on the texture bound to GL_TEXTURE_2D. With mipmaps set, that texture needs its full chain
// of levels, or it counts as incomplete.
void SetSampling(bool mipmaps) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The next mipmap level of a w x h RGBA picture: each pixel the mean of the 2x2 block above it
// (a block cut off by an odd edge repeats its last row or column).
void HalveRgba(const std::vector<uint8_t>& src, int w, int h, std::vector<uint8_t>& dst) {
  const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  dst.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
  auto at = [&](int x, int y) {
    return &src[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  };
  for (int y = 0; y < nh; ++y) {
    // The clamp matters when a side is 1: 2 * y + 1 would be row 1, and both samples fall on row 0
    // instead.
    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
    for (int x = 0; x < nw; ++x) {
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
      uint8_t* out = &dst[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4];
      // Adding 2 rounds to nearest: 0, 0, 1 and 1 give (2 + 2) / 4 = 1.
      for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
    }
  }
}

}  // namespace

struct GlBackend::Gl {
  GLuint program = 0;
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint white = 0;
  GLint textureUniform = -1;
  std::map<uint32_t, Texture> pictures;
  std::map<uint32_t, GLuint> pages;
  std::vector<uint8_t> scratch, smaller;

  // Also runs for a Create that stopped halfway, so the single names are tested for 0 first.
  ~Gl() {
    for (auto& [id, t] : pictures) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : pages) glDeleteTextures(1, &t);
    if (white) glDeleteTextures(1, &white);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
  }

  GLuint PictureTexture(uint32_t id) {
    const PicturePixels& px = Resources::Pixels(Picture{id});
    Texture& t = pictures[id];
    // With the version unchanged the texture is reused. Otherwise the same name gets new pixels,
    // so a picture has one texture at a time.
    if (t.id && t.version == px.version) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    scratch.resize(px.rgba.size());
    for (size_t i = 0; i + 3 < px.rgba.size(); i += 4) {
      unsigned a = px.rgba[i + 3];
      // Premultiplies with rounding: 200 at alpha 128 is (25600 + 127) / 255 = 100. Fully
      // transparent pixels become black and so add no colour when filtered or averaged.
      for (int k = 0; k < 3; ++k) scratch[i + k] = static_cast<uint8_t>((px.rgba[i + k] * a + 127) / 255);
      scratch[i + 3] = static_cast<uint8_t>(a);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.width, px.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
    // The smaller levels are made here rather than by glGenerateMipmap: on the software
    // rasteriser a texture whose levels the driver drew itself makes every later frame that
    // samples it wait for the world's drawing to finish before the interface may start.
    int w = px.width, h = px.height;
    // Runs down to 1 x 1, the full chain that the mipmap filter needs: 8 x 2 is followed by 4 x 1,
    // 2 x 1 and 1 x 1.
    for (int level = 1; w > 1 || h > 1; ++level) {
      // Takes the size of the level in scratch, so w and h are halved only afterwards; the swap
      // then makes the new level the next source.
      HalveRgba(scratch, w, h, smaller);
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, smaller.data());
      scratch.swap(smaller);
    }
    SetSampling(true);
    t.version = px.version;
    return t.id;
  }

  GLuint PageTexture(AtlasPage& page) {
    GLuint& id = pages[page.id];
    if (id && !page.dirty) return id;
    bool fresh = id == 0;
    if (fresh) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasPage::SIZE, AtlasPage::SIZE, 0, GL_RED, GL_UNSIGNED_BYTE,
                 page.pixels.data());
    if (fresh) {
      SetSampling(false);
      // Coverage as premultiplied white.
      GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
      // Coverage 0.5 reads as 0.5 in all four channels, so the shader multiplies glyphs and
      // pictures by the colour in the same way. Like the sampling, this is texture state and needs
      // setting once.
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    page.dirty = false;
    return id;
  }
};

std::unique_ptr<GlBackend> GlBackend::Create(std::string& error) {
  if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    error = "the interface needs OpenGL 3.3 core; it is not drawn";
    return nullptr;
  }
  auto gl = std::make_unique<Gl>();
  GLuint vs = Compile(GL_VERTEX_SHADER, VERTEX_SHADER, error);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER, error) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return nullptr;
  }
  gl->program = glCreateProgram();
  glAttachShader(gl->program, vs);
  glAttachShader(gl->program, fs);
  glLinkProgram(gl->program);
  // Attached shaders are only flagged for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(gl->program, GL_LINK_STATUS, &linked);
  if (!linked) {
    error = "interface shader did not link";
    return nullptr;
  }
  gl->textureUniform = glGetUniformLocation(gl->program, "uTexture");

  glGenVertexArrays(1, &gl->vao);
  glGenBuffers(1, &gl->vbo);
  glBindVertexArray(gl->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
  struct Attr {
    GLint size;
    size_t offset;
  };
  const Attr attrs[] = {{4, offsetof(Vertex, clip)},  {2, offsetof(Vertex, uv)},   {4, offsetof(Vertex, color)},
                        {2, offsetof(Vertex, local)}, {2, offsetof(Vertex, half)}, {4, offsetof(Vertex, params)}};
  // glVertexAttribPointer records the currently bound buffer in the vertex array, so the vbo has
  // to be bound before this loop.
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attrs[i].offset));
  }
  glBindVertexArray(0);

  glGenTextures(1, &gl->white);
  glBindTexture(GL_TEXTURE_2D, gl->white);
  // Multiplying by white leaves the vertex colour as it is, so flat quads need no shader of their
  // own.
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling(false);

  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = fmt::format("GL error 0x{:x} while preparing the interface", e);
    return nullptr;
  }
  return std::unique_ptr<GlBackend>(new GlBackend(std::move(gl)));
}

GlBackend::GlBackend(std::unique_ptr<Gl> gl) : gl_(std::move(gl)) {}
GlBackend::~GlBackend() = default;

int GlBackend::Draw(const DrawList& list, GlyphAtlases& atlases, glm::ivec4 viewport) {
  if (list.batches.empty()) return 0;
  Gl& gl = *gl_;
  std::map<uint32_t, AtlasPage*> pages;
  // Batches name pages by id, as the vector may move its elements when it grows. These pointers
  // hold for this call, which adds no page.
  for (AtlasPage& p : atlases.pages()) pages[p.id] = &p;

  // These three switches are put back at the end; the blend function is instead left at straight
  // alpha.
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source is already multiplied by its alpha, so its factor is GL_ONE.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(gl.program);
  glUniform1i(gl.textureUniform, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  int calls = 0;
  for (const Batch& b : list.batches) {
    GLuint tex = gl.white;
    if (b.texture.kind == TextureRef::Kind::Picture)
      tex = gl.PictureTexture(b.texture.id);
    else if (b.texture.kind == TextureRef::Kind::Atlas) {
      auto it = pages.find(b.texture.id);
      if (it == pages.end()) continue;
      tex = gl.PageTexture(*it->second);
    }
    glBindTexture(GL_TEXTURE_2D, tex);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++calls;
  }
  glBindVertexArray(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The code is part of the key, so different errors are logged apart.
  if (GLenum e = glGetError(); e != GL_NO_ERROR)
    LogOnce(fmt::format("ui.gl.{}", e), fmt::format("GL error 0x{:x} while drawing the interface", e));
  return calls;
}

}  // namespace lumora::ui
