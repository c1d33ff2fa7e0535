#version 110
// Reads a varying that tint.vert never writes: the two do not link together.
varying vec3 shade;

void main()
{
    gl_FragColor = vec4(shade, 1.0);
}
