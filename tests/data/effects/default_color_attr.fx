// Untextured draws in the vertex colour times the draw colour g_cColor.

@vertex VertexColoured
uniform mat4 g_mWorldViewProj;
out vec4 vColour;
void main() {
  gl_Position = g_mWorldViewProj * aPosition;
  vColour = aDiffuse;
}
@end

@fragment Tinted
uniform vec4 g_cColor = vec4(1.0);
in vec4 vColour;
out vec4 oColour;
void main() { oColour = vColour * g_cColor; }
@end

@technique Render
@pass VertexColoured Tinted
