"""Contact sheets of the committed art: sprites.png (every sprite of the collection with
its name) and models.png (every model, drawn the way the window draws it: faces turned
away dropped, the rest far to near, shaded by the same fixed light)."""

import json
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
GAME = os.path.join(ROOT, "content")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LIGHT = (-0.35, 0.8, -0.5)


def _font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def sprites_sheet(out):
    with open(os.path.join(GAME, "Assets/GameMain/SpriteCollection/SpriteCollection.asset"), encoding="utf-8") as f:
        doc = json.load(f)
    pages = [Image.open(os.path.join(GAME, a["texture"])).convert("RGBA") for a in doc["atlases"]]
    names = sorted(doc["sprites"])
    cell_w, cell_h, cols = 112, 74, 18
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell_w, rows * cell_h), (236, 230, 218))
    d = ImageDraw.Draw(sheet)
    font = _font(9)
    for i, name in enumerate(names):
        page, x, y, w, h = doc["sprites"][name][:5]
        img = pages[page].crop((x, y, x + w, y + h))
        scale = min(1.0, 48.0 / max(w, h))
        img = img.resize((max(1, int(w * scale)), max(1, int(h * scale))), Image.LANCZOS)
        cx, cy = (i % cols) * cell_w, (i // cols) * cell_h
        sheet.paste(img, (cx + (cell_w - img.size[0]) // 2, cy + 3 + (48 - img.size[1]) // 2), img)
        label = name if len(name) <= 24 else name[:11] + "…" + name[-12:]
        d.text((cx + cell_w // 2, cy + 62), label, fill=(40, 30, 24), font=font, anchor="mm")
    sheet.quantize(colors=128, method=Image.Quantize.MEDIANCUT).save(out, optimize=True)
    return len(names)


def _normal(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return [x / length for x in n]


def draw_model(doc, size, yaw, pitch):
    """The model seen from a camera turned by yaw and pitch (degrees), orthographic."""
    pts = doc["frames"][0]
    verts = [pts[i:i + 3] for i in range(0, len(pts), 3)]
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))

    def view(p):
        x, y, z = p[0] * cy - p[2] * sy, p[1], p[0] * sy + p[2] * cy
        return x, y * cp - z * sp, y * sp + z * cp  # screen x, screen y, depth
    vs = [view(p) for p in verts]
    xs, ys = [v[0] for v in vs], [v[1] for v in vs]
    span = max(max(xs) - min(xs), max(ys) - min(ys), 1e-3)
    mx, my = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    k = size * 0.8 / span
    img = Image.new("RGB", (size, size), (46, 40, 38))
    d = ImageDraw.Draw(img)
    colors = [tuple(int(c[i:i + 2], 16) for i in (0, 2, 4)) for c in doc["colors"]]
    faces = doc["faces"]
    eye = view((0, 0, -1))
    items = []
    for i in range(0, len(faces), 4):
        a, b, c, col = faces[i:i + 4]
        n = _normal(verts[a], verts[b], verts[c])
        vn = view(n)
        if vn[2] >= 0:  # faces the camera only when it points towards the viewer (-depth)
            continue
        depth = vs[a][2] + vs[b][2] + vs[c][2]
        light = 0.55 + 0.45 * max(0.0, sum(n[j] * LIGHT[j] / 1.04 for j in range(3)))
        items.append((depth, [(size / 2 + (vs[j][0] - mx) * k, size / 2 - (vs[j][1] - my) * k) for j in (a, b, c)],
                      tuple(min(255, int(v * light)) for v in colors[col])))
    for _depth, poly, col in sorted(items, key=lambda t: -t[0]):
        d.polygon(poly, fill=col)
    del eye
    return img


def models_sheet(out):
    folder = os.path.join(GAME, "Assets/GameMain/Models")
    names = sorted(f[:-6] for f in os.listdir(folder) if f.endswith(".model"))
    cell, cols = 140, 12
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell, rows * (cell + 16)), (236, 230, 218))
    d = ImageDraw.Draw(sheet)
    font = _font(9)
    for i, name in enumerate(names):
        with open(os.path.join(folder, name + ".model"), encoding="utf-8") as f:
            doc = json.load(f)
        x, y = (i % cols) * cell, (i // cols) * (cell + 16)
        sheet.paste(draw_model(doc, cell // 2 - 2, 200, -20), (x + 1, y + 1))
        sheet.paste(draw_model(doc, cell // 2 - 2, 180, -80), (x + cell // 2 + 1, y + 1))
        label = name if len(name) <= 26 else name[:12] + "…" + name[-12:]
        d.text((x + cell // 2, y + cell // 2 + 10), label, fill=(40, 30, 24), font=font, anchor="mm")
    sheet = sheet.crop((0, 0, sheet.size[0], rows * (cell // 2 + 20)))
    sheet.quantize(colors=128, method=Image.Quantize.MEDIANCUT).save(out, optimize=True)
    return len(names)


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    n = sprites_sheet(os.path.join(out_dir, "sprites.png"))
    m = models_sheet(os.path.join(out_dir, "models.png"))
    print("gallery: %d sprites in %s, %d models in %s" % (n, os.path.join(out_dir, "sprites.png"), m,
                                                          os.path.join(out_dir, "models.png")))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "screenshots"))
