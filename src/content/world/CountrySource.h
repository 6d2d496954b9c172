#pragma once

#include <filesystem>
#include <memory>

#include "content/world/CountryLayout.h"

namespace fm {

class Country;

/// The country of the content: the layout read at load, the worked-out Country made the first
/// time something needs it (only the scenes that show the world pay for it).
class CountrySource {
 public:
  explicit CountrySource(CountryLayout layout) : layout_(std::move(layout)) {}
  static std::shared_ptr<const CountrySource> Load(const std::filesystem::path& path);

  const CountryLayout& Layout() const { return layout_; }
  const Country& Get() const;
  std::shared_ptr<const Country> Shared() const;

 private:
  CountryLayout layout_;
  mutable std::shared_ptr<const Country> country_;
};

}  // namespace fm
