#pragma once
// The render layer's one include of the OpenGL API: core-profile prototypes, called directly
// through the GL dispatch library, which serves EGL and SDL contexts alike.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
