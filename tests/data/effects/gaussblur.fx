// Post pass: one axis of a five-tap Gaussian blur of texture 0, drawn over the full-screen quad
// (clip-space corners, moved by g_VerticesOffset).

@vertex FullScreen
uniform vec2 g_VerticesOffset;
out vec2 vUv;
void main() {
  gl_Position = vec4(aPosition.xy + g_VerticesOffset, 0.0, 1.0);
  vUv = aTexCoord0.xy;
}
@end

@fragment Blur
uniform vec2 g_SampleOffsets[5];
uniform vec4 g_SampleWeights[5];
in vec2 vUv;
out vec4 oColour;
void main() {
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 5; ++i) sum += texture(g_Texture0, vUv + g_SampleOffsets[i]) * g_SampleWeights[i];
  oColour = sum;
}
@end

@technique Render
@pass FullScreen Blur
