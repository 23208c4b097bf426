/*
 * Compiles a vertex and a fragment shader and links them into one program. build() runs the steps
 * in order, stops at the first that fails and puts the driver's log into error. The GL calls need
 * a current context, the destructor's included.
 */
#include "engine/render/gl_program.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that an empty log reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum type, std::string_view source, std::string_view defines, std::string& error) {
    // The version line must stay first.
    const std::size_t afterVersion = std::min(source.find('\n'), source.size() - 1) + 1;
    // For "#version 300 es" and a newline the defines go in at 16. They must end with a newline of
    // their own, or the next source line would run into them.
    const std::string text =
        std::string(source.substr(0, afterVersion)).append(defines).append(source.substr(afterVersion));
    const char* lines = text.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = "shader does not compile: " + shaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error,
                      const char* defines) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vertex) return false;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program_, length, nullptr, text.data());
    error = std::string("shader program does not link: ") + text.data();
    return false;
}

} // namespace engine
