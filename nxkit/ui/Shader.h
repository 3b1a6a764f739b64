#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <string>
#include <vector>

/// A GLSL ES 1.00 program that keeps copies of its two sources, so that the
/// whole set can be compiled and linked again after the GL context is lost.
/// Every shader that ran `initWithSources` is in the registry until it is
/// destroyed. GL thread only.
class Shader : public ZObject {
public:
    const char* className() const override { return "Shader"; }
    void dealloc() override;

    /// Keeps the sources, builds the program (0 when that fails), finds the
    /// kind's locations and joins the registry. Returns the shader also when
    /// building failed.
    virtual Shader* initWithSources(const char* vertexSource, const char* fragmentSource);

    /// A linked program of the two stages, or 0 on any failure (logged).
    static uint32_t compileAndLink(const char* vertexSource, const char* fragmentSource);
    /// glUseProgram unless the program is already current.
    static void use(Shader* shader);
    /// After a lost context: every registered shader gets a new program and
    /// looks its locations up again; the next `use` always calls glUseProgram.
    static void relinkAll();
    /// The program last passed to glUseProgram.
    static uint32_t currentProgram;
    /// Registered shaders, in the order they were built.
    static std::vector<Shader*>& registry();

    uint32_t program = 0;
    std::string vertexSource;
    std::string fragmentSource;

protected:
    /// Reads the kind's attribute and uniform locations from the program.
    virtual void findLocations() {}
    static int32_t attributeLocation(uint32_t program, const char* name);
    static int32_t uniformLocation(uint32_t program, const char* name);
};

/// Keeps one built shader for the process, made on first use.
template <class T>
class ShaderInstance {
public:
    explicit ShaderInstance(T* shader) : shader(shader) {}
    ~ShaderInstance()
    {
        if (shader)
            shader->release();
    }
    ShaderInstance(const ShaderInstance&) = delete;
    ShaderInstance& operator=(const ShaderInstance&) = delete;
    T* const shader;
};
