/*
 * Demangles a type's name and cuts off its scopes, falling back to the raw name when demangling
 * fails.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace fm {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  const std::size_t template_start = name.find('<');
  // Searching back from the '<' skips scopes inside template arguments: "a::B<c::D>" gives
  // "B<c::D>".
  const std::size_t last_scope = name.rfind("::", template_start);
  return last_scope == std::string::npos ? name : name.substr(last_scope + 2);
}

}  // namespace fm
