/*
 * Builds one table of settings from three layers: the JSON file, then environment variables, then
 * command-line overrides, so a later layer replaces an earlier one. The file alone decides which
 * keys exist and what type each has; an override that doesn't fit is logged and skipped.
 * Command-line overrides wait in a process-wide map that the constructor reads, so they must be
 * set before the World is built. Afterwards the getters only look values up, and bad or missing
 * ones become defaults instead of failures.
 */
#include "engine/platform/settings.hpp"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/scene_data.hpp"

namespace sb {

namespace {

// A function-local static is built on first use, so it is ready whenever an override is set, and
// it outlives any single World.
std::map<std::string, std::string>& commandLineOverrides() {
    static std::map<std::string, std::string> overrides;
    return overrides;
}

std::string environmentName(const std::string& key) {
    std::string name = "STREETBRAWL_";
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void Settings::setOverride(std::string key, std::string value) {
    commandLineOverrides()[std::move(key)] = std::move(value);
}

void Settings::clearOverrides() {
    commandLineOverrides().clear();
}

bool Settings::parseOverride(std::string_view text, std::string& key, std::string& value,
                             std::string& error) {
    // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c", and "a=" gives an empty
    // value. On failure key and value are left untouched.
    const auto eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        error = "--set \"" + std::string(text) + "\": expected key=value";
        return false;
    }
    key = std::string(text.substr(0, eq));
    value = std::string(text.substr(eq + 1));
    return true;
}

Settings::Settings(World& world) {
    auto text = world.resources().readText(kFile);
    // With no file the table stays empty, so each command-line override is then reported as an
    // unknown setting too.
    if (!text) {
        Log::error("SETTINGS", std::string(kFile) + " is missing; every setting reads as empty");
    } else {
        json doc;
        std::vector<LoadError> errors;
        if (!parseJsonText(*text, kFile, doc, errors) || !doc.is_object()) {
            // The error list can be empty here, when the text is valid JSON but not an object,
            // such as a list.
            Log::error("SETTINGS", std::string(kFile) + ": expected one object of settings" +
                                       (errors.empty() ? std::string() : ": " + errors.front().text()));
        } else {
            for (auto& [key, value] : doc.items()) {
                if (value.is_string() || value.is_number() || value.is_boolean()) {
                    values_[key] = value;
                    sources_[key] = "file";
                } else {
                    Log::error("SETTINGS",
                               std::string(kFile) + ": \"" + key + "\" must be text, a number or true/false");
                }
            }
        }
    }
    // Only keys from the file are looked up in the environment, so a variable for an unknown key
    // goes unnoticed. applyOverride changes values but never adds keys to this map, which keeps
    // the loop valid.
    for (const auto& [key, value] : values_) {
        const std::string env = environmentName(key);
        if (const char* v = std::getenv(env.c_str())) applyOverride(key, v, "environment");
    }
    for (const auto& [key, value] : commandLineOverrides()) applyOverride(key, value, "command line");
}

void Settings::applyOverride(const std::string& key, const std::string& value, const std::string& source) {
    const std::string where = source == "environment" ? environmentName(key) : "--set " + key;
    auto it = values_.find(key);
    if (it == values_.end()) {
        std::string known;
        for (const auto& [k, v] : values_) known += (known.empty() ? "" : ", ") + k;
        Log::error("SETTINGS", where + ": no such setting (known: " + known + ")");
        return;
    }
    json& slot = it->second;
    // The type of the present value picks the rule: a flag takes exactly "true" or "false", so "1"
    // is refused and the old value and source stay.
    if (slot.is_boolean()) {
        if (value != "true" && value != "false") {
            Log::error("SETTINGS", where + "=" + value + ": expected true or false");
            return;
        }
        slot = value == "true";
    } else if (slot.is_number()) {
        double d = 0.0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), d);
        // The whole text must be consumed: "2.5" passes, while "10s" stops at the "s" and is
        // refused.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
            Log::error("SETTINGS", where + "=" + value + ": expected a number");
            return;
        }
        slot = d;
    } else {
        slot = value;
    }
    sources_[key] = source;
}

const nlohmann::json* Settings::find(std::string_view key, const char* wanted) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) {
        Log::error("SETTINGS",
                   "no setting \"" + std::string(key) + "\" in " + kFile + " (read as " + wanted + ")");
        return nullptr;
    }
    return &it->second;
}

std::string Settings::text(std::string_view key) const {
    const json* v = find(key, "text");
    if (v == nullptr) return {};
    // A string is returned directly because dump() would put quotes around it.
    return v->is_string() ? v->get<std::string>() : v->dump();
}

double Settings::number(std::string_view key, double fallback) const {
    const json* v = find(key, "a number");
    // A value of another type gives the fallback without a log entry; only an unknown key is
    // logged, by find.
    return v != nullptr && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::flag(std::string_view key) const {
    const json* v = find(key, "true or false");
    return v != nullptr && v->is_boolean() && v->get<bool>();
}

std::string Settings::sourceOf(std::string_view key) const {
    auto it = sources_.find(std::string(key));
    return it == sources_.end() ? std::string() : it->second;
}

}  // namespace sb
