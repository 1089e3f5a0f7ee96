// Post pass: texture 0 times g_BlendFactor1 plus texture 1 times g_BlendFactor2.
// The device puts pixel centres half a pixel up and left of where the quad's coordinates meet
// texel centres; the fragment moves its coordinates half a target pixel right and down, so a
// target the size of its sources gets their texels unblurred.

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
void main() {
  vec2 uv = vUv + 0.5 * abs(vec2(dFdx(vUv.x), dFdy(vUv.y)));
  oColour = texture(g_Texture0, uv) * g_BlendFactor1 + texture(g_Texture1, uv) * g_BlendFactor2;
}
@end

@technique Render
@pass FullScreen Blend
