#version 110
// Light-map upscale with a bilinear blend of the four nearest texels, computed
// here so that it does not depend on the texture's filter. fSize = texture size.
uniform sampler2D tex;
uniform vec2 fSize;

vec3 texel(vec2 cell)
{
    return texture2D(tex, (cell + 0.5) / fSize).rgb;
}

void main()
{
    vec2 position = gl_TexCoord[0].xy * fSize - 0.5;
    vec2 base = floor(position);
    vec2 f = position - base;
    vec3 top = mix(texel(base), texel(base + vec2(1.0, 0.0)), f.x);
    vec3 bottom = mix(texel(base + vec2(0.0, 1.0)), texel(base + vec2(1.0, 1.0)), f.x);
    gl_FragColor = vec4(mix(top, bottom, f.y), 1.0) * gl_Color;
}
