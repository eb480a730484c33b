/*
 * Converts the text of one --pref option into a typed key and value, and writes a list of them to
 * the store. Parsing touches no store, so bad text is reported before anything is written.
 */
#include "engine/prefs/pref_arguments.hpp"

#include <charconv>
#include <cmath>

#include "engine/prefs/pref_store.hpp"

namespace sb {

std::optional<PrefAssignment> parsePrefAssignment(std::string_view text, std::string& error) {
    const std::string quoted = "--pref \"" + std::string(text) + "\": ";
    const auto eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        error = quoted + "expected KEY=int:N, KEY=float:X or KEY=string:S";
        return std::nullopt;
    }
    // Both splits use the first separator: "name=string:a=b:c" gives key "name", type "string" and
    // value "a=b:c".
    const std::string key(text.substr(0, eq));
    const std::string_view rest = text.substr(eq + 1);
    const auto colon = rest.find(':');
    if (colon == std::string_view::npos) {
        error = quoted + "the value needs a type: int:N, float:X or string:S";
        return std::nullopt;
    }
    const std::string_view type = rest.substr(0, colon);
    const std::string_view value = rest.substr(colon + 1);
    if (type == "string") return PrefAssignment{key, std::string(value)};
    if (type == "int") {
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // Leftover characters are refused, so "12x" fails, and so does 2147483648, one above the
        // int range.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
            error = quoted + "\"" + std::string(value) + "\" is not a whole number in the 32-bit range";
            return std::nullopt;
        }
        return PrefAssignment{key, n};
    }
    if (type == "float") {
        float f = 0.0f;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
        // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !std::isfinite(f)) {
            error = quoted + "\"" + std::string(value) + "\" is not a finite decimal number";
            return std::nullopt;
        }
        return PrefAssignment{key, f};
    }
    error = quoted + "unknown type \"" + std::string(type) + "\" (expected int, float or string)";
    return std::nullopt;
}

void applyPrefAssignments(PrefStore& store, const std::vector<PrefAssignment>& assignments) {
    for (const PrefAssignment& a : assignments) store.set(a.key, a.value);
    // One flush after the loop saves all the assignments together.
    store.flush();
}

}  // namespace sb
