// Content records as assets of the resource store (settings records, sprites, pay rules): one JSON
// file (comments allowed) holding an object with the reflected fields of T. A file that is missing,
// is not JSON, has a field T lacks or a value of the wrong kind, or fails the record's own check is
// refused with its file and JSON path.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/read_context.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

namespace sb {

// What a record's fields must also satisfy together; adds its errors through ctx (with
// ctx.enter(field) for the path). Runs only on a record whose fields all read.
template <class T>
using RecordCheck = void (*)(const nlohmann::json& doc, const T& record, ReadContext& ctx);

// Makes T a resource kind read from FOLDER/NAME+EXTENSION; `what` names one in the message of a
// missing file ("no settings record named ...").
template <class T>
void registerRecordKind(std::string folder, std::string extension, std::string what,
                        RecordCheck<T> check = nullptr) {
    Resources::registerKind<T>(
        std::move(folder), std::move(extension),
        [what = std::move(what), check](Resources& store, const std::string& name, const std::string& file,
                                        std::vector<LoadError>& errors) -> std::shared_ptr<const void> {
            const std::optional<std::string> text = store.readText(file);
            if (!text) {
                errors.push_back({file, "", "no such file (no " + what + " named \"" + name + "\")"});
                return nullptr;
            }
            nlohmann::json doc;
            if (!parseJsonText(*text, file, doc, errors)) return nullptr;
            ReadContext ctx(file, ReadContext::Mode::Build);
            auto record = std::make_shared<T>();
            Codec<T>::read(doc, *record, ctx);
            if (ctx.ok() && check) check(doc, *record, ctx);
            errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
            return ctx.ok() ? record : nullptr;
        });
}

}  // namespace sb
