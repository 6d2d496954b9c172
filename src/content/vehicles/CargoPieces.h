#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

class GameObject;
class Mesh;
class MeshBuilder;

/// Builds one cargo load out of loose pieces: each piece a rigid body tagged "Cargo" with one box
/// collider and a few coloured meshes. The load's origin is on the middle of the trailer's bed.
class CargoPieces {
 public:
  explicit CargoPieces(GameObject& load) : load_(load) {}

  /// A piece whose collider is `size`, standing with its bottom `at.y` above the bed at (at.x,
  /// at.z), turned `yaw` degrees. Meshes go in the piece's space, centred on the collider.
  GameObject& Piece(const std::string& name, const glm::vec3& size, const glm::vec3& at, float mass, float yaw = 0.0f);
  /// One coloured model on `piece`. Pieces of one load painted with the same model share it:
  /// a load of six like crates keeps one crate's triangles, not six.
  void Paint(GameObject& piece, const std::string& name, const MeshBuilder& mesh, const glm::vec3& colour);

  /// Shapes in a piece's space.
  static void Box(MeshBuilder& mesh, const glm::vec3& size, const glm::vec3& at, const glm::vec3& euler = glm::vec3(0.0f));
  /// A cylinder standing up (axis y), or lying along x or z.
  static void Upright(MeshBuilder& mesh, float radius, float height, const glm::vec3& at);
  static void LyingX(MeshBuilder& mesh, float radius, float length, const glm::vec3& at);
  static void LyingZ(MeshBuilder& mesh, float radius, float length, const glm::vec3& at);
  static void Ball(MeshBuilder& mesh, float radius, const glm::vec3& at, const glm::vec3& scale = glm::vec3(1.0f));

  /// An open slatted crate of `size` filled to the brim with balls of `fruit` colour.
  GameObject& FruitCrate(const std::string& name, const glm::vec3& size, const glm::vec3& at, float fruit_radius,
                         const glm::vec3& fruit);
  /// A drum standing up, banded with a second colour.
  GameObject& Drum(const std::string& name, float radius, float height, const glm::vec3& at, const glm::vec3& colour,
                   const glm::vec3& band);
  /// A filled sack lying flat.
  GameObject& Sack(const std::string& name, const glm::vec3& size, const glm::vec3& at, const glm::vec3& colour,
                   const glm::vec3& band);
  /// A log or round bale lying along z (a box collider keeps it from rolling on the bed).
  GameObject& Log(const std::string& name, float radius, float length, const glm::vec3& at, const glm::vec3& bark,
                  const glm::vec3& cut);

  GameObject& Load() const { return load_; }

 private:
  GameObject& load_;
  std::vector<std::shared_ptr<Mesh>> meshes_;
};

}  // namespace fm
