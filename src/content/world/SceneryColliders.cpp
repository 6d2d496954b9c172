#include "content/world/SceneryColliders.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/world/Country.h"
#include "content/world/ZoneScenery.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxSetCollider.h"

namespace fm {

namespace {

// These follow the scenery's meshes: posts every 8 m and 1.2 m high, trunks 2.4 m high for each
// unit of scale and sunk 0.2 m, buildings on their lowest corner sunk 0.3 m.
constexpr float kPostSpacing = 8.0f;
constexpr float kPostHeight = 1.2f;
constexpr float kTrunkHeight = 2.4f;
constexpr float kTrunkSink = 0.2f;
constexpr float kBuildingSink = 0.3f;
constexpr float kDegrees = 57.2957795f;

class Boxes {
 public:
  Boxes(GameObject& holder, const Country& country) : holder_(holder), country_(country) {}

  void Tree(const SceneryPlan::Tree& tree) {
    const float s = tree.scale;
    const glm::vec3 base = country_.GroundPoint(tree.position) - glm::vec3(0.0f, kTrunkSink, 0.0f);
    Add(base, {0.0f, 0.0f, 0.0f}, {SceneryColliders::kTrunkWidth * s, kTrunkHeight * s,
                                             SceneryColliders::kTrunkWidth * s},
        {0.0f, kTrunkHeight * s * 0.5f, 0.0f});
  }

  /// A fence line as a few straight boxes, each tall enough to hold its posts on uneven ground.
  void Fence(glm::vec2 from, glm::vec2 to) {
    const float length = glm::distance(from, to);
    const int spans = std::max(1, static_cast<int>(std::round(length / kPostSpacing)));
    std::vector<glm::vec3> posts;
    for (int i = 0; i <= spans; ++i) {
      posts.push_back(country_.GroundPoint(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(spans))));
    }
    for (int first = 0; first < spans; first += SceneryColliders::kSpansPerBox) {
      const int last = std::min(spans, first + SceneryColliders::kSpansPerBox);
      const glm::vec3 a = posts[static_cast<std::size_t>(first)];
      const glm::vec3 b = posts[static_cast<std::size_t>(last)];
      // How far each post's foot lies above or below the straight line between the ends.
      float low = 0.0f;
      float high = 0.0f;
      for (int i = first; i <= last; ++i) {
        const float t = static_cast<float>(i - first) / static_cast<float>(last - first);
        const float off = posts[static_cast<std::size_t>(i)].y - glm::mix(a.y, b.y, t);
        low = std::min(low, off);
        high = std::max(high, off);
      }
      const glm::vec3 span = b - a;
      const float run = std::sqrt(span.x * span.x + span.z * span.z);
      const float yaw = DirectionHeading({span.x, span.z});
      const float pitch = -std::atan2(span.y, run) * kDegrees;
      const float bottom = low - 0.2f;
      const float top = high + kPostHeight;
      Add((a + b) * 0.5f, {pitch, yaw, 0.0f},
          {SceneryColliders::kFenceThickness, top - bottom, glm::length(span) + 0.2f},
          {0.0f, (top + bottom) * 0.5f, 0.0f});
    }
  }

  void Hedge(const SceneryPlan::Hedge& hedge) {
    const glm::vec3 a = country_.GroundPoint(hedge.from);
    const glm::vec3 b = country_.GroundPoint(hedge.to);
    const glm::vec3 span = b - a;
    const float run = std::sqrt(span.x * span.x + span.z * span.z);
    const glm::vec3 size = SceneryColliders::kHedgeSize;
    Add((a + b) * 0.5f, {-std::atan2(span.y, run) * kDegrees, DirectionHeading({span.x, span.z}), 0.0f},
        {size.x, size.y, glm::length(span) + size.z}, {0.0f, size.y * 0.5f - SceneryColliders::kHedgeSink, 0.0f});
  }

  void Building(const SceneryPlan::Building& building) {
    const glm::vec2 p = building.position;
    float ground = country_.HeightAt(p.x, p.y);
    for (float dx : {-7.0f, 7.0f}) {
      for (float dz : {-7.0f, 7.0f}) ground = std::min(ground, country_.HeightAt(p.x + dx, p.y + dz));
    }
    const glm::vec3 base{p.x, ground - kBuildingSink, p.y};
    const glm::vec3 turn{0.0f, building.heading, 0.0f};
    switch (building.kind) {
      case SceneryPlan::BuildingKind::Barn:
        Add(base, turn, {10.0f, 7.0f, 14.0f}, {0.0f, 3.5f, 0.0f});
        break;
      case SceneryPlan::BuildingKind::House:
        Add(base, turn, {8.0f, 5.0f, 9.0f}, {0.0f, 2.5f, 0.0f});
        break;
      case SceneryPlan::BuildingKind::Silo:
        // Round towers as boxes a little inside their walls: a glancing knock on a corner that
        // is not there would look wrong, a slight dent would not.
        Add(base, turn, {5.4f, 13.0f, 5.4f}, {0.0f, 6.5f, 0.0f});
        Add(base, turn, {4.0f, 9.0f, 4.0f}, {5.5f, 4.5f, 0.0f});
        break;
    }
  }

  /// One collider for the lot, when there is anything solid.
  void Emit() {
    if (boxes_.empty()) return;
    GameObject& group = holder_.CreateChild("Colliders");
    group.SetLayer(Layers::kDefault);
    group.AddComponent<BoxSetCollider>().boxes = std::move(boxes_);
  }

 private:
  /// A box of `size` whose centre sits at `centre` in the frame placed at `at`, turned by `euler`.
  void Add(const glm::vec3& at, const glm::vec3& euler, const glm::vec3& size, const glm::vec3& centre) {
    const glm::vec3 r = glm::radians(euler);
    const glm::quat turn = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    boxes_.push_back({at + turn * centre, turn, size});
  }

  GameObject& holder_;
  const Country& country_;
  std::vector<BoxSetCollider::Box> boxes_;
};

}  // namespace

void SceneryColliders::Fill(GameObject& holder, const Country& country, const std::string& zone) {
  Boxes boxes(holder, country);
  VisitZoneScenery(country, zone, boxes);
  boxes.Emit();
}

}  // namespace fm
