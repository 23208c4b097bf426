#pragma once

#include <string>

#include <GLES3/gl3.h>

namespace engine {

// A linked GLSL ES 3.00 program; owns the GL object.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The defines (lines of "#define ...") go into both shaders right after their version lines.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error,
               const char* defines = "");
    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

} // namespace engine
