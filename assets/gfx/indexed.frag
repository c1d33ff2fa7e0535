#version 110
// Palette swap for monster colour variants. A paletted sprite stores its palette
// index in the red byte of each texel (alpha is its coverage). The sprite "pallet"
// of the same atlas is 256 pixels wide, one row per palette:
//   x     = u of the palette's left edge,
//   y     = v of the chosen row's top edge,
//   width = 255 / atlas width (the span from index 0 to index 255).
uniform sampler2D tex;
uniform float x;
uniform float y;
uniform float width;

void main()
{
    vec4 texel = texture2D(tex, gl_TexCoord[0].xy);
    float index = floor(texel.r * 255.0 + 0.5);
    // Sample the middle of the palette texel; the row is nudged below its top
    // edge by less than half a texel of any atlas up to 2048 pixels high.
    vec2 entry = vec2(x + (index + 0.5) * width / 255.0, y + 0.0001);
    vec4 colour = texture2D(tex, entry);
    gl_FragColor = vec4(colour.rgb, colour.a * texel.a) * gl_Color;
}
