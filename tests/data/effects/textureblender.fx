// Post pass: texture 0 times g_BlendFactor1 plus texture 1 times g_BlendFactor2.

@vertex FullScreen
out vec2 vUv;
void main() {
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
  vUv = aTexCoord0.xy;
}
@end

@fragment Blend
uniform float g_BlendFactor1 = 0.5;
uniform float g_BlendFactor2 = 0.5;
in vec2 vUv;
out vec4 oColour;
void main() { oColour = texture(g_Texture0, vUv) * g_BlendFactor1 + texture(g_Texture1, vUv) * g_BlendFactor2; }
@end

@technique Render
@pass FullScreen Blend
