// What a field decoder needs while it reads scene data: the file, the JSON path it stands at, the
// errors found so far and the objects of the same file that references may name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sb {

class SceneObject;
class TypeInfo;

// One problem found in content: the file, the JSON path (a JSON pointer) and what was expected.
struct LoadError {
    std::string file;
    std::string path;
    std::string message;
    std::string text() const;
};

// The objects of one file, by id: known by definition while validating, created while building.
class IdScope {
  public:
    virtual ~IdScope() = default;
    virtual bool hasObject(std::string_view id) const = 0;
    virtual bool hasComponent(std::string_view id, const TypeInfo& type) const = 0;
    // The created object; null while validating.
    virtual SceneObject* object(std::string_view id) const = 0;
};

class ReadContext {
  public:
    enum class Mode { Validate, Build };

    // `basePath` is the JSON pointer of the value being read, when it is not the file's root.
    ReadContext(std::string file, Mode mode, const IdScope* ids = nullptr, std::string basePath = {})
        : file_(std::move(file)), mode_(mode), ids_(ids), base_(std::move(basePath)) {}

    Mode mode() const { return mode_; }
    bool validating() const { return mode_ == Mode::Validate; }
    const std::string& file() const { return file_; }
    const IdScope* ids() const { return ids_; }
    void setIds(const IdScope* ids) { ids_ = ids; }

    // The current JSON pointer, "" at the root.
    std::string path() const;
    void error(std::string message);
    const std::vector<LoadError>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    // Enters a key or an index for as long as the returned scope lives.
    class Scope {
      public:
        Scope(ReadContext& ctx, std::string key) : ctx_(ctx) { ctx_.segments_.push_back(std::move(key)); }
        ~Scope() { ctx_.segments_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ReadContext& ctx_;
    };
    Scope enter(std::string_view key) { return Scope(*this, std::string(key)); }
    Scope enter(size_t index) { return Scope(*this, std::to_string(index)); }

  private:
    std::string file_;
    Mode mode_;
    const IdScope* ids_;
    std::string base_;
    std::vector<std::string> segments_;
    std::vector<LoadError> errors_;
};

}  // namespace sb
