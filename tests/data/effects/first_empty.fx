// The first technique has no pass to draw with; the second has one.

@vertex Transform
uniform mat4 g_mWorldViewProj;
void main() { gl_Position = g_mWorldViewProj * aPosition; }
@end

@fragment White
out vec4 oColour;
void main() { oColour = vec4(1.0); }
@end

@technique Unusable

@technique Render
@pass Transform White
