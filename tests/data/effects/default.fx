// Textured draws tinted by the draw colour: texture 0 times g_cColor.

@vertex Textured
@include shaders\common.fxo
uniform mat4 g_mWorldViewProj;
uniform mat4 g_TextureOffset0 = mat4(1.0);
out vec2 vUv;
void main() {
  gl_Position = ToClip(aPosition, g_mWorldViewProj);
  vUv = TexTransform(aTexCoord0.xy, g_TextureOffset0);
}
@end

@fragment Tinted
uniform vec4 g_cColor = vec4(1.0);
in vec2 vUv;
out vec4 oColour;
void main() { oColour = texture(g_Texture0, vUv) * g_cColor; }
@end

@technique Render
@pass Textured Tinted
