#version 110
// Terrain mask pass, fragment stage: a block texel cut to the tile's slope shape.
// tex (unit 0): the "blocks" atlas; mask (unit 1): slopesMask2.png, whose red
// channel is the coverage of the slope cell (1 solid, 0 empty).
// isBack: 1 while the wall layer is drawn (walls are shown at half brightness,
// like their edge pieces, which are drawn grey 0.5 without this shader).
// posable: 1 for the world, 0 for the building preview (tinted, translucent).
uniform sampler2D tex;
uniform sampler2D mask;
uniform int isBack;
uniform int posable;

void main()
{
    vec4 colour = texture2D(tex, gl_TexCoord[0].xy) * gl_Color;
    colour.a *= texture2D(mask, gl_TexCoord[1].xy).r;
    if (isBack != 0)
        colour.rgb *= 0.5;
    if (posable == 0)
    {
        colour.rgb = mix(colour.rgb, vec3(0.55, 0.8, 1.0), 0.3);
        colour.a *= 0.6;
    }
    if (colour.a <= 0.0)
        discard;
    gl_FragColor = colour;
}
