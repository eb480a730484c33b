// Interned names: every operation and message name maps to a small integer once, so dispatch by
// name compares integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sb {

using NameId = uint32_t;

class Names {
  public:
    // The id of a name, interning it on first use. Ids are stable for the life of the process.
    static NameId intern(std::string_view name);
    // The id of a name, or 0 when it was never interned (0 is never a valid id).
    static NameId find(std::string_view name);
    static const std::string& text(NameId id);
};

// A name interned once, for hot paths: `static const Name kReady("Ready"); send(obj, kReady);`
class Name {
  public:
    Name(const char* text) : id_(Names::intern(text)) {}  // NOLINT(google-explicit-constructor)
    Name(std::string_view text) : id_(Names::intern(text)) {}
    Name(const std::string& text) : id_(Names::intern(text)) {}
    NameId id() const { return id_; }
    const std::string& text() const { return Names::text(id_); }

  private:
    NameId id_;
};

}  // namespace sb
