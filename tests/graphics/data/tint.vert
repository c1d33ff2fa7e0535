#version 110
// Passes the texture coordinates on and places the vertex as the fixed pipeline would.
void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = ftransform();
}
