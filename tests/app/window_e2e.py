#!/usr/bin/env python3
"""The game in a real window under Xvfb: a screenshot of the colony scene and its text layer.

usage: window_e2e.py EXE SCENE_FILE
Reports itself skipped (exit 0) when xvfb-run is not installed.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

EXE, SCENE = sys.argv[1], sys.argv[2]
CLEAR = (24, 22, 28)
failures = []


def check(name, ok, detail):
    if not ok:
        failures.append("%s: %s" % (name, detail))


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


def labels(scene_path):
    """The texts of the world canvas's room markers, as the content writes them."""
    with open(scene_path, encoding="utf-8") as f:
        doc = json.load(f)
    out = set()

    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == "Text" and c.get("text"):
                out.add(c["text"])
        for ch in o.get("children", []):
            walk(ch)
    for o in doc["objects"]:
        walk(o)
    return out


if not shutil.which("xvfb-run"):
    print("window e2e: skipped: xvfb-run is not installed (Debian packages xvfb and xauth)")
    sys.exit(0)

work = tempfile.mkdtemp(prefix="window-e2e-")
try:
    shot = os.path.join(work, "out.png")
    data = os.path.join(work, "data")
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    p = subprocess.run(["xvfb-run", "-a", EXE, "--data-dir", data, "--frames", "240", "--screenshot", shot],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300, env=env)
    check("screenshot run", p.returncode == 0, "exit %d: %s" % (p.returncode, (p.stdout + p.stderr)[-600:]))
    check("screenshot run", "running in a window" in p.stdout + p.stderr, "did not say it opened a window")
    if p.returncode == 0:
        w, h, rows = read_png(shot)
        check("size", (w, h) == (540, 960), "picture is %dx%d" % (w, h))
        drawn = sum(1 for row in rows for x in range(w)
                    if max(abs(row[4 * x + k] - CLEAR[k]) for k in range(3)) > 8)
        share = drawn / float(w * h)
        check("not blank", share >= 0.05, "only %.1f%% drawn" % (100 * share))
        with open(shot + ".texts.json", encoding="utf-8") as f:
            runs = json.load(f)
        # Room names show only while the map is dragged; the goods bar's world label of a
        # new player is always drawn.
        known = labels(SCENE) | {"Lv.1"}
        found = [r for r in runs if r["text"] in known]
        check("label", bool(found), "no room or world label among %r" % [r["text"] for r in runs][:10])
        for r in found[:1]:
            x, y, rw, rh = r["rect"]
            colour = [round(v * 255) for v in r["color"][:3]]
            ink = sum(1 for yy in range(max(0, y), min(h, y + rh)) for xx in range(max(0, x), min(w, x + rw))
                      if max(abs(rows[yy][4 * xx + k] - colour[k]) for k in range(3)) <= 24)
            check("label colour", ink > 10, "%r: %d pixels of its colour in its rect" % (r["text"], ink))
            print("window e2e: %dx%d, %.1f%% drawn, label %r at %r, %d pixels of its colour"
                  % (w, h, 100 * share, r["text"], r["rect"], ink))
    # --headless opens no window, even with a display.
    p = subprocess.run(["xvfb-run", "-a", EXE, "--headless", "--data-dir", data + "2", "--frames", "3"],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120, env=env)
    out = p.stdout + p.stderr
    check("--headless", p.returncode == 0 and "headless run of 3 frames" in out and "running in a window" not in out,
          out[-300:])
finally:
    shutil.rmtree(work, ignore_errors=True)

for f in failures:
    print("FAIL " + f)
print("window e2e: %d failures" % len(failures))
sys.exit(1 if failures else 0)
