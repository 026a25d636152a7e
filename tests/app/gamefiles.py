"""What the game writes that the window tests read: its PNG screenshots and its settings
store (the save is the JSON under the key "OOOOOO1")."""
import json
import os
import struct
import zlib


def read_png(path):
    """RGBA rows of an 8-bit RGBA PNG (what the game writes)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, "not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def read_settings(path):
    with open(path, "rb") as f:
        b = f.read()
    pos = [4]

    def r7():
        v = s = 0
        while True:
            c = b[pos[0]]
            pos[0] += 1
            v |= (c & 0x7F) << s
            s += 7
            if not c & 0x80:
                return v

    def rs():
        n = r7()
        t = b[pos[0]:pos[0] + n].decode("utf-8")
        pos[0] += n
        return t
    entries = {}
    for _ in range(r7()):
        k = rs()
        entries[k] = rs()
    return b[:4], entries


def write_settings(path, head, entries):
    def w7(v):
        out = bytearray()
        while True:
            c, v = v & 0x7F, v >> 7
            out.append(c | 0x80 if v else c)
            if not v:
                return bytes(out)
    out = bytearray(head) + w7(len(entries))
    for k in sorted(entries):
        for t in (k, entries[k]):
            e = t.encode("utf-8")
            out += w7(len(e)) + e
    with open(path, "wb") as f:
        f.write(out)


def read_save(data_dir):
    """The save of a data folder as JSON."""
    return json.loads(read_settings(os.path.join(data_dir, "Settings.dat"))[1]["OOOOOO1"])
