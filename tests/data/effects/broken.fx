// A fragment block that does not compile.

@vertex Transform
uniform mat4 g_mWorldViewProj;
void main() { gl_Position = g_mWorldViewProj * aPosition; }
@end

@fragment Broken
out vec4 oColour;
void main() { oColour = vec4(1.0) * undeclared; }
@end

@technique Render
@pass Transform Broken
