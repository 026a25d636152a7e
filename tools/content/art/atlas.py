"""Packs sprites onto atlas pages and writes the collection asset that names them."""

import io

from PIL import Image

PAGE = 1024
PAD = 2


def pack(sprites):
    """sprites: [(name, image, border)] -> (pages as images, {name: [page, x, y, w, h, (border)]})."""
    order = sorted(sprites, key=lambda s: (-s[1].size[1], -s[1].size[0], s[0]))
    pages, cells = [], {}
    page = None
    x = y = row = 0
    for name, img, border in order:
        w, h = img.size
        if page is None or x + w + PAD > PAGE:
            x, y, row = PAD, y + row + PAD, 0
        if page is None or y + h + PAD > PAGE:
            page = Image.new("RGBA", (PAGE, PAGE), (0, 0, 0, 0))
            pages.append(page)
            x, y, row = PAD, PAD, 0
        page.paste(img, (x, y))
        cell = [len(pages) - 1, x, y, w, h]
        if border:
            cell += list(border)
        cells[name] = cell
        x += w + PAD
        row = max(row, h)
    return pages, cells


def png(img):
    """A page as PNG bytes: 256 colours with alpha, written the same way every run."""
    q = img.quantize(colors=256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    out = io.BytesIO()
    q.save(out, format="PNG", optimize=False, compress_level=9)
    return out.getvalue()
