// All five light techniques, the unlit one first. Each shows the sum of the light colours it
// was given.

@vertex Transform
uniform mat4 g_mWorldViewProj;
void main() { gl_Position = g_mWorldViewProj * aPosition; }
@end

@fragment NoLight
out vec4 oColour;
void main() { oColour = vec4(0.0, 0.0, 0.0, 1.0); }
@end

@fragment Lights
uniform vec4 g_vLightPos[4];
uniform vec4 g_vLightColor[4];
out vec4 oColour;
void main() {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 4; ++i) sum += g_vLightColor[i].rgb + 0.0 * g_vLightPos[i].xyz;
  oColour = vec4(sum, 1.0);
}
@end

@technique RenderNoLight
@pass Transform NoLight

@technique RenderLight1
@pass Transform Lights

@technique RenderLight2
@pass Transform Lights

@technique RenderLight3
@pass Transform Lights

@technique RenderLight4
@pass Transform Lights
