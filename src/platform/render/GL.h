#pragma once
// The one place the OpenGL ES 2.0 headers come in. Only files of the renderer include it; display
// objects reach the GPU through the Painter.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
