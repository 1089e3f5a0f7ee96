// GLSL shared by the engine's effects, included inside their blocks with
// "@include shaders\common.fxo". Never loaded by itself.
vec4 ToClip(vec4 position, mat4 worldViewProj) { return worldViewProj * position; }
