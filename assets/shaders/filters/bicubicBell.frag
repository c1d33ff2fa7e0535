#version 110
// Light-map upscale, bicubic over the 4 x 4 nearest texels with a
// bell kernel (quadratic B-spline stretched over four texels: very soft).
// The weights are normalised, texels are read at their middles.
// fSize = texture size in texels.
uniform sampler2D tex;
uniform vec2 fSize;

float kernel(float t)
{
    float d = abs(t) * 0.75;
    if (d < 0.5)
        return 0.75 - d * d;
    if (d < 1.5)
        return 0.5 * (d - 1.5) * (d - 1.5);
    return 0.0;
}

void main()
{
    vec2 position = gl_TexCoord[0].xy * fSize - 0.5;
    vec2 base = floor(position);
    vec2 f = position - base;
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int j = -1; j <= 2; ++j)
    {
        float wy = kernel(float(j) - f.y);
        for (int i = -1; i <= 2; ++i)
        {
            float w = kernel(float(i) - f.x) * wy;
            sum += w * texture2D(tex, (base + vec2(float(i), float(j)) + 0.5) / fSize).rgb;
            weights += w;
        }
    }
    gl_FragColor = vec4(sum / max(weights, 0.0001), 1.0) * gl_Color;
}
