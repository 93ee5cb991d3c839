/*
 * Draws a RenderFrame with OpenGL ES 3.0 into an offscreen framebuffer and copies the result to
 * the window. Render runs its passes in a fixed order: shadow map, opaque meshes, sky, transparent
 * meshes, world quads and lines, then tint and UI on top without depth testing. MeshOf and
 * TextureOf upload data on first use and again when its version changes. The GL names live in Gl,
 * so the context must be current from the constructor to the destructor. The passes share GL
 * state, and a pass relies on what the ones before it left set.
 */
#include "engine/render/GlesBackend.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Locations 0 to 2 come from the mesh's own buffer and 3 to 6 are the columns of the instance's
// matrix; MeshOf and PointInstances use the same numbers. Dividing the normal by the squared scale
// before applying the matrix leaves it divided by the scale once: with x scaled by 2, n.x / 4 * 2
// is n.x / 2, as a normal needs. The depth program shares this shader, with the light's matrix as
// uViewProj.
const char* kMeshVs = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vLight;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 w = m * vec4(aPos, 1.0);
    // Exact for rotation and scale without shear: M * S^-2 * n.
    vec3 s2 = vec3(dot(aM0.xyz, aM0.xyz), dot(aM1.xyz, aM1.xyz), dot(aM2.xyz, aM2.xyz));
    vNormal = mat3(m) * (aNormal / s2);
    vWorld = w.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// Lighting is ambient, blended from ground to sky by the normal's height, plus one directional
// light dimmed by the shadow. Points outside the shadow map count as lit, and faces turned away
// from the light skip the lookups. uSideShade multiplies steep faces fully below n.y 0.35 and not
// at all above 0.85. Emission is added after the lighting, so it shows in the dark, and fog comes
// last, so it covers both. Where distance times density is 1, exp(-1) leaves about 37% of the
// surface's colour.
const char* kMeshFs = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vLight;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uFlat;
uniform float uSideShade;
uniform int uShadowed;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPos;
out vec4 outColor;
float Shadow() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four linear-filtered compares a texel apart: an even, soft edge (no stair steps, no
    // blotches where the map's texels meet) for four lookups.
    vec2 t = 0.75 / vec2(textureSize(uShadowMap, 0));
    float z = p.z - uShadowBias;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-t.x, -t.y), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(t.x, -t.y), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-t.x, t.y), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(t.x, t.y), z)));
}
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (uFlat == 1) {
            // The face's own normal from the screen-space slope of the surface: faceted shading
            // on meshes that share their vertices; the vertex normal only picks the side.
            vec3 face = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
            n = dot(face, n) < 0.0 ? -face : face;
        }
        float ndl = max(dot(n, -uLightDir), 0.0);
        float lit = 1.0;
        if (uShadowed == 1 && ndl > 0.0) lit = mix(1.0, Shadow(), uShadowStrength);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        color = base.rgb * (ambient + uLightColor * ndl * lit);
        color *= mix(uSideShade, 1.0, smoothstep(0.35, 0.85, n.y));
    }
    color += uEmission;
    if (uFogDensity > 0.0) {
        float d = length(vWorld - uCameraPos) * uFogDensity;
        color = mix(uFogColor, color, clamp(exp(-d * d), 0.0, 1.0));
    }
    outColor = vec4(color, base.a);
}
)";

// The shadow map has no colour attachment, so this output goes nowhere; the pass is run for the
// depth that rasterising writes.
const char* kDepthFs = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

// Builds one triangle from gl_VertexID without a vertex buffer: ids 0, 1 and 2 give (-1, -1), (3,
// -1) and (-1, 3), which covers the whole screen. With z equal to w the depth is 1, the far plane.
const char* kSkyVs = R"(#version 300 es
precision highp float;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes; their difference is the view direction, so the
// camera's position drops out. The fog band is uneven: at dir.y 0.1 the fog's share is exp(-0.9),
// about 41%, and at -0.1 it is exp(-0.3), about 74%.
const char* kSkyFs = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 outColor;
void main() {
    vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    // Both halves leave the horizon with a flat slope, so no line marks where they meet.
    vec3 c = dir.y > 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6))
                         : mix(uHorizon, uGround, smoothstep(0.0, 0.6, -dir.y));
    // With fog, a band round the horizon takes the fog's colour: far ground fades into the sky
    // instead of meeting it at a seam. The band reaches farther below the horizon, where the sky
    // stands for ground too far off to draw, which fog would cover; the far edge of the nearest
    // drawn ground lies there, some degrees down.
    if (uFogDensity > 0.0) c = mix(c, uFogColor, exp(-abs(dir.y) * (dir.y > 0.0 ? 9.0 : 3.0)));
    outColor = vec4(c, 1.0);
}
)";

// Positions arrive without a model matrix, so uViewProj alone decides their space: the world for
// world quads and lines, clip space for the tint, pixels for the UI. The locations match the
// attributes set up on quadVao.
const char* kQuadVs = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The fog formula is that of the mesh shader, so quads fade at the same rate as the surfaces
// around them. Alpha is left out of the fog, and a density of 0 skips it for tint and UI.
const char* kQuadFs = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPos;
out vec4 outColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (uFogDensity > 0.0) {
        float d = length(vWorld - uCameraPos) * uFogDensity;
        c.rgb = mix(uFogColor, c.rgb, clamp(exp(-d * d), 0.0, 1.0));
    }
    outColor = c;
}
)";

// A failed compile is logged and the shader is still returned; the link in Build then fails and is
// logged too.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(Str("shader compile failed: ", log));
    }
    return s;
}

// A linked program with a cache of its uniform locations. The setters write to whichever program
// is current in GL, so glUseProgram with this id must come first.
struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    void Build(const char* vs, const char* fs) {
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            Log::Error(Str("shader link failed: ", log));
        }
        // GL only marks attached shaders for deletion, so they stay usable by the program and go
        // when it is deleted.
        glDeleteShader(v);
        glDeleteShader(f);
    }
    GLint Loc(const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        // The result is -1 for a uniform the linker dropped, and that is cached as well. GL
        // ignores writes to location -1, so Render can set uniforms that the depth program may not
        // keep.
        GLint l = glGetUniformLocation(id, name);
        locations.emplace(name, l);
        return l;
    }
    void Mat(const char* n, const glm::mat4& m) {
        glUniformMatrix4fv(Loc(n), 1, GL_FALSE, glm::value_ptr(m));
    }
    void Vec3(const char* n, const glm::vec3& v) { glUniform3fv(Loc(n), 1, glm::value_ptr(v)); }
    void Vec4(const char* n, const glm::vec4& v) { glUniform4fv(Loc(n), 1, glm::value_ptr(v)); }
    void Color3(const char* n, const Color& c) { glUniform3f(Loc(n), c.r, c.g, c.b); }
    void Float(const char* n, float v) { glUniform1f(Loc(n), v); }
    void Int(const char* n, int v) { glUniform1i(Loc(n), v); }
};

// version is the mesh's version at the last upload, and lastUsed is the frame of the last draw,
// which CollectMeshes compares.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
};

}  // namespace

// GL objects and caches that live from frame to frame. Framebuffer and shadow map stay 0 until
// first needed, and shadowSize doubles as a switch: DrawBatches draws without shadows while it is
// 0.
struct GlesBackend::Gl {
    Program mesh, depth, sky, quad;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    GLuint instanceVbo = 0, quadVao = 0, quadVbo = 0, emptyVao = 0;
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int fbWidth = 0, fbHeight = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    uint64_t shadowCasters = 0;  // hash of what the shadow map holds
    GLuint whiteTex = 0;
    uint64_t frame = 0;

    // Frees the buffers of meshes not drawn for a while (rebuilt static batches, dropped assets).
    void CollectMeshes() {
        // Render calls this every 300 frames, so buffers go 300 to 599 frames after their last
        // draw. A mesh that is drawn again later has no entry any more, and MeshOf uploads it
        // afresh.
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed < 300) {
                ++it;
                continue;
            }
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        }
    }

    void EnsureFramebuffer(int w, int h) {
        // Runs at the start of each frame and returns here unless the size changed. On a resize
        // the names are kept and only their storage is replaced.
        if (fbo && w == fbWidth && h == fbHeight) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &colorRb);
            glGenRenderbuffers(1, &depthRb);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
        // Renderbuffers are enough, since the image is only blitted and read back, not sampled by
        // a shader.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("the frame buffer is incomplete");
        fbWidth = w;
        fbHeight = h;
    }

    void EnsureShadowMap(int size) {
        // A new size reallocates the texture and loses its content, so the caller has to draw the
        // map again afterwards.
        if (shadowFbo && size == shadowSize) return;
        if (!shadowFbo) {
            glGenFramebuffers(1, &shadowFbo);
            glGenTextures(1, &shadowTex);
        }
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // With the compare mode below, linear filtering blends the results of neighbouring depth
        // compares and not the depths themselves, which softens the shadow's edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a sampler2DShadow lookup return 1 where the reference depth is at most the stored
        // one, that is, where nothing nearer to the light covers the point.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        // The framebuffer has only depth, so colour output is turned off for it.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        shadowSize = size;
    }

    // Returns an up-to-date GL texture. An upload binds it to the active texture unit, so callers
    // select unit 0 first; on unit 1 it would displace the shadow map.
    GLuint TextureOf(const Texture* t) {
        // White leaves the shader's product unchanged, so a missing or empty texture needs no
        // shader of its own.
        if (!t || t->Width() == 0) return whiteTex;
        GpuTexture& g = textures[t];
        if (g.id && g.version == t->Version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Uploads the whole image even for a small change, so many changes are best made before
        // one version step.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->Pixels().data());
        GLint filter = t->linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = t->Version();
        return g.id;
    }

    // Returns the mesh's buffers, uploading them if they are new or out of date. After an upload
    // no vertex array is bound, so the caller binds g.vao itself.
    GpuMesh& MeshOf(const Mesh& m) {
        GpuMesh& g = meshes[m.InstanceId()];
        // Stamped before the early return, or meshes that do not change would look unused to
        // CollectMeshes.
        g.lastUsed = frame;
        if (g.vao && g.version == m.Version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
                     m.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // The vertex array records this binding, so it must be made while g.vao is bound; the draw
        // calls then find the indices without binding them again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        // The four matrix columns advance once per instance and not per vertex. Their pointers are
        // left unset here, because PointInstances sets them before each draw.
        for (GLuint i = 3; i < 7; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(m.indices.size());
        g.version = m.Version();
        return g;
    }

    // Points the instance attributes of the bound mesh at matrix `first` of the instance buffer.
    void PointInstances(size_t first) {
        // glVertexAttribPointer captures the buffer bound at this moment, so the instance buffer
        // must be bound first.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint i = 0; i < 4; ++i) {
            // OpenGL ES 3.0 has no base-instance draw, so the start is moved through the offset. A
            // matrix takes 64 bytes: for first = 3, column 2 starts at 192 + 32 = 224.
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<void*>(first * sizeof(glm::mat4) + i * sizeof(glm::vec4)));
        }
    }

    // Draws batches with the bound program; their instances are in the frame's instance buffer.
    void DrawBatches(const std::vector<DrawBatch>& batches, bool instancing, bool shadowPass,
                     RenderStats& stats, int& calls) {
        for (size_t bi = 0; bi < batches.size(); ++bi) {
            const DrawBatch& b = batches[bi];
            if (b.count == 0) continue;
            GpuMesh& g = MeshOf(*b.mesh);
            glBindVertexArray(g.vao);
            // The depth pass needs no material. Otherwise the uniforms below go to the mesh
            // program, which must be the current one.
            if (!shadowPass) {
                const Material& mat = *b.material;
                // Must come before TextureOf, which binds on the active unit; unit 1 holds the
                // shadow map.
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, mat.texture && mat.texture->GetTexture()
                                                 ? TextureOf(mat.texture->GetTexture().get())
                                                 : whiteTex);
                mesh.Vec4("uColor", {mat.color.r, mat.color.g, mat.color.b, mat.color.a});
                mesh.Color3("uEmission", mat.emission);
                mesh.Int("uLit", mat.shader == ShaderKind::Lit ? 1 : 0);
                mesh.Int("uFlat", mat.flatShading ? 1 : 0);
                mesh.Float("uSideShade", mat.sideShade);
                // Render sets shadowSize to 0 for the colour passes of a frame without shadows.
                mesh.Int("uShadowed", b.receiveShadows && shadowSize > 0 ? 1 : 0);
                glm::vec2 scale = mat.textureScale, off = mat.textureOffset;
                if (mat.texture) {
                    glm::vec2 u0 = mat.texture->UvMin(), u1 = mat.texture->UvMax();
                    // Fits the material's own tiling into the sprite's part of its texture. For a
                    // sprite from u 0.25 to 0.5, an offset of 0.5 becomes 0.25 + 0.5 * 0.25 =
                    // 0.375 and a scale of 1 becomes 0.25.
                    off = u0 + off * (u1 - u0);
                    scale *= (u1 - u0);
                }
                mesh.Vec4("uUvTransform", {scale.x, scale.y, off.x, off.y});
            }
            // Ten instances cost one call with instancing and ten without. The second path still
            // issues instanced draws, with a count of 1, so the same shader and attributes serve
            // both.
            if (instancing) {
                PointInstances(b.first);
                glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(b.count));
                ++calls;
            } else {
                for (size_t i = 0; i < b.count; ++i) {
                    PointInstances(b.first + i);
                    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, 1);
                    ++calls;
                }
            }
            // Shadow casters are left out, so a mesh is not counted a second time for its shadow.
            if (!shadowPass)
                stats.triangles += static_cast<int64_t>(g.count / 3) * static_cast<int64_t>(b.count);
        }
        glBindVertexArray(0);
    }

    // Draws the list's commands in order and returns the number of draw calls. The caller must
    // have the quad program current with its uViewProj set.
    int DrawQuads(const QuadList& list, bool scissor) {
        if (list.Empty()) return 0;
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        // Replacing the whole store lets the driver hand out new memory while earlier draws still
        // read the old, which matters because world quads, lines, tint and UI share this buffer in
        // one frame.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(QuadVertex)),
                     list.Vertices().data(), GL_STREAM_DRAW);
        int calls = 0;
        for (const QuadCommand& c : list.Commands()) {
            if (c.count == 0) continue;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureOf(c.texture));
            if (scissor && c.clip) {
                glEnable(GL_SCISSOR_TEST);
                // Clip rectangles are in framebuffer pixels from the bottom-left. glScissor
                // rejects negative sizes, so an inverted rectangle becomes an empty one and its
                // command draws nothing.
                glScissor(c.clipRect.x, c.clipRect.y, std::max(0, c.clipRect.z), std::max(0, c.clipRect.w));
            } else {
                // Keeps the clip of the command before from cutting this one.
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
            ++calls;
        }
        // A scissor left on would also limit the later blit and the clears of the next frame.
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        return calls;
    }
};

// Needs a current context. The framebuffer and the shadow map are not made here, as their sizes
// come with the frame.
GlesBackend::GlesBackend() : gl_(std::make_unique<Gl>()) {
    Gl& g = *gl_;
    g.mesh.Build(kMeshVs, kMeshFs);
    g.depth.Build(kMeshVs, kDepthFs);
    g.sky.Build(kSkyVs, kSkyFs);
    g.quad.Build(kQuadVs, kQuadFs);
    glGenBuffers(1, &g.instanceVbo);
    glGenVertexArrays(1, &g.emptyVao);
    glGenVertexArrays(1, &g.quadVao);
    glGenBuffers(1, &g.quadVbo);
    glBindVertexArray(g.quadVao);
    // The attribute pointers below keep this buffer's name, so later uploads into quadVbo need no
    // new attribute setup.
    glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
    glGenTextures(1, &g.whiteTex);
    glBindTexture(GL_TEXTURE_2D, g.whiteTex);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete
    // and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Must run while the context is still current, since the deletes go to whichever context that is.
GlesBackend::~GlesBackend() {
    Gl& g = *gl_;
    for (auto& [id, m] : g.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [t, tex] : g.textures) glDeleteTextures(1, &tex.id);
    glDeleteTextures(1, &g.whiteTex);
    glDeleteBuffers(1, &g.instanceVbo);
    glDeleteBuffers(1, &g.quadVbo);
    glDeleteVertexArrays(1, &g.quadVao);
    glDeleteVertexArrays(1, &g.emptyVao);
    if (g.fbo) {
        glDeleteFramebuffers(1, &g.fbo);
        glDeleteRenderbuffers(1, &g.colorRb);
        glDeleteRenderbuffers(1, &g.depthRb);
    }
    if (g.shadowFbo) {
        glDeleteFramebuffers(1, &g.shadowFbo);
        glDeleteTextures(1, &g.shadowTex);
    }
    glDeleteProgram(g.mesh.id);
    glDeleteProgram(g.depth.id);
    glDeleteProgram(g.sky.id);
    glDeleteProgram(g.quad.id);
}

// Fills error only when it returns false. Without a current context glGetString gives null, which
// is reported as no context.
bool GlesBackend::ContextIsUsable(std::string& error) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // An ES version string starts with "OpenGL ES", so a desktop context, whose string starts with
    // the number, fails to parse and is refused.
    if (!version || std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) != 2 || major < 3) {
        error = Str("need OpenGL ES 3.0, got ", version ? version : "no context");
        return false;
    }
    return true;
}

std::string GlesBackend::Describe() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return Str(v ? v : "?", ", ", r ? r : "?");
}

void GlesBackend::Render(const RenderFrame& f, RenderStats& stats) {
    Gl& g = *gl_;
    // The counter steps before any drawing, so MeshOf stamps meshes with this frame's number.
    if (++g.frame % 300 == 0) g.CollectMeshes();
    g.EnsureFramebuffer(f.width, f.height);
    glm::mat4 viewProj = f.projection * f.view;

    // One instance buffer for the frame, filled by the renderer.
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
    // Must precede the first batch: shadow casters, opaque and transparent batches all refer to
    // this buffer by index.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.instances.size() * sizeof(glm::mat4)),
                 f.instances.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the value the buffer is cleared to, so a strict less-than test
    // would reject it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world seen through LH matrices
    glDisable(GL_BLEND);

    bool shadows = f.hasCamera && f.hasLight && f.shadows;
    // The map is drawn again only when the light's view or a caster changed (a paused game, a
    // menu over a still scene, a static room seen from a still camera cost nothing here).
    const uint64_t casters = f.shadowSignature;
    // shadowSize starts at 0, which differs from any real resolution, so the first frame with
    // shadows draws the map. The size check also catches a new resolution over an unchanged scene.
    if (shadows && (casters != g.shadowCasters || g.shadowSize != f.shadowResolution)) {
        g.shadowCasters = casters;
        g.EnsureShadowMap(f.shadowResolution);
        glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
        glViewport(0, 0, g.shadowSize, g.shadowSize);
        // glClear obeys the depth mask, so writing has to be on before the clear.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(g.depth.id);
        g.depth.Mat("uViewProj", f.lightViewProjection);
        g.depth.Mat("uLightViewProj", f.lightViewProjection);
        // The identity transform: scale 1, offset 0.
        g.depth.Vec4("uUvTransform", {1, 1, 0, 0});
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, more on slopes, so that lit surfaces do not
        // shadow themselves; uShadowBias adds a fixed margin when the map is read.
        glPolygonOffset(1.5f, 2.0f);
        g.DrawBatches(f.shadowCasters, f.instancing, true, stats, stats.shadowDrawCalls);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Needed even though EnsureFramebuffer may have bound it, as the shadow pass binds its own
    // framebuffer and viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glViewport(0, 0, f.width, f.height);
    Color clear = f.skyClear ? f.skyHorizon : f.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Without a camera only the clear, the tint and the UI reach the image.
    if (f.hasCamera) {
        Program& p = g.mesh;
        glUseProgram(p.id);
        p.Mat("uViewProj", viewProj);
        p.Mat("uLightViewProj", f.lightViewProjection);
        p.Int("uTexture", 0);
        // The two samplers differ in type and so must sit on different units when drawing.
        p.Int("uShadowMap", 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadows ? g.shadowTex : 0);
        p.Vec3("uLightDir", f.hasLight ? f.lightDirection : glm::vec3(0, -1, 0));
        // A black light leaves only the ambient term, so a scene without a light needs no separate
        // shader path.
        p.Color3("uLightColor", f.hasLight ? f.lightColor : Color::Black());
        p.Color3("uAmbientSky", f.ambientSky);
        p.Color3("uAmbientGround", f.ambientGround);
        p.Float("uShadowStrength", shadows ? f.shadowStrength : 0);
        p.Float("uShadowBias", f.shadowBias);
        p.Color3("uFogColor", f.fogColor);
        p.Float("uFogDensity", f.fogDensity);
        p.Vec3("uCameraPos", f.cameraPosition);
        // The size is lent out as the shadow switch of DrawBatches. A map from an earlier frame
        // may still exist, so its real size is kept here and put back after the transparent pass.
        int shadowSize = g.shadowSize;
        if (!shadows) g.shadowSize = 0;
        g.DrawBatches(f.opaque, f.instancing, false, stats, stats.drawCalls);
        if (f.skyClear) {
            // After the opaque world, at the far plane: only the pixels nothing covers are shaded.
            glDepthMask(GL_FALSE);
            glUseProgram(g.sky.id);
            g.sky.Mat("uInverseViewProj", glm::inverse(viewProj));
            g.sky.Color3("uTop", f.skyTop);
            g.sky.Color3("uHorizon", f.skyHorizon);
            g.sky.Color3("uGround", f.skyGround);
            g.sky.Color3("uFogColor", f.fogColor);
            g.sky.Float("uFogDensity", f.fogDensity);
            glBindVertexArray(g.emptyVao);
            // The screen-covering triangle winds the other way from the world's faces.
            glDisable(GL_CULL_FACE);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glEnable(GL_CULL_FACE);
            ++stats.drawCalls;
            glDepthMask(GL_TRUE);
            // Uniform values stay with their program, so the mesh uniforms set before the sky
            // still hold for the transparent batches.
            glUseProgram(p.id);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are hidden by opaque ones but do not hide each other. They blend in
        // list order, so f.transparent has to arrive in the order it should be drawn.
        glDepthMask(GL_FALSE);
        g.DrawBatches(f.transparent, true, false, stats, stats.drawCalls);
        // Left at 0, this would make the next frame with shadows allocate and draw the map again.
        g.shadowSize = shadowSize;

        // Quads are visible from both sides.
        glDisable(GL_CULL_FACE);
        glUseProgram(g.quad.id);
        g.quad.Mat("uViewProj", viewProj);
        g.quad.Int("uTexture", 0);
        g.quad.Color3("uFogColor", f.fogColor);
        g.quad.Float("uFogDensity", f.fogDensity);
        g.quad.Vec3("uCameraPos", f.cameraPosition);
        stats.drawCalls += g.DrawQuads(f.worldQuads, false);
        if (!f.lines.empty()) {
            glBindVertexArray(g.quadVao);
            std::vector<QuadVertex> v;
            v.reserve(f.lines.size());
            // Lines go through the quad program as vertices with the white texture, so they keep
            // their own colour and take the same fog.
            for (const LineVertex& l : f.lines) v.push_back({l.position, glm::vec2(0.5f), l.color});
            glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(QuadVertex)), v.data(),
                         GL_STREAM_DRAW);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, g.whiteTex);
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(v.size()));
            glBindVertexArray(0);
            ++stats.drawCalls;
        }
    }

    // From here on later draws simply cover earlier ones: first the tint over the world, then the
    // UI over the tint.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the image stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 =
    // 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.quad.id);
    g.quad.Int("uTexture", 0);
    // The quad program still holds the world's fog density, which must not touch the tint or the
    // UI.
    g.quad.Float("uFogDensity", 0);
    if (f.tint) {
        QuadList tint;
        // The corners are given in clip space, so the identity matrix below stretches the quad
        // over the whole screen.
        glm::vec3 p[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        glm::vec2 uv[4] = {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f)};
        tint.Quad(nullptr, p, uv, {f.tintColor.r, f.tintColor.g, f.tintColor.b, f.tintColor.a});
        g.quad.Mat("uViewProj", glm::mat4(1));
        stats.drawCalls += g.DrawQuads(tint, false);
    }
    if (f.ui && !f.ui->Empty()) {
        glm::mat4 ortho(1);
        // Maps pixels from the bottom-left to clip space: at a width of 1920, x = 0 gives -1 and x
        // = 1920 gives 1920 * 2 / 1920 - 1 = 1.
        ortho[0][0] = 2.0f / f.width;
        ortho[1][1] = 2.0f / f.height;
        ortho[3][0] = -1;
        ortho[3][1] = -1;
        g.quad.Mat("uViewProj", ortho);
        stats.uiDrawCalls = g.DrawQuads(*f.ui, true);
        stats.drawCalls += stats.uiDrawCalls;
    }
    glDisable(GL_BLEND);
    // The transparent pass turned depth writes off; they are turned on again so the state does not
    // leak out of the frame.
    glDepthMask(GL_TRUE);

    // Copy to the window.
    GLint drawable[4] = {0, 0, f.width, f.height};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and target have the same size, so the nearest filter copies pixel for pixel.
    glBlitFramebuffer(0, 0, f.width, f.height, drawable[0], drawable[1], drawable[2], drawable[3],
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the last rendered image from the offscreen framebuffer, not from the window. Returns false
// and leaves the arguments alone if nothing has been rendered yet.
bool GlesBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Gl& g = *gl_;
    if (!g.fbo) return false;
    width = g.fbWidth;
    height = g.fbHeight;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first and the result starts with the top one: at a height of 4,
    // output row 0 takes raw row 3.
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * row], &raw[(height - 1 - y) * row], row);
    return true;
}

}  // namespace engine
