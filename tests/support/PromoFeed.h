#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fm {

/// A cross-promotion feed in the maker's format, with made-up games and pictures painted in
/// code: what the tests and the feed server for a person to look at serve.
struct PromoFeed {
  struct Ad {
    std::string identifier;
    std::string imagelink;
    std::string storelink;
  };
  /// A missing section is left out of the document; an empty one is there without ads.
  std::optional<std::vector<Ad>> icons;
  std::optional<std::vector<Ad>> rects;
  std::optional<std::vector<Ad>> interstitials;

  std::string Xml() const;

  /// The made-up games: identifier and title.
  struct Game {
    std::string identifier;
    std::string title;
  };
  static const std::vector<Game>& Games();
  /// The store page of a made-up game.
  static std::string StoreLink(const std::string& identifier);
};

/// A PNG of a farm scene (sky, sun, furrowed field, a barn) in colours that `variant` picks.
std::string PromoPicture(int width, int height, int variant);
/// PNG bytes of `width` x `height` RGBA pixels.
std::string PngOf(int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace fm
