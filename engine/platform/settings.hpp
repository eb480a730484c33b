// Settings records: the service addresses, the package identifier and other values of
// content/settings/services.json, each overridable by `--set key=value` (strongest) and by the
// environment variable STREETBRAWL_<KEY>. An override must name a known key and fit its type
// (text, number or true/false); anything else is reported and the file's value kept.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"

namespace sb {

class Settings : public WorldSystem {
  public:
    static constexpr const char* kFile = "settings/services.json";

    explicit Settings(World& world);

    // Command-line overrides for every World created from now on; clearOverrides() forgets them.
    static void setOverride(std::string key, std::string value);
    static void clearOverrides();
    // Parses "key=value"; false with a message for text without '=' or an empty key.
    static bool parseOverride(std::string_view text, std::string& key, std::string& value,
                              std::string& error);

    bool has(std::string_view key) const { return values_.contains(std::string(key)); }
    // The value as text (numbers and flags written as JSON); "" for an unknown key (logged).
    std::string text(std::string_view key) const;
    double number(std::string_view key, double fallback = 0.0) const;
    bool flag(std::string_view key) const;
    // Where the value came from: "file", "environment" or "command line".
    std::string sourceOf(std::string_view key) const;

  private:
    const nlohmann::json* find(std::string_view key, const char* wanted) const;
    void applyOverride(const std::string& key, const std::string& value, const std::string& source);

    std::map<std::string, nlohmann::json> values_;
    std::map<std::string, std::string> sources_;
};

}  // namespace sb
