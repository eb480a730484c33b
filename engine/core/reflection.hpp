// The type registry: every component type (and every plain record used in scene data) describes
// itself once: its exact name, its base type, its fields for scene data and its operations by name.
// Named messages, scheduled calls, animation events and interface bindings all go through it.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/names.hpp"
#include "engine/core/value.hpp"

namespace sb {

using json = nlohmann::json;

class Component;
class ReadContext;
template <class T>
class TypeBuilder;

// Which per-frame hooks a component type overrides; types that override none cost nothing per frame.
enum PhaseBits : uint32_t {
    kPhaseFrame = 1u << 0,
    kPhasePhysicsStep = 1u << 1,
    kPhaseAfterFrame = 1u << 2,
    kPhaseFirstFrame = 1u << 3,
};
using PhaseMask = uint32_t;

struct FieldInfo {
    std::string name;
    // Decodes a scene-data value into the field of `self`; errors go to the context.
    std::function<void(void* self, const json& value, ReadContext& ctx)> read;
    // Encodes the field for state dumps and reports.
    std::function<json(const void* self)> write;
};

struct OpInfo {
    NameId id = 0;
    std::string name;
    ValueKind parameter = ValueKind::None;  // None: the operation takes no argument
    std::function<void(Component& self, const Value& arg)> invoke;
};

class TypeInfo;

// Checks a component's decoded fields against the other components of its object while content loads
// (an animator's event names against the operations its object answers, say); errors go to ctx.
using ObjectCheck = std::function<void(const Component& probe,
                                       const std::vector<const TypeInfo*>& objectTypes, ReadContext& ctx)>;

struct InterfaceInfo {
    std::type_index type;
    void* (*cast)(Component*);
};

class TypeInfo {
  public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    // Fields and operations include those of the base types.
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OpInfo>& ops() const { return ops_; }
    const FieldInfo* field(std::string_view name) const;
    const OpInfo* op(NameId id) const;
    const OpInfo* op(std::string_view name) const { return op(Names::find(name)); }
    bool isA(const TypeInfo& other) const;
    bool isComponent() const { return isComponent_; }
    bool canCreate() const { return static_cast<bool>(create_); }
    std::unique_ptr<Component> create() const;
    PhaseMask phases() const { return phases_; }
    const ObjectCheck& objectCheck() const { return objectCheck_; }
    // The interface of type I this component implements, or null.
    void* castTo(Component* component, std::type_index interfaceType) const;

  private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string name_;
    const TypeInfo* base_ = nullptr;
    bool isComponent_ = false;
    std::vector<FieldInfo> fields_;
    std::vector<OpInfo> ops_;
    std::vector<InterfaceInfo> interfaces_;
    std::function<std::unique_ptr<Component>()> create_;
    PhaseMask phases_ = 0;
    ObjectCheck objectCheck_;
};

class TypeRegistry {
  public:
    // The type registered under this exact name, or null.
    static const TypeInfo* find(std::string_view name);
    static std::vector<const TypeInfo*> all();

    // Creates and registers a TypeInfo that starts with its base's fields and operations.
    static TypeInfo& add(std::string_view name, const TypeInfo* base);
    static void makeComponent(TypeInfo& type, PhaseMask phases,
                              std::function<std::unique_ptr<Component>()> factory);
};

// The TypeInfo of T, described on first use.
template <class T>
const TypeInfo& typeOf();

}  // namespace sb

// Declares a reflected type inside its class: its exact name and its base type (void for none).
// It also lets the registry see which lifecycle hooks the class overrides, whatever their access.
#define REFLECT_TYPE(Name, Base)                                                                  \
  public:                                                                                         \
    using Super = Base;                                                                           \
    static constexpr std::string_view kTypeName = #Name;                                          \
    const ::sb::TypeInfo& type() const override {                                                 \
        return ::sb::typeOf<Name>();                                                              \
    }                                                                                             \
    static ::sb::PhaseMask phaseMaskOfType() {                                                    \
        return ::sb::phaseMaskOf<decltype(&Name::onFrame), decltype(&Name::onPhysicsStep),        \
                                 decltype(&Name::onAfterFrame), decltype(&Name::onFirstFrame)>(); \
    }                                                                                             \
                                                                                                  \
  private:

// The same for plain records (no component, no hooks), such as an attack record.
#define REFLECT_RECORD(Name)                             \
  public:                                                \
    using Super = void;                                  \
    static constexpr std::string_view kTypeName = #Name; \
                                                         \
  private:
