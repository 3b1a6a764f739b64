/*
 * Builds GL programs from stored sources and keeps one per context for each shader object. use
 * goes through inCurrentContext, which selects the program linked for the current context or links
 * one there, and then calls glUseProgram if the program differs from the last one used. The
 * current context is whatever setCurrentContext was last given, so it must be called whenever the
 * GL context changes. A program that does not build is logged and kept as 0.
 */
#include "nxkit/ui/Shader.h"

#include "nxkit/core/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>

// The program last handed to glUseProgram, or 0 when that is not known. Calling glUseProgram
// elsewhere would make it stale and let use skip a needed switch.
uint32_t Shader::currentProgram = 0;

namespace {

// Serves as a key that is compared and not dereferenced; null is a valid key, in use until a
// context is set.
const void* currentContext = nullptr;

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so the buffer is valid when GL reports no log. GL's length counts
    // the terminator, which returning through c_str() cuts off.
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.c_str();
}

GLuint compileStage(GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    if (!shader)
        return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status)
        return shader;
    // logged, with GL's own words: a program that does not build otherwise shows only as a blank screen
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Shader does not compile: %1", infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

} // namespace

std::vector<Shader*>& Shader::registry()
{
    // never destroyed: a context kept in a static may go at exit after it, and forgets its programs here
    static auto* shaders = new std::vector<Shader*>();
    return *shaders;
}

void Shader::dealloc()
{
    // a dead shader must not be relinked later
    auto& shaders = registry();
    shaders.erase(std::remove(shaders.begin(), shaders.end(), this), shaders.end());
    ZObject::dealloc();
}

Shader* Shader::initWithSources(const char* vertex, const char* fragment)
{
    if (!ZObject::init())
        return nullptr;
    vertexSource = vertex;
    fragmentSource = fragment;
    linkHere();
    // Registered even when the link failed, so relinkAll tries it again. A failure shows in the
    // log and as program 0, not in the return value.
    registry().push_back(this);
    return this;
}

void Shader::linkHere()
{
    // Dropping the old entry first keeps at most one entry per context.
    dropProgram(currentContext);
    program = compileAndLink(vertexSource.c_str(), fragmentSource.c_str());
    // A failed link is stored as 0 too, so broken sources are not compiled again on each use.
    programs.push_back({currentContext, program});
    programContext = currentContext;
    programContextSet = true;
    // a new link may place the attributes elsewhere
    findLocations();
}

// Forgets the id without calling GL, so it also works for a context that is already gone.
void Shader::dropProgram(const void* context)
{
    programs.erase(std::remove_if(programs.begin(), programs.end(),
                                  [context](const LinkedProgram& entry) { return entry.context == context; }),
                   programs.end());
    if (programContext != context)
        return;
    program = 0;
    // Needed beside programContext because null is itself a context key and cannot stand for "none
    // chosen".
    programContextSet = false;
}

Shader* Shader::inCurrentContext()
{
    if (programContextSet && programContext == currentContext)
        return this;
    const auto linked = std::find_if(programs.begin(), programs.end(),
                                     [](const LinkedProgram& entry) { return entry.context == currentContext; });
    if (linked == programs.end()) {
        linkHere();
        return this;
    }
    program = linked->program;
    programContext = currentContext;
    programContextSet = true;
    // Locations belong to a linked program, so they are looked up again after switching to another
    // context's one.
    findLocations();
    return this;
}

uint32_t Shader::compileAndLink(const char* vertex, const char* fragment)
{
    const GLuint vertexShader = compileStage(GL_VERTEX_SHADER, vertex);
    if (!vertexShader)
        return 0;
    const GLuint fragmentShader = compileStage(GL_FRAGMENT_SHADER, fragment);
    if (!fragmentShader) {
        glDeleteShader(vertexShader);
        return 0;
    }
    const GLuint linked = glCreateProgram();
    if (!linked)
        return 0;
    glAttachShader(linked, vertexShader);
    glAttachShader(linked, fragmentShader);
    glLinkProgram(linked);
    GLint status = 0;
    glGetProgramiv(linked, GL_LINK_STATUS, &status);
    if (status == 1)
        return linked;
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Shader program does not link: %1", infoLog(linked, true));
    glDeleteProgram(linked);
    return 0;
}

void Shader::use(Shader* shader)
{
    // Comes first because it may replace shader->program; the comparison below needs the id for
    // this context.
    shader->inCurrentContext();
    if (shader->program == currentProgram)
        return;
    glUseProgram(shader->program);
    currentProgram = shader->program;
}

void Shader::relinkAll()
{
    // A new program may get the same id as the old one, and use would then skip glUseProgram.
    currentProgram = 0;
    for (Shader* shader : registry())
        shader->linkHere();
}

void Shader::setCurrentContext(const void* context)
{
    if (context == currentContext)
        return;
    currentContext = context;
    // the program GL has in use there is not known here
    currentProgram = 0;
}

// Call this when a context goes away: a later context at the same address would otherwise match
// the old entries and use programs it does not have.
void Shader::forgetContext(const void* context)
{
    for (Shader* shader : registry())
        shader->dropProgram(context);
    if (context == currentContext)
        setCurrentContext(nullptr);
}

int32_t Shader::attributeLocation(uint32_t program, const char* name)
{
    // GL raises an error for program 0, so a failed link gives -1, the same answer as for an
    // unknown name.
    return program ? glGetAttribLocation(program, name) : -1;
}

int32_t Shader::uniformLocation(uint32_t program, const char* name)
{
    return program ? glGetUniformLocation(program, name) : -1;
}
