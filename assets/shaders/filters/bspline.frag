#version 110
// Light-map upscale, bicubic over the 4 x 4 nearest texels with a
// cubic B-spline kernel (smooth, no overshoot).
// The weights are normalised, texels are read at their middles.
// fSize = texture size in texels.
uniform sampler2D tex;
uniform vec2 fSize;

float kernel(float t)
{
    float d = abs(t);
    if (d < 1.0)
        return (4.0 - 6.0 * d * d + 3.0 * d * d * d) / 6.0;
    if (d < 2.0)
        return (2.0 - d) * (2.0 - d) * (2.0 - d) / 6.0;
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
