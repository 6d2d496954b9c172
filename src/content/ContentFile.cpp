/*
 * Parses a JSON file once, on construction, and then answers typed lookups from root_. A missing
 * key silently gives the fallback, while a value of the wrong type is logged first. root_ stays an
 * object even when loading fails, so lookups work without checking loaded_. Callers fetch a
 * section and pass it back to the typed getters, where section_name serves only the log line.
 * Returned references point into root_ or to a static empty value, so the ContentFile must outlive
 * their use.
 */
#include "content/ContentFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

#include "platform/core/Log.h"

namespace fm {

namespace {
const nlohmann::json& EmptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

/// Compared as their own type: the JSON library compares an unsigned value with a signed one
/// after a cast, which wraps the top of the unsigned range round to negative numbers.
bool FitsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  }
  // Only signed values get here, and they fit 64 bits, so both comparisons with the int limits are
  // exact.
  const auto whole = value.get<std::int64_t>();
  return whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
}
}  // namespace

ContentFile::ContentFile(std::filesystem::path path) : path_(std::move(path)) {
  std::ifstream in(path_);
  if (!in) {
    Log::Error("content file ", path_.string(), " cannot be read; using defaults");
    return;
  }
  // The false turns exceptions off: bad syntax comes back as a discarded value, which the next
  // check catches.
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("content file ", path_.string(), " is not a JSON object; using defaults");
    return;
  }
  root_ = std::move(parsed);
  loaded_ = true;
}

const nlohmann::json& ContentFile::Section(const std::string& key) const {
  auto it = root_.find(key);
  if (it == root_.end()) return EmptyObject();
  if (!it->is_object()) {
    Log::Error("content file ", path_.string(), ": \"", key, "\" is not an object; using defaults");
    return EmptyObject();
  }
  return *it;
}

int ContentFile::Int(const nlohmann::json& section, const std::string& section_name, const std::string& key,
                     int fallback) const {
  auto it = section.find(key);
  if (it == section.end()) return fallback;
  // The type check must come first, since FitsInt would throw on a string. 3.0 is refused because
  // it is stored as a float, and 3000000000 because it is above 2147483647.
  if (!it->is_number_integer() || !FitsInt(*it)) {
    Log::Error("content file ", path_.string(), ": ", section_name, ".", key, " must be a whole number; using ",
               fallback);
    return fallback;
  }
  return it->get<int>();
}

float ContentFile::Float(const nlohmann::json& section, const std::string& section_name, const std::string& key,
                         float fallback) const {
  auto it = section.find(key);
  if (it == section.end()) return fallback;
  if (!IsFloat(*it)) {
    Log::Error("content file ", path_.string(), ": ", section_name, ".", key, " must be a number; using ", fallback);
    return fallback;
  }
  return it->get<float>();
}

std::string ContentFile::String(const nlohmann::json& section, const std::string& section_name,
                                const std::string& key, const std::string& fallback) const {
  auto it = section.find(key);
  if (it == section.end()) return fallback;
  if (!it->is_string()) {
    Log::Error("content file ", path_.string(), ": ", section_name, ".", key, " must be a string; using \"",
               fallback, "\"");
    return fallback;
  }
  return it->get<std::string>();
}

bool ContentFile::IsFloat(const nlohmann::json& value) {
  // Whole numbers pass too. 1e39 is a valid double but lies above the float maximum of about
  // 3.4e38, so it is refused.
  return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

const nlohmann::json& ContentFile::Array(const std::string& key) const {
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = root_.find(key);
  if (it == root_.end()) return empty;
  if (!it->is_array()) {
    Log::Error("content file ", path_.string(), ": \"", key, "\" is not an array; using none");
    return empty;
  }
  return *it;
}

}  // namespace fm
