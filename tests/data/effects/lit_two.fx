// Light techniques for one and two lights only, after an unlit base technique. Each shows the
// sum of the light colours it was given.

@vertex Transform
uniform mat4 g_mWorldViewProj;
void main() { gl_Position = g_mWorldViewProj * aPosition; }
@end

@fragment Unlit
uniform vec4 g_cColor = vec4(1.0);
out vec4 oColour;
void main() { oColour = g_cColor; }
@end

@fragment OneLight
uniform vec4 g_vLightPos[4];
uniform vec4 g_vLightColor[4];
out vec4 oColour;
void main() { oColour = vec4(g_vLightColor[0].rgb, 1.0) + 0.0 * g_vLightPos[0]; }
@end

@fragment TwoLights
uniform vec4 g_vLightPos[4];
uniform vec4 g_vLightColor[4];
out vec4 oColour;
void main() {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 2; ++i) sum += g_vLightColor[i].rgb + 0.0 * g_vLightPos[i].xyz;
  oColour = vec4(sum, 1.0);
}
@end

@technique Base
@pass Transform Unlit

@technique RenderLight1
@pass Transform OneLight

@technique RenderLight2
@pass Transform TwoLights
