"""Writes a coloured mesh as a glTF 2.0 file: one mesh, one primitive, one material (white,
the vertex colours carry the look), POSITION and NORMAL as float vec3, COLOR_0 as float vec4,
uint16 indices, the buffer embedded as a base64 data URI.

The file is plain glTF: right-handed, the asset facing +Z with its right side towards -X,
triangles counter-clockwise seen from outside. Our meshes are built in the game's own
left-handed frame (+X to the right), which the game's loader reaches by mirroring X; so the
writer mirrors X, and because a mirror turns every triangle over it also swaps two corners of
each.
"""
import base64
import json
import struct

MAX_VERTICES = 65535


def _f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def encode(mesh, name="Look"):
    n = len(mesh.pos)
    if n > MAX_VERTICES:
        raise ValueError("%s: %d vertices do not fit 16-bit indices" % (name, n))
    # 0.0 - x rather than -x: a mirrored zero stays +0.0, so the bytes do not depend on it.
    pts = [(0.0 - p[0], p[1], p[2]) for p in mesh.pos]
    pos = b"".join(struct.pack("<3f", *p) for p in pts)
    nrm = b"".join(struct.pack("<3f", 0.0 - v[0], v[1], v[2]) for v in mesh.nrm)
    col = b"".join(struct.pack("<4f", c[0], c[1], c[2], 1.0) for c in mesh.col)
    idx = b"".join(struct.pack("<3H", a, c, b) for a, b, c in mesh.tris)
    idx += b"\0" * (-len(idx) % 4)
    views, offset = [], 0
    for blob, target in ((pos, 34962), (nrm, 34962), (col, 34962), (idx, 34963)):
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob),
                      "target": target})
        offset += len(blob)
    views[3]["byteLength"] = len(mesh.tris) * 6
    data = pos + nrm + col + idx
    lo = [min(_f32(p[i]) for p in pts) for i in range(3)]
    hi = [max(_f32(p[i]) for p in pts) for i in range(3)]
    doc = {
        "asset": {"version": "2.0", "generator": "Blockhole tools/looks"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": [{
            "attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2},
            "indices": 3, "material": 0, "mode": 4}]}],
        "materials": [{"name": "VertexColour",
                       "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1],
                                                "metallicFactor": 0, "roughnessFactor": 1}}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": n, "type": "VEC3",
             "min": lo, "max": hi},
            {"bufferView": 1, "componentType": 5126, "count": n, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": n, "type": "VEC4"},
            {"bufferView": 3, "componentType": 5123, "count": len(mesh.tris) * 3,
             "type": "SCALAR"},
        ],
        "bufferViews": views,
        "buffers": [{"byteLength": len(data),
                     "uri": "data:application/octet-stream;base64," +
                            base64.b64encode(data).decode("ascii")}],
    }
    return json.dumps(doc, indent=1) + "\n"


def write(path, mesh, name="Look"):
    text = encode(mesh, name)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
