/*
 * Passes typed reads and writes to the preference store under each key's own name. A read only
 * supplies the default as a fallback; it is WriteDefaultIfMissing that puts the default into the
 * store, leaving a stored value alone.
 */
#include "game/data/PreferenceKey.h"

#include "platform/prefs/PreferenceStore.h"

namespace fm {

bool PreferenceKey::Exists() const { return Prefs::HasKey(key_); }

void PreferenceKey::WriteDefaultIfMissing() const {
  if (!Exists()) WriteDefault();
}

std::string StringKey::Get() const { return Prefs::GetString(Key(), fallback_); }
void StringKey::Set(std::string_view value) const { Prefs::SetString(Key(), value); }

int IntKey::Get() const { return Prefs::GetInt(Key(), fallback_); }
void IntKey::Set(int value) const { Prefs::SetInt(Key(), value); }

float FloatKey::Get() const { return Prefs::GetFloat(Key(), fallback_); }
void FloatKey::Set(float value) const { Prefs::SetFloat(Key(), value); }

}  // namespace fm
