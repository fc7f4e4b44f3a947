/*
 * Builds GL programs from shader text and owns the result. FromFiles reads the sources and passes
 * them to FromSources, which compiles both stages, links them and wraps the program id; a failure
 * at any stage throws RenderError after deleting the GL objects made so far. The finished object
 * can be moved but not copied, and looks up uniform locations once per name.
 */
#include "engine/render/ShaderProgram.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/render/RenderError.h"

namespace engine {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw RenderError("cannot read the shader " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

GLuint Compile(GLenum stage, std::string_view body) {
    // The version line has to come before everything else in a shader, so the header leads and the
    // body follows.
    const std::string source = ShaderProgram::VersionHeader() + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL may report a log length of 0; one byte is kept even then.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw RenderError(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      " shader does not compile: " + log);
}

}  // namespace

std::string ShaderProgram::VersionHeader() {
    if (epoxy_is_desktop_gl())
        return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

ShaderProgram ShaderProgram::FromFiles(const std::filesystem::path& vertex,
                                       const std::filesystem::path& fragment,
                                       std::string_view fragmentDefines) {
    return FromSources(ReadText(vertex), std::string(fragmentDefines) + ReadText(fragment));
}

ShaderProgram ShaderProgram::FromSources(std::string_view vertex, std::string_view fragment) {
    const GLuint vertexShader = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fragmentShader = 0;
    try {
        fragmentShader = Compile(GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // The vertex shader is a bare GL id that no destructor frees, so it is deleted here before
        // the error travels on.
        glDeleteShader(vertexShader);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it once the program goes.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        throw RenderError("shader program does not link: " + log);
    }
    return ShaderProgram(program);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (id_)
            glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        uniforms_ = std::move(other.uniforms_);
    }
    return *this;
}

ShaderProgram::~ShaderProgram() {
    if (id_)
        glDeleteProgram(id_);
}

GLint ShaderProgram::Uniform(std::string_view name) const {
    const auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    const GLint location = glGetUniformLocation(id_, std::string(name).c_str());
    // A location of -1 is cached too, so a uniform the program lacks is asked for only once.
    uniforms_.emplace(std::string(name), location);
    return location;
}

}  // namespace engine
