/*
 * Keeps one process-wide list of type descriptions with an index by name, and answers lookups on
 * them. A new type starts with a copy of its base's fields, operations and interfaces, so those
 * lookups scan one flat list, while isA follows the base pointers. Because it is a copy, a base
 * must be fully described before a type derived from it is added.
 */
#include "engine/core/reflection.hpp"

#include <cassert>
#include <deque>
#include <map>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace sb {
namespace {

struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    std::map<std::string, TypeInfo*, std::less<>> byName;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

const FieldInfo* TypeInfo::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(NameId id) const {
    // An operation left with the default id 0 is therefore not found.
    if (id == 0) return nullptr;
    for (const auto& o : ops_)
        if (o.id == id) return &o;
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

std::unique_ptr<Component> TypeInfo::create() const {
    return create_ ? create_() : nullptr;
}

void* TypeInfo::castTo(Component* component, std::type_index interfaceType) const {
    // The stored cast may shift the address, so the result must be read back as exactly the
    // interface asked for.
    for (const auto& i : interfaces_)
        if (i.type == interfaceType) return i.cast(component);
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& t : registry().types) out.push_back(&t);
    return out;
}

TypeInfo& TypeRegistry::add(std::string_view name, const TypeInfo* base) {
    auto& r = registry();
    if (r.byName.count(name)) {
        // Two classes with one name would make scene data ambiguous.
        Log::error("CORE", "two types are registered as \"" + std::string(name) + "\"");
        assert(false && "duplicate type name");
    }
    TypeInfo& t = r.types.emplace_back();
    t.name_ = std::string(name);
    t.base_ = base;
    // The factory and the phase mask are not inherited: until makeComponent runs for the derived
    // type, create() returns null.
    if (base) {
        t.fields_ = base->fields_;
        t.ops_ = base->ops_;
        t.interfaces_ = base->interfaces_;
        t.isComponent_ = base->isComponent_;
        t.objectCheck_ = base->objectCheck_;
    }
    // emplace does not overwrite, so the name keeps pointing at the type registered first.
    r.byName.emplace(t.name_, &t);
    return t;
}

void TypeRegistry::makeComponent(TypeInfo& type, PhaseMask phases,
                                 std::function<std::unique_ptr<Component>()> factory) {
    type.isComponent_ = true;
    type.phases_ = phases;
    type.create_ = std::move(factory);
}

}  // namespace sb
