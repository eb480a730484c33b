/*
 * Registers the loader that turns a named .xml file under texts/languages into a LanguageFile of
 * raw text plus path. The XML is not parsed at this point, so malformed markup still loads and
 * shows only when the text is read.
 */
#include "game/localisation/language_file.hpp"

#include <memory>
#include <optional>

#include "engine/core/resources.hpp"

namespace sb::localisation {

void registerLanguageFileKind() {
    Resources::registerKind<LanguageFile>(
        "texts/languages", ".xml",
        [](Resources& store, const std::string& name, const std::string& file,
           std::vector<LoadError>& errors) -> std::shared_ptr<const void> {
            std::optional<std::string> text = store.readText(file);
            if (!text) {
                errors.push_back({file, "", "no such file (no language file named \"" + name + "\")"});
                return nullptr;
            }
            return std::make_shared<const LanguageFile>(LanguageFile{std::move(*text), file});
        });
}

}  // namespace sb::localisation
