#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace fm {

/// An object's animation controller as the game sees it: named boolean parameters that the
/// model's own animation reads to pick what it plays. Unknown names read false.
class Animator final : public Component {
 public:
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// Counts every SetBool call, so a model can tell that a parameter changed since it last looked.
  unsigned Changes() const { return changes_; }

 private:
  struct Parameter {
    std::string name;
    bool value = false;
  };
  std::vector<Parameter> parameters_;
  unsigned changes_ = 0;
};

}  // namespace fm
