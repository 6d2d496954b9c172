/*
 * Assembles the GLSL that draws meshes from pieces of text switched by preprocessor defines.
 * BuildMeshProgram normalises the wanted features, turns them into defines, and joins these with
 * the helper pieces and one of two pairs of main functions. The pairs differ in where lamps, sun
 * and fog are worked out, per fragment or per vertex; the texture, weathering and shadow lookup
 * stay in the fragment stage in both. The key comes from the same normalised features, so requests
 * that lead to the same text share a key.
 */
#include "platform/render/MeshShaderSource.h"

#include <algorithm>
#include <string_view>

namespace fm {

namespace {

// A point's light from the vehicles' lamps: a cone (cos of the outer angle, one over the width
// of the soft edge), fading to nothing at the range.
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

// The share of a colour the fog leaves at distance `d`.
constexpr std::string_view kFog = R"(
uniform vec3 u_fog_params;
float FogKeep(float d) {
#if FOG_MODE == 1
  float keep = (u_fog_params.y - d) / max(u_fog_params.y - u_fog_params.x, 0.001);
#elif FOG_MODE == 2
  float keep = exp(-u_fog_params.z * d);
#else
  float fd = u_fog_params.z * d;
  float keep = exp(-fd * fd);
#endif
  return clamp(keep, 0.0, 1.0);
}
)";

// What rain, snow and the season do to surfaces, and the ground's fine grain.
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
  float fade = clamp(1.0 - distance(world, u_detail_eye) / 70.0, 0.0, 1.0);
  if (fade <= 0.0) return 1.0;
  float n = ValueNoise(world.xz * 0.8) * 0.6 + ValueNoise(world.xz * 3.1) * 0.4;
  return 1.0 + u_detail * fade * (n - 0.5) * 2.0;
}
)";

// How much of the sun reaches a point, from where it lies in the sun's view.
constexpr std::string_view kShadow = R"(
#ifdef SHADOWS
in vec4 v_shadow_position;
uniform sampler2DShadow u_shadow_map;
float Shadow() {
  vec3 p = v_shadow_position.xyz / v_shadow_position.w * 0.5 + 0.5;
  if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
  // One compare: with linear filtering the sampler already blends the four nearest texels.
  return texture(u_shadow_map, vec3(p.xy, p.z - 0.0015));
}
#endif
)";

// The material's colour, over its texture where it has one, and the cut-off's holes. Meshes are
// written opaque whatever the alpha a cut-off kept: a picture in a texture (a mirror) must not
// show the view behind the plate it is shown on.
constexpr std::string_view kAlbedo = R"(
uniform vec4 u_color;
uniform float u_alpha_cutoff;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_albedo;
#endif
vec4 Albedo() {
#ifdef TEXTURED
  vec4 albedo = texture(u_albedo, v_uv) * u_color;
#else
  vec4 albedo = u_color;
#endif
#ifdef CUTOUT
  if (albedo.a < u_alpha_cutoff) discard;
#endif
  return albedo;
}
)";

// What both vertex stages read, and where a vertex samples its texture: scrolled, and flipped
// for a render target.
constexpr std::string_view kVertexInputs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform float u_flip_v;
uniform vec2 u_uv_offset;
vec2 TextureUv() {
  vec2 uv = a_uv + u_uv_offset;
  return vec2(uv.x, mix(uv.y, 1.0 - uv.y, u_flip_v));
}
#ifdef SHADOWS
uniform mat4 u_light_view_projection;
out vec4 v_shadow_position;
#endif
)";

// Hands the world position and normal on and leaves the lighting to the fragment stage. The normal
// is not normalised here, since interpolation between corners would shorten it again. TextureUv
// and v_shadow_position are declared in kVertexInputs, which therefore has to come earlier in the
// text.
constexpr std::string_view kPixelLitVertex = R"(
out vec3 v_world;
out vec3 v_normal;
#ifdef TEXTURED
out vec2 v_uv;
#endif
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normal_matrix * a_normal;
#ifdef TEXTURED
  v_uv = TextureUv();
#endif
#ifdef SHADOWS
  v_shadow_position = u_light_view_projection * world;
#endif
  gl_Position = u_view_projection * world;
}
)";

// The order matters: grain and weather change the surface colour, light multiplies it, the
// emissive part is added unshaded, and fog comes last so that it veils glowing surfaces too. The
// shadow dims the sun's share alone, leaving ambient and lamps. u_sun_direction points away from
// the sun, hence the minus. Weather counts a surface as facing up by its normal's y: nothing up to
// 0.5 (a slope of 60 degrees), half at 0.675, in full from 0.85. Without LIT the light stays 1 and
// the colour shows as it is.
constexpr std::string_view kPixelLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
uniform vec3 u_emissive;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform vec3 u_fog_color;
out vec4 frag_color;

void main() {
  vec4 albedo = Albedo();
  vec3 n = normalize(v_normal);
#ifdef DETAIL
  albedo.rgb *= Detail(v_world);
#endif
  albedo.rgb = Weathered(albedo.rgb, smoothstep(0.5, 0.85, n.y));
  vec3 light = vec3(1.0);
#ifdef LIT
  float shadow = 1.0;
#ifdef SHADOWS
  shadow = Shadow();
#endif
  light = u_ambient + u_sun_color * max(dot(n, -u_sun_direction), 0.0) * shadow + LampLight(v_world, n);
#endif
  vec3 color = albedo.rgb * light + u_emissive;
#if FOG_MODE != 0
  color = mix(u_fog_color, color, FogKeep(distance(v_world, u_camera_position)));
#endif
  frag_color = vec4(color, 1.0);
}
)";

// Works out sun, lamps, fog and the upward share at the corners and lets them be interpolated, so
// a pool of lamp light that lies inside a large triangle and reaches none of its corners does not
// show. With shadows on, the sun travels separately in v_sun, because the fragment stage looks the
// shadow up and must not darken ambient or lamp light with it; without them one sum is enough.
constexpr std::string_view kVertexLitVertex = R"(
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
out vec3 v_light;
#ifdef SHADOWS
out vec3 v_sun;
#endif
#ifdef TEXTURED
out vec2 v_uv;
#endif
out float v_up;
#if FOG_MODE != 0
out float v_keep;
#endif
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
#ifdef TEXTURED
  v_uv = TextureUv();
#endif
  vec3 n = normalize(u_normal_matrix * a_normal);
  v_up = smoothstep(0.5, 0.85, n.y);
  v_light = vec3(1.0);
#ifdef LIT
  vec3 sun = u_sun_color * max(dot(n, -u_sun_direction), 0.0);
#ifdef SHADOWS
  v_sun = sun;
  v_shadow_position = u_light_view_projection * world;
  v_light = u_ambient;
#else
  v_light = u_ambient + sun;
#endif
  if (u_lamp_count > 0) v_light += LampLight(world.xyz, n);
#endif
#if FOG_MODE != 0
  v_keep = FogKeep(distance(world.xyz, u_camera_position));
#endif
  gl_Position = u_view_projection * world;
}
)";

// Puts the interpolated light back together, with the shadow applied to the sun's part. The inputs
// must match kVertexLitVertex's outputs under the same defines, or the program will not link.
// v_keep is the share of the colour that survives the fog: 0.25 gives three quarters fog colour.
constexpr std::string_view kVertexLitFragment = R"(
in vec3 v_light;
#ifdef SHADOWS
in vec3 v_sun;
#endif
in float v_up;
#if FOG_MODE != 0
in float v_keep;
#endif
uniform vec3 u_emissive;
uniform vec3 u_fog_color;
out vec4 frag_color;
void main() {
  vec4 albedo = Albedo();
  albedo.rgb = Weathered(albedo.rgb, v_up);
  vec3 light = v_light;
#ifdef SHADOWS
  light += v_sun * Shadow();
#endif
  vec3 color = albedo.rgb * light + u_emissive;
#if FOG_MODE != 0
  color = mix(u_fog_color, color, v_keep);
#endif
  frag_color = vec4(color, 1.0);
}
)";

// Flags that are off are left out rather than set to 0, because the shaders test them with #ifdef.
// FOG_MODE is compared by value, so it is written even when it is 0. A textured, lit mesh with fog
// mode 2 gets TEXTURED, LIT and FOG_MODE 2.
std::string Defines(const MeshFeatures& f) {
  std::string text;
  const auto define = [&](bool on, const char* name) {
    if (on) text += std::string("#define ") + name + "\n";
  };
  define(f.textured, "TEXTURED");
  define(f.cutout, "CUTOUT");
  define(f.lit, "LIT");
  define(f.shadows, "SHADOWS");
  define(f.detail, "DETAIL");
  text += "#define FOG_MODE " + std::to_string(f.fog_mode) + "\n";
  return text;
}

}  // namespace

MeshFeatures MeshFeatures::Normalised() const {
  MeshFeatures f = *this;
  // Without a texture there is no pattern of alpha to cut holes from.
  f.cutout = f.cutout && f.textured;
  // The shadow scales sunlight, which is worked out under LIT alone.
  f.shadows = f.shadows && f.lit;
  // The grain needs the world position in each fragment, which the vertex-lit pair does not pass
  // on.
  f.detail = f.detail && !f.per_vertex;
  // Keeps the mode within the two bits Key gives it: 7 becomes 3 and -1 becomes 0. Mode 3 is the
  // #else branch of FogKeep.
  f.fog_mode = std::clamp(f.fog_mode, 0, 3);
  return f;
}

// The fog mode fills the two lowest bits and the flags follow from 4 upwards in the order listed:
// per_vertex 4, textured 8, cutout 16, lit 32, shadows 64, detail 128. Textured, lit and shadowed
// with fog mode 2 gives 8 + 32 + 64 + 2 = 106.
std::uint32_t MeshFeatures::Key() const {
  const MeshFeatures f = Normalised();
  std::uint32_t key = static_cast<std::uint32_t>(f.fog_mode);
  std::uint32_t bit = 4;
  // A new feature that changes the text needs its own bit here, or two different programs would
  // share a key.
  for (const bool on : {f.per_vertex, f.textured, f.cutout, f.lit, f.shadows, f.detail}) {
    if (on) key |= bit;
    bit <<= 1;
  }
  return key;
}

MeshProgramText BuildMeshProgram(const MeshFeatures& features) {
  // Normalised before the defines are made, so that text and key describe the same features.
  const MeshFeatures f = features.Normalised();
  const std::string defines = Defines(f);
  MeshProgramText text;
  text.name = (f.per_vertex ? "vertex-lit mesh " : "mesh ") + std::to_string(f.Key());
  if (f.per_vertex) {
    // The defines lead because the pieces after them test them, and the helpers precede the main
    // that calls them, as GLSL wants functions declared before use. Lamps and fog belong to the
    // vertex stage here.
    text.vertex =
        defines + std::string(kVertexInputs) + std::string(kLamps) + std::string(kFog) + std::string(kVertexLitVertex);
    text.fragment =
        defines + std::string(kAlbedo) + std::string(kShadow) + std::string(kSurface) + std::string(kVertexLitFragment);
  } else {
    text.vertex = defines + std::string(kVertexInputs) + std::string(kPixelLitVertex);
    // Here lamps and fog move to the fragment stage. Both stages start with the same defines,
    // which keeps their optional inputs and outputs in step.
    text.fragment = defines + std::string(kAlbedo) + std::string(kShadow) + std::string(kLamps) + std::string(kFog) +
                    std::string(kSurface) + std::string(kPixelLitFragment);
  }
  return text;
}

}  // namespace fm
