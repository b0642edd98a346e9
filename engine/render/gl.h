#pragma once
// OpenGL 3.3 core, through the desktop GL library's own entry points (libglvnd exports them, so no
// loader is needed): the same calls reach Mesa's software rasteriser headless and the driver of a
// window's context.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
