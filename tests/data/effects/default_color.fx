// Untextured draws in the draw colour g_cColor.

@vertex Plain
uniform mat4 g_mWorldViewProj;
void main() { gl_Position = g_mWorldViewProj * aPosition; }
@end

@fragment Coloured
uniform vec4 g_cColor = vec4(1.0);
out vec4 oColour;
void main() { oColour = g_cColor; }
@end

@technique Render
@pass Plain Coloured
