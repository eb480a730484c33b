// Compiles and links a GLSL ES 3.00 shader program (the same source runs on WebGL 2) and owns it.
#pragma once

#include <cstddef>
#include <string>

#include <GLES3/gl3.h>

namespace sb {

// GL takes offsets into a bound buffer as pointers.
inline const void* glBufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Builds the program; on failure returns false with the compiler's log in `error`.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    // Forgets the program without GL calls (the context is already gone).
    void abandon() { id_ = 0; }
    void release();

  private:
    GLuint id_ = 0;
};

}  // namespace sb
