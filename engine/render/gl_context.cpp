/*
 * Makes one EGL context that has no surface, and keeps a separate flag for a window's context.
 * UseHeadlessContext has Make build the context on its first call, keeps the outcome in the object
 * H returns, and makes the context current when it is not. Success also clears the window flag.
 */
#include "engine/render/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

namespace engine::gl {

namespace {

struct Headless {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::string error;
    bool tried = false;
};

Headless& H() {
    static Headless h;
    return h;
}

// Only what SetWindowContextCurrent was last told; the driver is not asked.
bool windowCurrent = false;

// eglGetError resets the code it returns, so call this straight after the failing call.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", eglGetError());
    return std::string(what) + " (EGL error " + code + ")";
}

void Make(Headless& h) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        h.error = "no EGL platform displays (Mesa's EGL driver, libegl-mesa0, is needed)";
        return;
    }
    h.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (h.display == EGL_NO_DISPLAY || !eglInitialize(h.display, &major, &minor)) {
        h.error = EglError("cannot start EGL's surfaceless display");
        return;
    }
    // EGL starts out bound to OpenGL ES; the context made below follows this binding.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        h.error = EglError("EGL has no desktop OpenGL");
        return;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // Surfaceless: no config and no surface; everything is drawn into framebuffer objects.
    h.context = eglCreateContext(h.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (h.context == EGL_NO_CONTEXT) h.error = EglError("cannot make an OpenGL 3.3 core context");
}

}  // namespace

std::optional<std::string> UseHeadlessContext() {
    Headless& h = H();
    if (!h.tried) {
        h.tried = true;
        Make(h);
    }
    if (!h.error.empty()) return "headless OpenGL: " + h.error;
    // Unlike a failure in Make, one here is not stored, so the next call tries again.
    if (eglGetCurrentContext() != h.context &&
        !eglMakeCurrent(h.display, EGL_NO_SURFACE, EGL_NO_SURFACE, h.context))
        return "headless OpenGL: " + EglError("cannot make the context current");
    windowCurrent = false;
    return std::nullopt;
}

// Before Make has run, both handles are EGL_NO_CONTEXT and would compare equal; the first test
// rules that out.
bool HeadlessContextCurrent() { return H().context != EGL_NO_CONTEXT && eglGetCurrentContext() == H().context; }
void SetWindowContextCurrent(bool current) { windowCurrent = current; }
bool WindowContextCurrent() { return windowCurrent; }

}  // namespace engine::gl
