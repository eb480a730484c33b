// Tags: the names objects are found and told apart by. The list of tags is content
// (settings/tags.json, like the layers); scene data may name only those, and code names a tag only
// through a constant declared once with Tag::declare, so a misspelt tag fails where it is written
// instead of silently finding nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/names.hpp"

namespace sb {

class Resources;

class Tag {
  public:
    // The tag of an object that was given none.
    static Tag untagged();
    // A tag named by code, for a namespace-scope constant: `inline const Tag kPlayer =
    // Tag::declare("Player");`. Every declaration is remembered, so a test can hold them against the
    // content's list.
    static Tag declare(std::string_view name);

    const std::string& text() const { return Names::text(id_); }
    NameId id() const { return id_; }
    bool operator==(const Tag&) const = default;

  private:
    friend class Tags;
    explicit Tag(NameId id) : id_(id) {}

    NameId id_;
};

// The content's list of tags, read from settings/tags.json when a World starts ("Untagged" only
// when the content has no list).
class Tags {
  public:
    // The listed tag of that name, or nothing for a name the list does not hold.
    static std::optional<Tag> find(std::string_view name);
    // The listed names, in the list's order.
    static const std::vector<std::string>& listed();
    // Replaces the list with the content's settings/tags.json, when there is one; a bad entry is
    // logged with the file and its JSON path and left out, the others still count. A World does it
    // when it starts.
    static void load(const Resources& resources);
    // Replaces the list; "Untagged" is always listed.
    static void define(const std::vector<std::string>& names);
    // Every tag code declared with Tag::declare, in declaration order.
    static const std::vector<Tag>& declaredByCode();
    // "\"Player\", \"Enemy\", ..." for error messages.
    static std::string describeListed();
};

}  // namespace sb
