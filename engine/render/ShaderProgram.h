#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {

// A linked vertex + fragment program. The sources carry no #version line: the header is chosen
// for the context at load, GLSL 3.30 core on the desktop and GLSL ES 3.00 elsewhere, so one set of
// shaders serves both (they stay within what both dialects share).
class ShaderProgram {
public:
    // Needs a current context. Throws RenderError with the compiler's log.
    // `fragmentDefines` (lines such as "#define NAME\n") go right after the fragment shader's header.
    static ShaderProgram FromFiles(const std::filesystem::path& vertex, const std::filesystem::path& fragment,
                                   std::string_view fragmentDefines = {});
    static ShaderProgram FromSources(std::string_view vertex, std::string_view fragment);
    // "#version 330 core" or "#version 300 es" with the precision ES needs, for the current context.
    static std::string VersionHeader();

    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    GLuint id() const { return id_; }
    // -1 when the program does not use it (the compiler drops unused uniforms).
    GLint Uniform(std::string_view name) const;

private:
    explicit ShaderProgram(GLuint id) : id_(id) {}

    GLuint id_ = 0;
    mutable std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace engine
