"""Icons: a small software rasteriser for the looks, and the PNG writer."""
import struct
import zlib


def write_png(path, width, height, rgba):
    """rgba: bytes of width * height * 4, top row first."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw.extend(rgba[y * stride:(y + 1) * stride])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
           chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def disc_icon(size, color):
    out = bytearray(size * size * 4)
    c = (size - 1) / 2.0
    r = size * 0.42
    for y in range(size):
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            a = max(0.0, min(1.0, r - d + 0.5))
            i = (y * size + x) * 4
            out[i:i + 4] = bytes([int(color[0] * 255), int(color[1] * 255),
                                  int(color[2] * 255), int(a * 255)])
    return out
