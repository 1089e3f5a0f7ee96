// Textured draws in the vertex colour: texture 0 times the vertex colour times g_cColor.

@vertex TexturedColoured
uniform mat4 g_mWorldViewProj;
uniform mat4 g_TextureOffset0 = mat4(1.0);
out vec2 vUv;
out vec4 vColour;
void main() {
  gl_Position = g_mWorldViewProj * aPosition;
  vUv = TexTransform(aTexCoord0.xy, g_TextureOffset0);
  vColour = aDiffuse;
}
@end

@fragment Tinted
uniform vec4 g_cColor = vec4(1.0);
in vec2 vUv;
in vec4 vColour;
out vec4 oColour;
void main() { oColour = texture(g_Texture0, vUv) * vColour * g_cColor; }
@end

@technique Render
@pass TexturedColoured Tinted
