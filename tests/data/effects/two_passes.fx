// One technique of two passes: red, then green.

@vertex Transform
uniform mat4 g_mWorldViewProj;
void main() { gl_Position = g_mWorldViewProj * aPosition; }
@end

@fragment Red
out vec4 oColour;
void main() { oColour = vec4(1.0, 0.0, 0.0, 1.0); }
@end

@fragment Green
out vec4 oColour;
void main() { oColour = vec4(0.0, 1.0, 0.0, 1.0); }
@end

@technique Render
@pass Transform Red
@pass Transform Green
