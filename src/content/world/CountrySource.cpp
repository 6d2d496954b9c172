/*
 * Get's reference points into the Country that Shared builds once and keeps, so it stays valid
 * while this source still holds it.
 */
#include "content/world/CountrySource.h"

#include "content/world/Country.h"

namespace fm {

std::shared_ptr<const CountrySource> CountrySource::Load(const std::filesystem::path& path) {
  return std::make_shared<const CountrySource>(CountryLayout::Load(path));
}

const Country& CountrySource::Get() const { return *Shared(); }

std::shared_ptr<const Country> CountrySource::Shared() const {
  if (!country_) country_ = Country::Build(layout_);
  return country_;
}

}  // namespace fm
