#version 110
// Light-map upscale, one flat block per tile: every fragment takes the texel
// whose middle is nearest, whatever magnification filter the texture has.
// fSize = texture size in texels.
uniform sampler2D tex;
uniform vec2 fSize;

void main()
{
    vec2 texel = floor(gl_TexCoord[0].xy * fSize) + 0.5;
    gl_FragColor = vec4(texture2D(tex, texel / fSize).rgb, 1.0) * gl_Color;
}
