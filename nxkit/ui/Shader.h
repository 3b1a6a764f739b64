#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <string>
#include <vector>

/// A GLSL ES 1.00 program that keeps copies of its two sources, so that it can
/// be linked in each GL context it is used in and again after a context is
/// lost. `program` and the kind's locations are those of the context current
/// at the last `use` (or `inCurrentContext`). Every shader that ran
/// `initWithSources` is in the registry until it is destroyed. GL thread only.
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
    /// The shader's program in the current context (see `inCurrentContext`),
    /// then glUseProgram unless that program is already current.
    static void use(Shader* shader);
    /// After the current context lost its programs: every registered shader
    /// links again in it and looks its locations up again; the next `use`
    /// always calls glUseProgram.
    static void relinkAll();
    /// The host names each context it makes current (null: none known); the
    /// next `use` always calls glUseProgram.
    static void setCurrentContext(const void* context);
    /// A context that is gone: the programs linked in it are forgotten (GL
    /// deleted them with it), so a later context at its address links anew.
    static void forgetContext(const void* context);
    /// The program last passed to glUseProgram in the current context.
    static uint32_t currentProgram;
    /// Registered shaders, in the order they were built.
    static std::vector<Shader*>& registry();

    /// Makes `program` and the locations those of the current context,
    /// linking there first when this shader never was; returns the shader.
    Shader* inCurrentContext();

    uint32_t program = 0;
    std::string vertexSource;
    std::string fragmentSource;

protected:
    /// Reads the kind's attribute and uniform locations from the program.
    virtual void findLocations() {}
    static int32_t attributeLocation(uint32_t program, const char* name);
    static int32_t uniformLocation(uint32_t program, const char* name);

private:
    struct LinkedProgram {
        const void* context = nullptr;
        uint32_t program = 0;
    };
    /// Links in the current context, replacing what it had there, and makes that program current in this object.
    void linkHere();
    /// Forgets the program linked in that context.
    void dropProgram(const void* context);

    /// One program per context the shader was used in, a failed link (0) included: it is not retried every frame.
    std::vector<LinkedProgram> programs;
    /// The context `program` belongs to; unset when that context is gone.
    const void* programContext = nullptr;
    bool programContextSet = false;
};

/// Keeps one shader object of a kind for the process, made on first use; it
/// links a program in each context it is used in.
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
    /// The shader with its program of the current context.
    T* get() const
    {
        shader->inCurrentContext();
        return shader;
    }
    T* const shader;
};
