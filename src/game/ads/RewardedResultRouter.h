#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/TypeName.h"

namespace fm {

/// Hands a rewarded advert's outcome to the screen that asked for it. The reward type selects a
/// row of a fixed table (reward type, target class, operation); the first active component of
/// that class in the loaded scenes receives the result. Target classes register how their
/// operation is started; an absent or unregistered target means no effect.
class RewardedResultRouter {
 public:
  /// Starts `operation` of the found component with the result.
  template <class T>
  static void RegisterTarget(std::string_view operation, std::function<void(T&, bool)> start) {
    Register(ShortTypeName(typeid(T)), operation, [start = std::move(start)](Engine& engine, bool result) {
      T* target = engine.FindFirstOfType<T>();
      if (target == nullptr) return false;
      start(*target, result);
      return true;
    });
  }

  /// The table row of `reward_type` (exact, case-sensitive), as "TargetClass.Operation"; "" when
  /// the type selects nothing.
  static std::string RouteOf(std::string_view reward_type);

  /// Routes `result` for `reward_type`; true when a target received it.
  static bool Route(std::string_view reward_type, bool result);

 private:
  using Deliver = std::function<bool(Engine&, bool)>;
  static void Register(const std::string& target_class, std::string_view operation, Deliver deliver);
};

}  // namespace fm
