#include "platform/render/ShaderSource.h"

namespace fm {

namespace {

// Light of the vehicles' lamps. A point's lamp light: a cone (cos of the outer angle, one over
// the width of the soft edge), fading to nothing at the range. The per-pixel shader works it
// out per fragment, the cheap ones per vertex.
constexpr std::string_view kLamps = R"(
uniform int u_lamp_count;
uniform vec3 u_lamp_position[4];
uniform vec3 u_lamp_direction[4];
uniform vec3 u_lamp_color[4];
uniform vec3 u_lamp_cone[4];

vec3 LampLight(vec3 world, vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= u_lamp_count) break;
    vec3 to_lamp = u_lamp_position[i] - world;
    float d = length(to_lamp);
    vec3 l = to_lamp / max(d, 0.0001);
    float cone = clamp((dot(-l, u_lamp_direction[i]) - u_lamp_cone[i].x) * u_lamp_cone[i].y, 0.0, 1.0);
    float fade = clamp(1.0 - d / u_lamp_cone[i].z, 0.0, 1.0);
    sum += u_lamp_color[i] * (cone * fade * fade / (1.0 + 0.02 * d * d) * max(dot(n, l), 0.0));
  }
  return sum;
}
)";

// What rain, snow and the season do to surfaces, and the ground's fine grain, for the fragment
// shaders.
constexpr std::string_view kSurface = R"(
uniform vec4 u_surface;
uniform vec3 u_green_tint;
uniform float u_detail;
uniform vec3 u_detail_eye;

// `up` is 1 where the surface faces the sky.
vec3 Weathered(vec3 albedo, float up) {
  if (u_surface.z < 0.5) return albedo;
  float green = clamp((albedo.g - max(albedo.r, albedo.b)) * 6.0, 0.0, 1.0);
  vec3 tinted = mix(albedo, albedo * u_green_tint, green) * (1.0 - 0.45 * u_surface.x * up);
  vec3 snow = vec3(0.86, 0.9, 0.96) * (0.85 + 0.3 * dot(albedo, vec3(0.33)));
  return mix(tinted, snow, u_surface.y * up);
}

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float ValueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
// Clumps of a metre or so and a finer grain, fading out by 70 m.
float Detail(vec3 world) {
  if (u_detail <= 0.0) return 1.0;
  float fade = clamp(1.0 - distance(world, u_detail_eye) / 70.0, 0.0, 1.0);
  if (fade <= 0.0) return 1.0;
  float n = ValueNoise(world.xz * 0.8) * 0.6 + ValueNoise(world.xz * 3.1) * 0.4;
  return 1.0 + u_detail * fade * (n - 0.5) * 2.0;
}
)";

constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform mat4 u_light_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_light;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normal_matrix * a_normal;
  v_uv = a_uv;
  v_light = u_light_view_projection * world;
  gl_Position = u_view_projection * world;
}
)";

constexpr std::string_view kMeshFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_light;
uniform sampler2D u_albedo;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform float u_flip_v;
uniform int u_lit;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform int u_shadows;
uniform vec3 u_camera_position;
uniform int u_fog_mode;
uniform vec3 u_fog_color;
uniform vec3 u_fog_params;
uniform vec2 u_uv_offset;
uniform float u_alpha_cutoff;
out vec4 frag_color;

float Shadow() {
  vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
  if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
  // One compare: with linear filtering the sampler already blends the four nearest texels.
  return texture(u_shadow_map, vec3(p.xy, p.z - 0.0015));
}

void main() {
  vec2 uv = v_uv + u_uv_offset;
  uv = vec2(uv.x, mix(uv.y, 1.0 - uv.y, u_flip_v));
  vec4 albedo = texture(u_albedo, uv) * u_color;
  if (albedo.a < u_alpha_cutoff) discard;
  vec3 n = normalize(v_normal);
  albedo.rgb = Weathered(albedo.rgb * Detail(v_world), smoothstep(0.5, 0.85, n.y));
  vec3 light = vec3(1.0);
  if (u_lit == 1) {
    float shadow = 1.0;
    if (u_shadows == 1) shadow = Shadow();
    float diffuse = max(dot(n, -u_sun_direction), 0.0);
    light = u_ambient + u_sun_color * diffuse * shadow + LampLight(v_world, n);
  }
  vec3 color = albedo.rgb * light + u_emissive;
  if (u_fog_mode != 0) {
    float d = distance(v_world, u_camera_position);
    float keep;
    if (u_fog_mode == 1) {
      keep = (u_fog_params.y - d) / max(u_fog_params.y - u_fog_params.x, 0.001);
    } else if (u_fog_mode == 2) {
      keep = exp(-u_fog_params.z * d);
    } else {
      float fd = u_fog_params.z * d;
      keep = exp(-fd * fd);
    }
    color = mix(u_fog_color, color, clamp(keep, 0.0, 1.0));
  }
  frag_color = vec4(color, albedo.a);
}
)";

// The cheap variant: light and fog worked out per vertex, no shadows; the fragments only
// fetch the texture and blend.
constexpr std::string_view kVertexLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform float u_flip_v;
uniform vec2 u_uv_offset;
uniform int u_lit;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform int u_fog_mode;
uniform vec3 u_fog_params;
out vec2 v_uv;
out vec3 v_light;
out float v_keep;
out float v_up;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec2 uv = a_uv + u_uv_offset;
  v_uv = vec2(uv.x, mix(uv.y, 1.0 - uv.y, u_flip_v));
  vec3 n = normalize(u_normal_matrix * a_normal);
  v_up = smoothstep(0.5, 0.85, n.y);
  v_light = vec3(1.0);
  if (u_lit == 1) {
    float diffuse = max(dot(n, -u_sun_direction), 0.0);
    v_light = u_ambient + u_sun_color * diffuse;
    if (u_lamp_count > 0) v_light += LampLight(world.xyz, n);
  }
  float keep = 1.0;
  if (u_fog_mode != 0) {
    float d = distance(world.xyz, u_camera_position);
    if (u_fog_mode == 1) {
      keep = (u_fog_params.y - d) / max(u_fog_params.y - u_fog_params.x, 0.001);
    } else if (u_fog_mode == 2) {
      keep = exp(-u_fog_params.z * d);
    } else {
      float fd = u_fog_params.z * d;
      keep = exp(-fd * fd);
    }
  }
  v_keep = clamp(keep, 0.0, 1.0);
  gl_Position = u_view_projection * world;
}
)";

constexpr std::string_view kVertexLitFragment = R"(
in vec2 v_uv;
in vec3 v_light;
in float v_keep;
in float v_up;
uniform sampler2D u_albedo;
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform vec3 u_fog_color;
uniform float u_alpha_cutoff;
out vec4 frag_color;
void main() {
  vec4 albedo = texture(u_albedo, v_uv) * u_color;
  if (albedo.a < u_alpha_cutoff) discard;
  albedo.rgb = Weathered(albedo.rgb, v_up);
  frag_color = vec4(mix(u_fog_color, albedo.rgb * v_light + u_emissive, v_keep), albedo.a);
}
)";

// For materials without a texture (most procedural meshes): no texture fetch, which is most of
// a fragment's cost on a software rasteriser.
constexpr std::string_view kVertexLitPlainFragment = R"(
in vec3 v_light;
in float v_keep;
in float v_up;
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform vec3 u_fog_color;
out vec4 frag_color;
void main() {
  vec3 albedo = Weathered(u_color.rgb, v_up);
  frag_color = vec4(mix(u_fog_color, albedo * v_light + u_emissive, v_keep), u_color.a);
}
)";

constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_light_model_view_projection;
void main() {
  gl_Position = u_light_model_view_projection * vec4(a_position, 1.0);
}
)";

constexpr std::string_view kShadowFragment = R"(
void main() {
}
)";

constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_corner;
out vec4 v_color;
void main() {
  v_corner = a_corner;
  v_color = a_color;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

constexpr std::string_view kParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 frag_color;
void main() {
  float edge = 1.0 - smoothstep(0.6, 1.0, length(v_corner));
  frag_color = vec4(v_color.rgb, v_color.a * edge);
}
)";

constexpr std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position.x / u_screen_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen_size.y * 2.0, 0.0, 1.0);
}
)";

constexpr std::string_view kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  frag_color = texture(u_texture, v_uv) * v_color;
}
)";

// Glyph atlases keep coverage in the red channel.
constexpr std::string_view kOverlayTextFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  frag_color = vec4(v_color.rgb, v_color.a * texture(u_texture, v_uv).r);
}
)";

// Most of the interface is flat panels: a software rasteriser pays for every texture fetch.
constexpr std::string_view kOverlayPlainFragment = R"(
in vec4 v_color;
out vec4 frag_color;
void main() {
  frag_color = v_color;
}
)";

constexpr std::string_view kStretchVertex = R"(
out vec2 v_uv;
void main() {
  // Two triangles that make the screen's rectangle, which a software rasteriser copies fastest.
  int i = gl_VertexID;
  vec2 corner = vec2(i == 1 || i == 2 || i == 4 ? 1.0 : -1.0, i == 2 || i == 4 || i == 5 ? 1.0 : -1.0);
  v_uv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

constexpr std::string_view kStretchFragment = R"(
in vec2 v_uv;
uniform sampler2D u_image;
out vec4 frag_color;
void main() {
  frag_color = texture(u_image, v_uv);
}
)";

}  // namespace

const ShaderProgramSource& ShaderSource::Mesh() {
  static const std::string fragment = std::string(kLamps) + std::string(kSurface) + std::string(kMeshFragment);
  static const ShaderProgramSource source{"mesh", kMeshVertex, fragment};
  return source;
}

const ShaderProgramSource& ShaderSource::VertexLitMesh() {
  static const std::string vertex = std::string(kLamps) + std::string(kVertexLitVertex);
  static const std::string fragment = std::string(kSurface) + std::string(kVertexLitFragment);
  static const ShaderProgramSource source{"vertex-lit mesh", vertex, fragment};
  return source;
}

const ShaderProgramSource& ShaderSource::VertexLitPlainMesh() {
  static const std::string vertex = std::string(kLamps) + std::string(kVertexLitVertex);
  static const std::string fragment = std::string(kSurface) + std::string(kVertexLitPlainFragment);
  static const ShaderProgramSource source{"vertex-lit plain mesh", vertex, fragment};
  return source;
}

const ShaderProgramSource& ShaderSource::ShadowDepth() {
  static const ShaderProgramSource source{"shadow depth", kShadowVertex, kShadowFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::Particles() {
  static const ShaderProgramSource source{"particles", kParticleVertex, kParticleFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::Overlay() {
  static const ShaderProgramSource source{"overlay", kOverlayVertex, kOverlayFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::OverlayText() {
  static const ShaderProgramSource source{"overlay text", kOverlayVertex, kOverlayTextFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::OverlayPlain() {
  static const ShaderProgramSource source{"overlay plain", kOverlayVertex, kOverlayPlainFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::Stretch() {
  static const ShaderProgramSource source{"stretch", kStretchVertex, kStretchFragment};
  return source;
}

const std::vector<const ShaderProgramSource*>& ShaderSource::All() {
  static const std::vector<const ShaderProgramSource*> all{
      &Mesh(),    &VertexLitMesh(), &VertexLitPlainMesh(), &ShadowDepth(), &Particles(),
      &Overlay(), &OverlayText(),   &OverlayPlain(),       &Stretch()};
  return all;
}

std::string ShaderSource::Compose(ShaderLanguage language, std::string_view body) {
  std::string text = language == ShaderLanguage::GlslEs300
                         ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                         : "#version 330 core\n";
  text += body;
  return text;
}

const char* ShaderSource::Name(ShaderLanguage language) {
  return language == ShaderLanguage::GlslEs300 ? "GLSL ES 3.00" : "GLSL 3.30";
}

}  // namespace fm
