/*
 * Draws one frame's world with OpenGL 3.3 core and reads a drawn frame back as pixels. Create
 * builds the shader programs and fixed buffers in the current context; Draw then clears, packs the
 * instances of all batches into one shared buffer, and draws opaque meshes, sea, contact shadows
 * and see-through meshes in that order. A mesh is copied to the GPU the first time a batch needs
 * it and again when its version changes. GL names sit in move-only owners, so teardown has to know
 * whether the context they came from is still current. GL errors are gathered and logged around
 * the drawing rather than stopping it.
 */
#include "platform/render/gl_backend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "platform/engine/log.h"

namespace lumora {

namespace {

// Upload copies the vertex array as raw bytes with sizeof(Vertex) as the stride. Ten floats are 3
// of position, 3 of normal and 4 of colour; a new field stops the build here until the attribute
// pointers and the shader inputs are changed to match.
static_assert(sizeof(Vertex) == 10 * sizeof(float), "vertices are uploaded as they lie in memory");

// Set while the backend is torn down after its context went away: names are then dropped
// with the context instead of being deleted through whatever context is current.
bool contextGone = false;

struct BufferKind {
  static GLuint Make() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return id;
  }
  static void Free(GLuint id) { glDeleteBuffers(1, &id); }
};
struct VertexArrayKind {
  static GLuint Make() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return id;
  }
  static void Free(GLuint id) { glDeleteVertexArrays(1, &id); }
};
// Has no Make because Link creates the program itself. GlName::Make is only instantiated where it
// is called, so Program compiles without one.
struct ProgramKind {
  static void Free(GLuint id) { glDeleteProgram(id); }
};

// One GL name, deleted with its owner.
template <class Kind>
class GlName {
 public:
  // Holds 0, which GL does not hand out as a name, so 0 stands for "owns nothing" and the
  // destructor skips it.
  GlName() = default;
  explicit GlName(GLuint id) : id_(id) {}
  static GlName Make() { return GlName(Kind::Make()); }
  ~GlName() {
    if (id_ && !contextGone) Kind::Free(id_);
  }
  // Leaves 0 behind so that one owner deletes the name. The mesh list relies on this when it grows
  // and moves its elements.
  GlName(GlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      // The old name goes to a temporary that deletes it at the end of this block. Without the
      // self check above, assigning an owner to itself would delete the name it should keep.
      GlName dropped(std::move(*this));
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};
using Buffer = GlName<BufferKind>;
using VertexArray = GlName<VertexArrayKind>;
using Program = GlName<ProgramKind>;

// GLSL wants the version line before any other code, so Link puts this in front of the shared
// lighting text.
constexpr const char* HEADER = "#version 330 core\n";

// Light and fog shared by the meshes and the sea.
constexpr const char* LIGHTING = R"(
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uIntensity;  // sun, ambient
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
vec3 Light(vec3 albedo, vec3 n) {
  float sun = max(dot(n, -uSunDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  return albedo * (ambient * uIntensity.y + uSunColor * (sun * uIntensity.x));
}
vec3 Fog(vec3 color, vec3 world) {
  float d = distance(world, uCameraPosition);
  return mix(color, uFogColor, smoothstep(uFog.x, uFog.y, d));
}
)";

// Faces are flat, so lighting each vertex lights each face exactly; the fragments only
// interpolate, which keeps the fill cheap on a software rasteriser.
constexpr const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vec3 normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  float length2 = dot(normal, normal);
  normal = length2 > 0.0 ? normal * inversesqrt(length2) : vec3(0.0, 1.0, 0.0);
  vec4 albedo = aColor * iTint;
  vColor = vec4(Fog(Light(albedo.rgb, normal), world.xyz), albedo.a);
  gl_Position = uViewProjection * world;
}
)";

// Alpha is passed on as it came because the see-through pass blends by it.
constexpr const char* MESH_FRAGMENT = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// A square of the sea around the camera; its corners come from the vertex index.
constexpr const char* SEA_VERTEX = R"(
uniform mat4 uViewProjection;
uniform vec2 uCenter;
uniform float uHalfSize;
out vec3 vWorld;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? 1.0 : -1.0);
  vWorld = vec3(uCenter + corner * uHalfSize, 0.0).xzy;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Shallow and light near the island, deeper and darker away from it.
constexpr const char* SEA_FRAGMENT = R"(
uniform vec3 uSeaColor;
uniform float uShallowRadius;
in vec3 vWorld;
out vec4 oColor;
void main() {
  float d = length(vWorld.xz);
  vec3 shallow = mix(uSeaColor, vec3(0.62, 0.97, 0.9), 0.45);
  vec3 deep = uSeaColor * vec3(0.72, 0.84, 0.9);
  vec3 color = mix(shallow, uSeaColor, smoothstep(uShallowRadius * 0.8, uShallowRadius * 1.2, d));
  color = mix(color, deep, smoothstep(uShallowRadius * 1.5, uShallowRadius * 4.0, d));
  oColor = vec4(Fog(color, vWorld), 1.0);
}
)";

// iDisc holds the centre in xyz and the radius in w. The corner moves only x and z, so the square
// lies flat: centre (2, 0, 5) with radius 0.5 spans x 1.5 to 2.5 and z 4.5 to 5.5.
constexpr const char* SHADOW_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iDisc;
uniform mat4 uViewProjection;
out vec2 vCorner;
void main() {
  vCorner = aCorner;
  vec3 world = iDisc.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iDisc.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Multiplied into what lies beneath: a soft, slightly cool darkening that fades to nothing.
constexpr const char* SHADOW_FRAGMENT = R"(
uniform float uStrength;
in vec2 vCorner;
out vec4 oColor;
void main() {
  // Past the rim the factor is 1, which leaves the ground as it is.
  float fade = 1.0 - smoothstep(0.0, 1.0, length(vCorner));
  float dark = uStrength * fade * fade * (3.0 - 2.0 * fade);
  oColor = vec4(vec3(1.0) - dark * vec3(1.0, 0.92, 0.8), 1.0);
}
)";

// Returns a shader the caller must delete, or 0 with the compile log in error.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled so that it is still a valid empty string if the driver writes no log.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = fmt::format("a shader did not compile: {}", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Returns an empty Program with error set when any step fails. The fragment shader is compiled
// only after the vertex shader succeeds, so error keeps the first failure.
Program Link(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, std::string(HEADER) + LIGHTING + vertex, error);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, std::string(HEADER) + LIGHTING + fragment, error) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return Program();
  }
  Program program(glCreateProgram());
  glAttachShader(program.id(), vs);
  glAttachShader(program.id(), fs);
  glLinkProgram(program.id());
  // Deleting an attached shader only marks it; it goes away with the program. Doing it before the
  // link status is read covers the failing path as well.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program.id(), sizeof log, nullptr, log);
    error = fmt::format("shaders did not link: {}", log);
    // The local owner goes out of scope here and deletes the program that failed to link.
    return Program();
  }
  return program;
}

// A program and the locations of the uniforms it may have (-1 when it has not).
struct Shader {
  Program program;
  // GL silently ignores a uniform set at location -1, which lets Use send the same values to each
  // program without asking which ones it has.
  GLint viewProjection = -1, sunDirection = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1, intensity = -1,
        cameraPosition = -1, fogColor = -1, fog = -1, center = -1, halfSize = -1, seaColor = -1, shallowRadius = -1,
        strength = -1;

  // Locations are fixed by linking, so they are looked up afresh after each successful Link. On
  // failure the program is empty and error says why.
  bool Build(const char* vertex, const char* fragment, std::string& error) {
    program = Link(vertex, fragment, error);
    if (!program.id()) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(program.id(), name); };
    viewProjection = at("uViewProjection");
    sunDirection = at("uSunDirection");
    sunColor = at("uSunColor");
    skyAmbient = at("uSkyAmbient");
    groundAmbient = at("uGroundAmbient");
    intensity = at("uIntensity");
    cameraPosition = at("uCameraPosition");
    fogColor = at("uFogColor");
    fog = at("uFog");
    center = at("uCenter");
    halfSize = at("uHalfSize");
    seaColor = at("uSeaColor");
    shallowRadius = at("uShallowRadius");
    strength = at("uStrength");
    return true;
  }

  // Makes the program current and sends the values shared by the passes. Uniforms are stored per
  // program and glUniform acts on the current one, so this has to run before a pass sets its own
  // uniforms such as center or strength.
  void Use(const RenderSystem& look, const FrameView& view) const {
    glUseProgram(program.id());
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    // Normalising a zero vector would give NaN and spoil the lighting, so a missing direction
    // becomes straight down, which lights upward faces fully.
    glm::vec3 sun = glm::length(look.sunDirection) > 0.0f ? glm::normalize(look.sunDirection) : glm::vec3(0, -1, 0);
    glUniform3fv(sunDirection, 1, glm::value_ptr(sun));
    glUniform3fv(sunColor, 1, glm::value_ptr(look.sunColor));
    glUniform3fv(skyAmbient, 1, glm::value_ptr(look.ambientColor));
    glUniform3fv(groundAmbient, 1, glm::value_ptr(look.groundBounce));
    glUniform2f(intensity, look.sunIntensity, look.ambientIntensity);
    glUniform3fv(cameraPosition, 1, glm::value_ptr(view.cameraPosition));
    // Fog fades to the same colour the viewport is cleared to, so distant things melt into the
    // background.
    glUniform3fv(fogColor, 1, glm::value_ptr(glm::vec3(view.background)));
    // smoothstep is undefined unless its first edge is below its second. A start of 50 with an end
    // of 40 is sent as 50 and 51.
    glUniform2f(fog, look.fogStart, std::max(look.fogEnd, look.fogStart + 1.0f));
  }
};

// The world is handed to the rasteriser in runs of about this many triangles: on a software
// rasteriser the fill of one run then overlaps the vertex work of the next instead of all of
// it waiting for the end of the frame.
constexpr int FLUSH_TRIANGLES = 12000;

// Per instance: model matrix, tint, normal matrix.
constexpr GLsizei INSTANCE_FLOATS = 16 + 4 + 9;
// 29 floats make 116 bytes: the model matrix in floats 0 to 15, the tint in 16 to 19, the normal
// matrix in 20 to 28. Draw must append and PointInstances must read in this same order.
constexpr GLsizei INSTANCE_STRIDE = INSTANCE_FLOATS * sizeof(float);

// The GPU copy of one mesh. version is the mesh version last copied, and uploads tells a slot that
// was never filled from one filled at version 0. An indexCount of 0 means there is nothing to
// draw.
struct GpuMesh {
  VertexArray vao;
  Buffer vertices;
  Buffer indices;
  uint32_t version = 0;
  int uploads = 0;
  GLsizei indexCount = 0;
};

const char* ErrorName(GLenum e) {
  switch (e) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "an unknown GL error";
  }
}

// Says the first GL error of a kind once; drains the rest.
void ReportErrors(const char* during) {
  // glGetError hands back one recorded error per call, so it is asked until none is left. The log
  // key holds only the code, not the phase it was seen in.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    LogOnce(fmt::format("render.gl.{}", e),
            fmt::format("render: OpenGL reported {} (0x{:04x}) {}; the picture may be wrong", ErrorName(e), e, during));
}

}  // namespace

// The context is kept only for comparison at teardown and is not owned. The two float lists are
// scratch space, cleared but not freed between frames so their capacity is reused.
struct RenderSystem::Backend::Gl {
  SDL_GLContext context = nullptr;
  Shader meshShader, seaShader, shadowShader;
  VertexArray seaVao;
  VertexArray shadowVao;
  Buffer shadowCorners;
  Buffer shadowInstances;
  Buffer instances;
  std::vector<GpuMesh> meshes;  // by mesh handle id
  std::vector<float> instanceData;
  std::vector<float> shadowData;

  // Returns the up-to-date GPU copy, or null when the mesh is unknown, has no whole triangle or
  // has bad indices. The pointer is into the meshes list, so a later Upload that grows the list
  // makes it stale; use it before the next call.
  GpuMesh* Upload(MeshHandle handle) {
    const Mesh* mesh = MeshLibrary::Get(handle);
    if (!mesh) return nullptr;
    // Handle ids index the list directly: id 7 with three slots present grows it to eight, and the
    // slots between stay empty until their meshes are used.
    if (meshes.size() <= handle.id) meshes.resize(handle.id + 1);
    GpuMesh& gpu = meshes[handle.id];
    // A rejected mesh is remembered too, so its indices are not checked again until its version
    // changes.
    if (gpu.uploads > 0 && gpu.version == mesh->version) return gpu.indexCount > 0 ? &gpu : nullptr;
    // Needed once per mesh: the vertex array records buffer names, and later uploads refill the
    // same buffers under the same names.
    if (!gpu.vao.id()) {
      gpu.vao = VertexArray::Make();
      gpu.vertices = Buffer::Make();
      gpu.indices = Buffer::Make();
      glBindVertexArray(gpu.vao.id());
      // glVertexAttribPointer records whichever array buffer is bound when it is called, so this
      // bind has to come before the three pointers.
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
      // The index buffer binding is part of the vertex array's state, so it has to be made while
      // the vertex array is bound.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
      // Locations 3 to 10 step once per instance instead of once per vertex. Their pointers are
      // left to PointInstances, since they differ for each batch.
      for (GLuint a = 3; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
      glBindVertexArray(0);
    }
    // A mesh that changes again after its first upload is treated as one that changes often.
    GLenum usage = gpu.uploads > 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), usage);
    // Indices past the vertex list would read outside the buffer: such a mesh is not drawn.
    bool valid =
        std::all_of(mesh->indices.begin(), mesh->indices.end(), [&](uint32_t i) { return i < mesh->vertices.size(); });
    if (!valid)
      LogOnce("render.mesh." + mesh->name,
              fmt::format("render: mesh \"{}\" has indices past its vertices and is not drawn", mesh->name));
    // With the vertex array bound, the element buffer target means this mesh's own index buffer.
    glBindVertexArray(gpu.vao.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), usage);
    glBindVertexArray(0);
    // Indices that do not complete a triangle are dropped: 8 indices become 8 / 3 * 3 = 6.
    gpu.indexCount = valid ? static_cast<GLsizei>(mesh->indices.size() / 3 * 3) : 0;
    gpu.version = mesh->version;
    ++gpu.uploads;
    return gpu.indexCount > 0 ? &gpu : nullptr;
  }

  // Points the per-instance attributes of the bound vertex array at a batch's run in the shared
  // buffer. GL 3.3 has no draw call with a starting instance, so the start goes into the offsets:
  // for instance 5 the model begins at byte 5 * 29 * 4 = 580, the tint at 644 and the normal
  // matrix at 660.
  void PointInstances(size_t firstInstance) const {
    auto at = [&](size_t floats) {
      return reinterpret_cast<void*>((firstInstance * INSTANCE_FLOATS + floats) * sizeof(float));
    };
    glBindBuffer(GL_ARRAY_BUFFER, instances.id());
    // A matrix attribute takes one location per column, so the model uses 3 to 6 and the normal
    // matrix below uses 8 to 10.
    for (GLuint c = 0; c < 4; ++c) glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, at(c * 4));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, at(16));
    for (GLuint c = 0; c < 3; ++c) glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, at(20 + c * 3));
  }
};

// Needs the window's context to be current already. Returns null with error set when there is
// none, when it is too old, or when a shader fails.
std::unique_ptr<RenderSystem::Backend> RenderSystem::Backend::Create(std::string& error) {
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  if (!context) {
    error = "there is no current OpenGL context";
    return nullptr;
  }
  // epoxy reports the version as ten times the major number plus the minor, so 33 is 3.3. An
  // OpenGL ES context is refused whatever its number.
  int version = epoxy_gl_version();
  if (!epoxy_is_desktop_gl() || version < 33) {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    error = fmt::format("OpenGL 3.3 core is needed, this context offers \"{}\"", text ? text : "nothing");
    return nullptr;
  }
  contextGone = false;
  auto backend = std::make_unique<Backend>();
  backend->gl = std::make_unique<Gl>();
  Gl& gl = *backend->gl;
  gl.context = context;
  // The first failure stops the chain; returning drops the backend, which deletes the programs
  // built so far.
  if (!gl.meshShader.Build(MESH_VERTEX, MESH_FRAGMENT, error) || !gl.seaShader.Build(SEA_VERTEX, SEA_FRAGMENT, error) ||
      !gl.shadowShader.Build(SHADOW_VERTEX, SHADOW_FRAGMENT, error))
    return nullptr;

  gl.instances = Buffer::Make();
  // The sea takes its corners from the vertex index and needs no attributes, but a core context
  // refuses to draw without a vertex array bound.
  gl.seaVao = VertexArray::Make();
  gl.shadowVao = VertexArray::Make();
  gl.shadowCorners = Buffer::Make();
  gl.shadowInstances = Buffer::Make();
  // Ordered for a triangle strip, each line sharing an edge with the next: (-1,-1), (1,-1),
  // (-1,1), (1,1).
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindVertexArray(gl.shadowVao.id());
  glBindBuffer(GL_ARRAY_BUFFER, gl.shadowCorners.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, gl.shadowInstances.id());
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  // One disc per instance, while the corners advance per vertex.
  glVertexAttribDivisor(1, 1);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  GLint depthBits = 0;
  // The query below asks about the bound framebuffer, so the window's own is bound first.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  if (depthBits == 0) LogLine("render: the window has no depth buffer; nearer things may not hide farther ones");
  ReportErrors("while setting up");
  return backend;
}

RenderSystem::Backend::~Backend() {
  // Names are plain numbers, so deleting them in another context could remove that context's
  // objects. The flag is read by all GlName destructors, so it must be set before gl.reset() runs
  // them and cleared again afterwards.
  contextGone = !gl || SDL_GL_GetCurrentContext() != gl->context;
  gl.reset();
  contextGone = false;
}

// Draws into the window's own framebuffer and starts stats afresh. Without a camera the clears
// still happen but nothing is drawn. State is set here at each pass rather than assumed, since
// other code draws in the same context.
void RenderSystem::Backend::Draw(const RenderSystem& look, const FrameView& view, const FramePlan& plan,
                                 RenderStats& stats) {
  Gl& g = *gl;
  stats = {};
  // Takes out errors left by earlier GL calls so they are not blamed on this frame's drawing.
  ReportErrors("before the world was drawn");
  const glm::ivec4 vp = view.viewport;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear obeys the scissor box and the write masks, so leftovers from other drawing could leave
  // parts uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // When the viewport does not fill the window, the rest gets the sea colour: in a 1280 by 960
  // window a viewport at x 370 that is 540 wide leaves 370 pixels on each side. When it does fill
  // it, the clear below is enough.
  if (vp != glm::ivec4(0, 0, view.window.x, view.window.y)) {
    glViewport(0, 0, view.window.x, view.window.y);
    glClearColor(look.seaColor.r, look.seaColor.g, look.seaColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // glViewport does not limit glClear; the scissor box keeps the background colour inside the
  // viewport.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (view.hasCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The projection keeps the world's handedness, so outward faces wound counter-clockwise
    // reach the screen clockwise.
    glFrontFace(GL_CW);

    // 1. Every instance of the frame in one buffer; each batch points its attributes at its run.
    g.instanceData.clear();
    // Opaque and see-through batches are packed together in plan order. drawBatches counts its way
    // through the same order to find each run, so the two loops must agree.
    for (const DrawBatch& batch : plan.batches)
      for (const DrawInstance& instance : batch.instances) {
        const float* m = glm::value_ptr(instance.model);
        g.instanceData.insert(g.instanceData.end(), m, m + 16);
        g.instanceData.insert(g.instanceData.end(),
                              {instance.tint.r, instance.tint.g, instance.tint.b, instance.tint.a});
        // Keeps normals perpendicular to stretched faces: a scale of (2, 1, 1) multiplies a
        // normal's x by 0.5. The vertex shader restores the length.
        glm::mat3 normal = glm::inverseTranspose(glm::mat3(instance.model));
        const float* n = glm::value_ptr(normal);
        g.instanceData.insert(g.instanceData.end(), n, n + 9);
      }
    glBindBuffer(GL_ARRAY_BUFFER, g.instances.id());
    // Giving the buffer new storage each frame lets the driver keep the old data for draws still
    // in progress.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instanceData.size() * sizeof(float)),
                 g.instanceData.empty() ? nullptr : g.instanceData.data(), GL_STREAM_DRAW);

    g.meshShader.Use(look, view);
    int unflushed = 0;
    // Runs once for opaque and once for see-through batches. Both runs add to the same unflushed
    // count.
    auto drawBatches = [&](bool transparent) {
      size_t first = 0;
      for (const DrawBatch& batch : plan.batches) {
        size_t count = batch.instances.size();
        if (batch.transparent == transparent && count > 0)
          if (GpuMesh* mesh = g.Upload(batch.mesh)) {
            glBindVertexArray(mesh->vao.id());
            g.PointInstances(first);
            glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            ++stats.drawCalls;
            stats.instances += static_cast<int>(count);
            stats.triangles += mesh->indexCount / 3 * static_cast<int>(count);
            unflushed += mesh->indexCount / 3 * static_cast<int>(count);
            if (unflushed >= FLUSH_TRIANGLES) {
              glFlush();
              unflushed = 0;
            }
          }
        // Advances past skipped batches as well, because their instances are in the buffer too.
        // With batches of 3, 2 and 4, the third starts at 5 whether or not the second was drawn.
        first += count;
      }
    };
    drawBatches(false);

    // 2. The sea, after the meshes so that only the water left in view is shaded: a square
    // around the camera reaching past the far plane.
    g.seaShader.Use(look, view);
    glm::vec2 seaCenter(view.cameraPosition.x, view.cameraPosition.z);
    // These uniforms belong to the sea program, which Use has just made current.
    glUniform2fv(g.seaShader.center, 1, glm::value_ptr(seaCenter));
    // A far plane at 400 gives a half size of 600, so the edge of the square stays beyond what the
    // camera can see.
    glUniform1f(g.seaShader.halfSize, view.farClip * 1.5f);
    glUniform3fv(g.seaShader.seaColor, 1, glm::value_ptr(glm::vec3(look.seaColor)));
    glUniform1f(g.seaShader.shallowRadius, look.shallowRadius);
    glBindVertexArray(g.seaVao.id());
    // The flat square is drawn whichever way its corners wind on the screen.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    stats.triangles += 2;

    // 3. Contact shadows, multiplied onto what was drawn, a hair above the ground.
    if (!plan.shadows.empty()) {
      g.shadowData.clear();
      for (const ContactShadow& s : plan.shadows)
        g.shadowData.insert(g.shadowData.end(), {s.center.x, s.center.y, s.center.z, s.radius});
      glBindBuffer(GL_ARRAY_BUFFER, g.shadowInstances.id());
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.shadowData.size() * sizeof(float)), g.shadowData.data(),
                   GL_STREAM_DRAW);
      g.shadowShader.Use(look, view);
      // At the centre of a disc the darkening equals this strength: 0.5 multiplies the ground by
      // (0.5, 0.54, 0.6). The clamp keeps the factor between 0 and 1.
      glUniform1f(g.shadowShader.strength, std::clamp(look.shadowStrength, 0.0f, 1.0f));
      glDisable(GL_CULL_FACE);
      // Discs are tested against depth but leave none, so overlapping discs do not hide each other
      // and later meshes are compared with real surfaces.
      glDepthMask(GL_FALSE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Negative values pull the discs towards the camera in depth, so they pass the GL_LESS test
      // against ground at the same height.
      glPolygonOffset(-2.0f, -2.0f);
      glEnable(GL_BLEND);
      // The result is the shader's colour times what is already there, so overlaps deepen: two
      // factors of 0.5 leave 0.25.
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      glBindVertexArray(g.shadowVao.id());
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(plan.shadows.size()));
      ++stats.drawCalls;
      stats.triangles += 2 * static_cast<int>(plan.shadows.size());
      // Left on, the offset would shift the depth of the see-through meshes too.
      glDisable(GL_POLYGON_OFFSET_FILL);
      glEnable(GL_CULL_FACE);
    }

    // 4. See-through meshes last, blended over everything, leaving depth as it is.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Set again because the shadow pass is skipped when there are no shadows. Without depth
    // writes, the order of batches in the plan decides how overlapping see-through meshes blend.
    glDepthMask(GL_FALSE);
    g.meshShader.Use(look, view);
    drawBatches(true);
  }

  // Leave the context plain for whoever draws next.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  // A depth clear does nothing while depth writes are off, so this has to be back on for the next
  // frame or drawer.
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glFlush();  // the world is filled while the interface is laid out and drawn
  ReportErrors("while drawing the world");
}

// Fills rgb with three bytes per pixel, top row first; on failure it is left untouched and error
// is set. Call it after drawing and before the buffers are swapped, since the back buffer's
// contents are undefined after a swap.
bool RenderSystem::Backend::ReadPixels(glm::ivec2 size, std::vector<unsigned char>& rgb, std::string& error) const {
  if (size.x <= 0 || size.y <= 0) {
    error = "the window has no size";
    return false;
  }
  const size_t row = static_cast<size_t>(size.x) * 3;
  std::vector<unsigned char> bottomUp(row * static_cast<size_t>(size.y));
  // Clears out older errors so the check after the read reports only this read.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // GL pads rows to 4 bytes by default: a width of 5 needs 15 bytes but would take 16, which would
  // skew the rows and run past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = fmt::format("reading the frame back failed: {}", ErrorName(e));
    return false;
  }
  // GL's rows start at the bottom; a picture file's start at the top.
  rgb.resize(bottomUp.size());
  // With a height of 4, output row 0 is taken from GL row 3 and output row 3 from GL row 0.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)), row,
                rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
  return true;
}

}  // namespace lumora
