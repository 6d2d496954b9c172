#pragma once

#include <string>
#include <string_view>

namespace fm {

/// Who writes a key's default when it is missing.
enum class KeyOwner {
  None,  // no default: reads as "" or 0 until written
  GameController,
  DriveController,
  CargoSelection,
  Menu,
  LocationSelection,
  ConsentScreen,
  WelcomeScreen,
  DayAndWeather,
  Eagle,
  AdsManager,
  AdUnlocks,
};

/// One preference key with its type and default, declared once and used through the declaration.
class PreferenceKey {
 public:
  PreferenceKey(std::string key, KeyOwner owner) : key_(std::move(key)), owner_(owner) {}
  virtual ~PreferenceKey() = default;

  const std::string& Key() const { return key_; }
  KeyOwner Owner() const { return owner_; }
  bool Exists() const;
  /// Writes the default unless the store already holds the key.
  void WriteDefaultIfMissing() const;
  virtual void WriteDefault() const = 0;

 private:
  std::string key_;
  KeyOwner owner_;
};

/// A string key; yes/no flags are strings compared exactly ("yes" is not "Yes").
class StringKey final : public PreferenceKey {
 public:
  StringKey(std::string key, std::string fallback, KeyOwner owner)
      : PreferenceKey(std::move(key), owner), fallback_(std::move(fallback)) {}

  const std::string& Default() const { return fallback_; }
  /// The stored value, or the default while the key is missing.
  std::string Get() const;
  /// True when the stored value (or the default) is exactly `word`.
  bool Is(std::string_view word) const { return Get() == word; }
  void Set(std::string_view value) const;
  void WriteDefault() const override { Set(fallback_); }

 private:
  std::string fallback_;
};

class IntKey final : public PreferenceKey {
 public:
  IntKey(std::string key, int fallback, KeyOwner owner) : PreferenceKey(std::move(key), owner), fallback_(fallback) {}

  int Default() const { return fallback_; }
  int Get() const;
  void Set(int value) const;
  void WriteDefault() const override { Set(fallback_); }

 private:
  int fallback_;
};

class FloatKey final : public PreferenceKey {
 public:
  FloatKey(std::string key, float fallback, KeyOwner owner)
      : PreferenceKey(std::move(key), owner), fallback_(fallback) {}

  float Default() const { return fallback_; }
  float Get() const;
  void Set(float value) const;
  void WriteDefault() const override { Set(fallback_); }

 private:
  float fallback_;
};

}  // namespace fm
