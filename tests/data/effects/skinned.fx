// Skinning in the vertex shader: each vertex follows the first two bone matrices of g_Bones by
// its blend weights, then takes the texture tinted by the draw colour.

@vertex Skinned
uniform mat4 g_mWorldViewProj;
uniform mat4 g_Bones[2];
out vec2 vUv;
void main() {
  vec4 skinned = g_Bones[0] * aPosition * aBlendWeights.x + g_Bones[1] * aPosition * (1.0 - aBlendWeights.x);
  gl_Position = g_mWorldViewProj * skinned;
  vUv = aTexCoord0.xy;
}
@end

@fragment Tinted
uniform vec4 g_cColor = vec4(1.0);
in vec2 vUv;
out vec4 oColour;
void main() { oColour = texture(g_Texture0, vUv) * g_cColor; }
@end

@technique Render
@pass Skinned Tinted
