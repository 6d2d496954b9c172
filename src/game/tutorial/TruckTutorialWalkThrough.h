#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// The tutorial's instruction cards, one shown at a time, on the same object as `TruckTutorial`.
/// A card goes only by its own next-card control; no driving is asked for. After the last card
/// the tutorial offers its closing button.
class TruckTutorialWalkThrough final : public Component {
 public:
  /// The cards in order.
  std::vector<Ref<GameObject>> Instructions;
  /// The card shown now; the number of cards once the walkthrough is over.
  int CurrentInstruction = 0;

  /// Shows the first card; with no cards the walkthrough is over at once.
  void ShowFirstInstruction();
  /// The next-card control of every card.
  void SetInstruction();
  bool Finished() const { return CurrentInstruction >= static_cast<int>(Instructions.size()); }

 private:
  void Finish();
};

}  // namespace fm
