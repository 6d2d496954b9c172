#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace fm {

/// A JSON content file read with defaults: every problem is one log line naming the file and the
/// key, and the caller's default stands.
class ContentFile {
 public:
  /// Reads and parses `path`; an unreadable or malformed file reads as empty.
  explicit ContentFile(std::filesystem::path path);

  bool Loaded() const { return loaded_; }
  const nlohmann::json& Root() const { return root_; }
  /// The object at `key` of the top level ("gameController"), or an empty object.
  const nlohmann::json& Section(const std::string& key) const;
  /// Integer `key` of `section`; `fallback` when missing or not an integer.
  int Int(const nlohmann::json& section, const std::string& section_name, const std::string& key, int fallback) const;
  float Float(const nlohmann::json& section, const std::string& section_name, const std::string& key,
              float fallback) const;
  std::string String(const nlohmann::json& section, const std::string& section_name, const std::string& key,
                     const std::string& fallback) const;
  /// The array at `key` of the top level, or an empty one.
  const nlohmann::json& Array(const std::string& key) const;

  /// A number a float holds: not one that would turn infinite.
  static bool IsFloat(const nlohmann::json& value);

 private:
  std::filesystem::path path_;
  nlohmann::json root_ = nlohmann::json::object();
  bool loaded_ = false;
};

}  // namespace fm
