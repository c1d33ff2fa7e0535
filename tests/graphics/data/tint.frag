#version 110
// A flat tint scaled by a gain, optionally multiplied by a texture.
uniform vec4 tint;
uniform float gain;
uniform sampler2D tex;
uniform int useTexture;

void main()
{
    vec4 colour = vec4(tint.rgb * gain, tint.a);
    if (useTexture != 0)
        colour *= texture2D(tex, gl_TexCoord[0].st);
    gl_FragColor = colour;
}
