// Post pass: texture 0 smeared along the camera's velocity g_velocity.

@vertex FullScreen
out vec2 vUv;
void main() {
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
  vUv = aTexCoord0.xy;
}
@end

@fragment MotionBlur
uniform vec4 g_velocity;
in vec2 vUv;
out vec4 oColour;
void main() {
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 4; ++i) sum += texture(g_Texture0, vUv - g_velocity.xy * float(i));
  oColour = sum * 0.25;
}
@end

@technique Render
@pass FullScreen MotionBlur
