#pragma once

#include <cstdint>

namespace fm {

class Engine;

/// Base of everything the engine owns and hands out (objects, components). Each gets an id that
/// is never reused, so a Ref can tell a live object from a destroyed one.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::uint64_t Id() const { return id_; }

 protected:
  Object();

 private:
  std::uint64_t id_;
};

}  // namespace fm
