#version 110
// Terrain mask pass, vertex stage: hands the block-sprite coordinates (set 0),
// the slope-mask cell coordinates (set 1) and the vertex colour to mask.frag.
void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_TexCoord[1] = gl_MultiTexCoord1;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
