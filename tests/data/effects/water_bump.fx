// Water: texture 0 read through the flip-book cell in g_BumpMatrix.

@vertex Bumped
uniform mat4 g_mWorldViewProj;
uniform mat4 g_BumpMatrix = mat4(1.0);
out vec2 vUv;
void main() {
  gl_Position = g_mWorldViewProj * aPosition;
  vUv = (g_BumpMatrix * vec4(aTexCoord0.xy, 1.0, 0.0)).xy;
}
@end

@fragment Plain
in vec2 vUv;
out vec4 oColour;
void main() { oColour = texture(g_Texture0, vUv); }
@end

@technique Render
@pass Bumped Plain
