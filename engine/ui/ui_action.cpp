/*
 * Reads a binding record into a target, an operation and an argument, and later calls the
 * operation on the target. Reading looks up the object, the component type and the operation in
 * that order, stopping with an error at the first that fails; only then is the argument matched to
 * the operation's parameter kind. Calling looks up nothing by name: it needs a live target and
 * picks either the fixed argument or the event's value. Writing turns the same state back into a
 * record.
 */
#include "engine/ui/ui_action.hpp"

#include <set>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"

namespace sb {
namespace {

// Reads a fixed argument for a parameter of the given kind, strictly: data that would only pass by
// a lossy conversion is refused.
bool readArgument(const json& j, ValueKind parameter, Value& out, ReadContext& ctx) {
    // A mismatch breaks out to the shared error below, while a match returns from its case. Int
    // refuses 3.0, but Float takes 3 as 3.0.
    switch (parameter) {
        case ValueKind::None: {
            Codec<Value>::read(j, out, ctx);
            return true;
        }
        case ValueKind::Bool:
            if (!j.is_boolean()) break;
            out = Value(j.get<bool>());
            return true;
        case ValueKind::Int:
            if (!j.is_number_integer()) break;
            out = Value(j.get<int>());
            return true;
        case ValueKind::Float:
            if (!j.is_number()) break;
            out = Value(j.get<float>());
            return true;
        case ValueKind::String:
            if (!j.is_string()) break;
            out = Value(j.get<std::string>());
            return true;
        case ValueKind::Object: {
            if (!j.is_null() && !j.is_string()) break;
            const size_t before = ctx.errors().size();
            SceneObject* o = readObjectRef(j, ctx);
            out = Value(Ref<SceneObject>(o));
            // A null object alone does not mean failure, since JSON null is accepted above, so a
            // grown error count decides.
            return ctx.errors().size() == before;
        }
    }
    const std::string kind(valueKindName(parameter));
    const std::string expected = parameter == ValueKind::Object ? "the id of an object in this file"
                                 : parameter == ValueKind::Int  ? "an int"
                                                                : "a " + kind;
    ctx.error("expected " + expected + ", got " + describeJson(j));
    return false;
}

}  // namespace

Binding Binding::to(Component& target, std::string_view op, Value arg) {
    Binding b;
    b.target_ = &target;
    b.type_ = &target.type();
    // An unknown name leaves op_ null, which makes invoke do nothing and write return null. Unlike
    // read, this does not check the argument against the parameter kind.
    b.op_ = target.type().op(op);
    b.arg_ = std::move(arg);
    return b;
}

void Binding::read(const json& j, Binding& out, ReadContext& ctx, ValueKind eventValue) {
    // Reset first, so a failed read keeps nothing of an earlier binding.
    out = Binding();
    if (!j.is_object()) {
        ctx.error("expected a binding {\"object\", \"component\", \"op\", \"arg\"}, got " + describeJson(j));
        return;
    }
    static const std::set<std::string> kKeys = {"object", "component", "op", "arg"};
    for (const auto& [key, value] : j.items()) {
        // Unknown keys are reported without stopping, so one load lists them all; a missing
        // required key ends the read, as the lookups need all three.
        if (kKeys.count(key)) continue;
        auto s = ctx.enter(key);
        ctx.error("unknown key \"" + key + "\"; a binding has object, component, op and arg");
    }
    for (const char* key : {"object", "component", "op"}) {
        if (!j.contains(key)) {
            ctx.error(std::string("a binding needs \"") + key + "\"");
            return;
        }
        if (!j[key].is_string()) {
            auto s = ctx.enter(key);
            ctx.error("expected a string, got " + describeJson(j[key]));
            return;
        }
    }
    const auto id = j["object"].get<std::string>();
    const auto typeName = j["component"].get<std::string>();
    const auto opName = j["op"].get<std::string>();

    const IdScope* ids = ctx.ids();
    {
        auto s = ctx.enter("object");
        // ids may be null; returning here lets the later lines use it unchecked.
        if (!ids || !ids->hasObject(id)) return ctx.error("no object with id \"" + id + "\" in this file");
    }
    const TypeInfo* type = TypeRegistry::find(typeName);
    {
        auto s = ctx.enter("component");
        if (!type || !type->isComponent()) return ctx.error("unknown component type \"" + typeName + "\"");
        if (!ids->hasComponent(id, *type)) return ctx.error("object \"" + id + "\" has no " + typeName);
    }
    const OpInfo* op = type->op(opName);
    if (!op) {
        auto s = ctx.enter("op");
        return ctx.error(typeName + " has no operation \"" + opName + "\"");
    }

    out.type_ = type;
    out.op_ = op;
    if (j.contains("arg")) {
        auto s = ctx.enter("arg");
        if (!readArgument(j["arg"], op->parameter, out.arg_, ctx)) return;
    } else if (op->parameter != ValueKind::None) {
        // The kinds must match exactly: a Float event feeds a Float operation without "arg", but
        // an Int operation on the same event needs a fixed argument.
        if (eventValue != ValueKind::None && eventValue == op->parameter) {
            out.takesEventValue_ = true;
        } else {
            return ctx.error("operation \"" + opName + "\" of " + typeName + " takes " +
                             std::string(valueKindName(op->parameter)) + "; give it with \"arg\"");
        }
    }
    // A validating read makes all the checks above but leaves target_ unset; only a real load
    // fetches the component.
    if (!ctx.validating()) {
        SceneObject* o = ids->object(id);
        out.target_ = o ? o->getComponent(*type) : nullptr;
    }
}

void Binding::invoke(const Value& eventValue) const {
    if (!op_) return;
    Component* c = target_.get();
    if (!c) {
        // A target that was set and has since gone earns a warning; one never set, as after a
        // validating read, is skipped silently.
        if (target_.wasSet())
            Log::warning("UI", "binding to \"" + op_->name + "\" of " + type_->name() +
                                   " skipped: its object is gone");
        return;
    }
    const Value& arg = takesEventValue_ ? eventValue : arg_;
    // Written before the call, so any bindings the operation itself sets off are traced after this
    // one.
    if (Trace::on()) Trace::write("binding", c->object().name(), op_->name, Codec<Value>::write(arg));
    op_->invoke(*c, arg);
}

nlohmann::json Binding::write() const {
    if (!op_) return nullptr;
    json out = json::object();
    const Component* target = target_.get();
    out["object"] = target ? describeRef(&target->object()) : describeRef(nullptr);
    out["component"] = type_->name();
    out["op"] = op_->name;
    // Left out when the event supplies the value, so reading the record back under the same kind
    // of event sets takesEventValue_ again.
    if (!takesEventValue_ && !arg_.isNone()) out["arg"] = Codec<Value>::write(arg_);
    return out;
}

}  // namespace sb
