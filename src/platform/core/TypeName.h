#pragma once

#include <string>
#include <typeinfo>

namespace fm {

/// The class name without namespaces ("fm::GameController" -> "GameController").
std::string ShortTypeName(const std::type_info& type);

}  // namespace fm
