"""Writes and reads glTF 2.0 binary files (.glb) of `mesh.Mesh` meshes.

Meshes are built in the game's frame (left-handed: x right, y up, z
forward); glTF's is right-handed with the same y and z, so x is mirrored on
the way out and each triangle's corners reversed, which keeps its front.

Each mesh is one primitive of triangles with POSITION, NORMAL (flat, per
facet) and COLOR_0 (linear RGBA bytes, normalised); a mesh whose triangles carry blade
heights also has TEXCOORD_0 with the height (0 root, 1 tip) as v. One node per
mesh, all in one scene, so any viewer shows the whole file.
"""
import json
import math
import struct

from mesh import cross, normalised, sub

FLOAT, UBYTE, UINT16, UINT32 = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _pad(data, byte=b"\0"):
    return data + byte * (-len(data) % 4)


class _Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def accessor(self, values, kind, component, target, minmax=False, normalized=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[kind]
        code = {FLOAT: "f", UBYTE: "B", UINT16: "H", UINT32: "I"}[component]
        flat = [v for item in values for v in (item if width > 1 else (item,))]
        raw = struct.pack(f"<{len(flat)}{code}", *flat)
        offset = len(self.data)
        self.data += _pad(raw)
        self.views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(raw), "target": target})
        acc = {"bufferView": len(self.views) - 1, "componentType": component, "count": len(values), "type": kind}
        if normalized:
            acc["normalized"] = True
        if minmax:
            acc["min"] = [min(v[i] for v in values) for i in range(width)]
            acc["max"] = [max(v[i] for v in values) for i in range(width)]
        self.accessors.append(acc)
        return len(self.accessors) - 1


def _f32(x):
    # Rounded to 32 bits first, so min/max agree exactly with the data.
    return struct.unpack("<f", struct.pack("<f", x))[0]


def write(path, meshes):
    """meshes: {name: Mesh}, colours in sRGB (converted to linear here)."""
    buf = _Buffer()
    gl_meshes, nodes = [], []
    vertices = 0
    for name, mesh in meshes.items():
        positions, normals, colours, uvs, indices, seen = [], [], [], [], [], {}
        with_heights = any(t[4] for t in mesh.triangles)
        for a, b, c, rgb, heights in mesh.triangles:
            n = normalised(cross(sub(b, a), sub(c, a)))
            n = (_f32(-n[0]), _f32(n[1]), _f32(n[2]))
            # Linear, in bytes: a facet's colour needs no finer steps.
            lin = tuple(round(255 * srgb_to_linear(x)) for x in rgb) + (255,)
            for i, p in ((0, a), (2, c), (1, b)):
                pos = (_f32(-p[0]), _f32(p[1]), _f32(p[2]))
                uv = (0.5, _f32(1.0 - (heights[i] if heights else 0.0))) if with_heights else None
                # Corners shared by facets of one plane and colour (a quad's two halves) are stored once.
                k = (pos, n, lin, uv)
                if k not in seen:
                    seen[k] = len(positions)
                    positions.append(pos)
                    normals.append(n)
                    colours.append(lin)
                    if with_heights:
                        uvs.append(uv)
                indices.append(seen[k])
        count = len(positions)
        vertices += count
        if count == 0:
            raise ValueError(f"{path}: mesh {name} is empty")
        attributes = {"POSITION": buf.accessor(positions, "VEC3", FLOAT, ARRAY_BUFFER, minmax=True),
                      "NORMAL": buf.accessor(normals, "VEC3", FLOAT, ARRAY_BUFFER),
                      "COLOR_0": buf.accessor(colours, "VEC4", UBYTE, ARRAY_BUFFER, normalized=True)}
        if with_heights:
            attributes["TEXCOORD_0"] = buf.accessor(uvs, "VEC2", FLOAT, ARRAY_BUFFER)
        index_type = UINT16 if count <= 65535 else UINT32
        indices = buf.accessor(indices, "SCALAR", index_type, ELEMENT_ARRAY_BUFFER)
        gl_meshes.append({"name": name, "primitives": [{"attributes": attributes, "indices": indices, "mode": 4}]})
        nodes.append({"name": name, "mesh": len(gl_meshes) - 1})
    doc = {"asset": {"version": "2.0", "generator": "Gleaner stages/art"},
           "scene": 0, "scenes": [{"nodes": list(range(len(nodes)))}], "nodes": nodes, "meshes": gl_meshes,
           "accessors": buf.accessors, "bufferViews": buf.views, "buffers": [{"byteLength": len(buf.data)}]}
    js = _pad(json.dumps(doc, separators=(",", ":")).encode(), b" ")
    bin_chunk = _pad(bytes(buf.data))
    total = 12 + 8 + len(js) + 8 + len(bin_chunk)
    out = struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(js), 0x4E4F534A) + js
    out += struct.pack("<II", len(bin_chunk), 0x004E4942) + bin_chunk
    with open(path, "wb") as f:
        f.write(out)
    return vertices


def read(path):
    """The file's meshes as {name: {attribute: [tuples]}, "indices": [...]}; raises on anything malformed."""
    data = open(path, "rb").read()
    magic, version, total = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67 or version != 2 or total != len(data):
        raise ValueError(f"{path}: not a glTF 2.0 binary of the right length")
    js_len, js_type = struct.unpack_from("<II", data, 12)
    if js_type != 0x4E4F534A:
        raise ValueError(f"{path}: first chunk is not JSON")
    doc = json.loads(data[20:20 + js_len])
    bin_off = 20 + js_len
    bin_len, bin_type = struct.unpack_from("<II", data, bin_off)
    if bin_type != 0x004E4942 or bin_len < doc["buffers"][0]["byteLength"]:
        raise ValueError(f"{path}: bad binary chunk")
    blob = data[bin_off + 8:bin_off + 8 + bin_len]

    def values(index):
        acc = doc["accessors"][index]
        view = doc["bufferViews"][acc["bufferView"]]
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[acc["type"]]
        code = {FLOAT: "f", UBYTE: "B", UINT16: "H", UINT32: "I"}[acc["componentType"]]
        size = struct.calcsize(code) * width * acc["count"]
        if view["byteOffset"] % 4 or size > view["byteLength"] or view["byteOffset"] + size > len(blob):
            raise ValueError(f"{path}: accessor {index} runs out of its view")
        flat = struct.unpack_from(f"<{width * acc['count']}{code}", blob, view["byteOffset"])
        return [flat[i:i + width] for i in range(0, len(flat), width)] if width > 1 else list(flat)
    out = {}
    for m in doc["meshes"]:
        prim = m["primitives"][0]
        got = {k: values(v) for k, v in prim["attributes"].items()}
        got["indices"] = values(prim["indices"])
        n = len(got["POSITION"])
        if any(len(v) != n for k, v in got.items() if k != "indices") or max(got["indices"]) >= n:
            raise ValueError(f"{path}: mesh {m['name']} has attributes of unequal length or a bad index")
        if any(abs(math.sqrt(sum(c * c for c in v)) - 1) > 1e-3 for v in got["NORMAL"]):
            raise ValueError(f"{path}: mesh {m['name']} has a normal that is not of unit length")
        out[m["name"]] = got
    return out
