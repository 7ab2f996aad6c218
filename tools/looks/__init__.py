"""The skin looks: coloured meshes for the ball skins and the backgrounds, their glTF files and
their shop icons. Standard library only.

- geom: vectors, the engine's Euler rotation, the coloured mesh and its primitives;
- gltf: the glTF writer (one mesh, one material, colours per vertex);
- raster: a small software rasteriser for the icons, and the PNG writer;
- pivots: the per-skin placement table, the pose baked into each mesh, and the check of it;
- balls, backgrounds: the looks themselves.
"""
