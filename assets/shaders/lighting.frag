#version 110
// One smoothing step of the per-tile light map (one texel per tile), run as a
// ping-pong pass. light (unit 0): RGB light; collision (unit 1): RGB absorption
// per tile (open air 16/255). mode 0 works along rows, mode 1 along columns,
// so alternating passes spread light softly in both directions.
// resolution = (1 / texture width, 1 / texture height).
uniform sampler2D light;
uniform sampler2D collision;
uniform vec2 resolution;
uniform float mode;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec2 offset = mode < 0.5 ? vec2(resolution.x, 0.0) : vec2(0.0, resolution.y);
    vec3 here = texture2D(light, uv).rgb;
    vec3 before = texture2D(light, uv - offset).rgb;
    vec3 after = texture2D(light, uv + offset).rgb;
    vec3 absorption = texture2D(collision, uv).rgb;

    // Light that reaches this tile from a neighbour loses this tile's absorption;
    // the weighted average softens the steps the CPU sweeps leave between tiles.
    vec3 reached = max(before, after) - absorption;
    vec3 smoothed = 0.25 * before + 0.5 * here + 0.25 * after - absorption;
    vec3 result = max(here, max(reached, smoothed));
    gl_FragColor = vec4(clamp(result, 0.0, 1.0), 1.0);
}
