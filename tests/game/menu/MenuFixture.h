#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdsFixture.h"
#include "game/menu/GamePlayUIController.h"

namespace fm {

class AudioController;

/// The menu scene without its 3D showroom: the controller with every screen, label, button and
/// model placeholder it switches, three vehicles (0 owned, 1 and 2 for sale), three trailers and
/// three locations. Registered as "GamePlay", beside an empty "PlayMode", so that loads work.
class MenuFixture : public AdsFixture {
 public:
  static constexpr int kPrices[3] = {0, 800, 5000};
  static inline const std::vector<std::string> kLocations = {"GreenMeadow", "RiverBend", "OldMill"};

 protected:
  struct Setup {
    int cash = 1000;
    /// The installation has played its first intro before.
    bool intro_seen = true;
  };
  MenuFixture() : MenuFixture(Setup{}) {}
  explicit MenuFixture(const Setup& setup);
  ~MenuFixture() override;

  /// Loads the menu scene now and runs its creation.
  void LoadMenu();
  GamePlayUIController& Menu();
  /// An object by name at any depth, shown or hidden.
  GameObject* Named(std::string_view name);
  /// The object's own switch is on (its screen may be hidden).
  bool Shown(std::string_view name);
  std::string TextOf(std::string_view name);
  /// The effect sound the audio controller last played: "Error", "Achievement", "other" or "".
  std::string LastEffect() const;
  int StoredCash();
  /// Waits up to 5 s for an advert to come up, closes it and lets the menu go on.
  void CloseAdvertWhenShown();

  AudioController* audio = nullptr;
};

}  // namespace fm
