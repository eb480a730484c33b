// One stored preference: an int, a float or a string.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace sb {

enum class PrefType { Int, Float, String };

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

inline PrefType prefTypeOf(const PrefValue& v) {
    return static_cast<PrefType>(v.index());
}
const char* prefTypeName(PrefType type);

}  // namespace sb
