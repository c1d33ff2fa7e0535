#version 110
// Light-map upscale in quarter-tile steps: bilinear blend of the four nearest
// texels, taken at a position snapped to a 4 x 4 grid inside each tile, so light
// falls off in small visible blocks. fSize = texture size in texels.
uniform sampler2D tex;
uniform vec2 fSize;

vec3 texel(vec2 cell)
{
    return texture2D(tex, (cell + 0.5) / fSize).rgb;
}

void main()
{
    vec2 position = floor(gl_TexCoord[0].xy * fSize * 4.0) / 4.0 + 0.125 - 0.5;
    vec2 base = floor(position);
    vec2 f = position - base;
    vec3 top = mix(texel(base), texel(base + vec2(1.0, 0.0)), f.x);
    vec3 bottom = mix(texel(base + vec2(0.0, 1.0)), texel(base + vec2(1.0, 1.0)), f.x);
    gl_FragColor = vec4(mix(top, bottom, f.y), 1.0) * gl_Color;
}
