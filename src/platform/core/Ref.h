#pragma once

#include <cstdint>

#include "platform/core/Engine.h"

namespace fm {

/// A reference that goes null when its target is destroyed, for holding objects or components
/// across frames (and scenes) without following a dangling pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target), id_(target ? target->Id() : 0) {}  // NOLINT: implicit by design
  Ref(T& target) : Ref(&target) {}                                    // NOLINT

  T* Get() const {
    Engine* engine = Engine::CurrentOrNull();
    if (target_ == nullptr || engine == nullptr || !engine->IsAlive(id_)) return nullptr;
    return target_;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }

 private:
  T* target_ = nullptr;
  std::uint64_t id_ = 0;
};

}  // namespace fm
