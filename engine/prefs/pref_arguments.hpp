// Preference values given on the command line (--pref KEY=int:N|float:X|string:S), written into the
// store before the game starts so a run can begin from any saved progress.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/pref_value.hpp"

namespace sb {

class PrefStore;

struct PrefAssignment {
    std::string key;
    PrefValue value;
};

// Parses "KEY=int:N", "KEY=float:X" or "KEY=string:S" (S may be empty and may hold '=' and ':').
// On bad text returns nothing and sets `error` to a message naming the argument and the fault.
std::optional<PrefAssignment> parsePrefAssignment(std::string_view text, std::string& error);
// Writes them in order and saves the store at once.
void applyPrefAssignments(PrefStore& store, const std::vector<PrefAssignment>& assignments);

}  // namespace sb
