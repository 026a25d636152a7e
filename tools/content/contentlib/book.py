"""Tables and dictionary texts as the sources build them, checked and rendered as text.

A source adds rows with named cells; the book checks every cell against the kind its column
has in the C++ row class, gives every table text a stable dictionary key, and renders the
tab-separated files in the exact framing the table reader expects.
"""

import json
import math
import re

from . import schema

INT_RE = re.compile(r"\s*[+-]?\d+\s*")
FLOAT_RE = re.compile(r"\s*[+-]?(\d[\d,]*)?(\.\d+)?([eE][+-]?\d+)?\s*")

# Table texts get keys from one million up: a block of 10000 keys per (table, column), the
# slot inside the block coming from the row id. Blocks are handed out in this order and the
# list only ever grows, so regenerating never renumbers a text.
TEXT_KEY_BASE = 1000000
TEXT_BLOCK_SIZE = 10000


class Text:
    """A dictionary text given in both languages; a table cell holding one gets its key."""

    def __init__(self, zh, en):
        self.zh = zh
        self.en = en


def T(zh, en):
    return Text(zh, en)


def fnum(v):
    """A float cell: '.' as the point, no exponent, no trailing zeros."""
    if isinstance(v, bool):
        raise ValueError("a boolean is no number")
    if isinstance(v, int):
        return str(v)
    if not math.isfinite(v):
        raise ValueError("a number cell must be finite")
    s = "%.6f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def big(v):
    """A big number in its stored form: mantissa, then '_' and the power of one thousand."""
    if v < 0:
        raise ValueError("big numbers are never negative")
    p = 0
    m = float(v)
    while m >= 1000:
        m /= 1000.0
        p += 1
    m = round(m, 2)
    if m >= 1000:
        m /= 1000.0
        p += 1
        m = round(m, 2)
    text = fnum(m)
    return text if p == 0 else "%s_%d" % (text, p)


def check_plain_text(text, where):
    for bad, what in (("\t", "a TAB"), ("\n", "a line break"), ("\r", "a line break"), ("\\", "a backslash")):
        if bad in text:
            raise ValueError("%s: a cell holds %s: %r" % (where, what, text))
    if text.startswith('"') or text.endswith('"'):
        raise ValueError("%s: a cell starts or ends with a double quote: %r" % (where, text))


def json_cell(obj):
    """A JSON object for a cell: compact, and free of the '#' that joins action parameters."""
    text = json.dumps(obj, ensure_ascii=False, separators=(",", ":"))
    if "#" in text:
        raise ValueError("JSON cells must not hold '#': %s" % text)
    return text


class Table:
    def __init__(self, book, name, columns):
        self.book = book
        self.name = name
        self.columns = columns
        self.by_name = {c.name: c for c in columns}
        self.rows = []  # (id, comment, [cells])
        self.ids = set()

    def add(self, id, comment, **cells):
        if not isinstance(id, int) or isinstance(id, bool):
            raise ValueError("%s: row id %r is not an int" % (self.name, id))
        if id in self.ids:
            raise ValueError("%s: duplicate row id %d" % (self.name, id))
        unknown = set(cells) - set(self.by_name)
        if unknown:
            raise ValueError("%s row %d: no column %s" % (self.name, id, ", ".join(sorted(unknown))))
        check_plain_text(comment, "%s row %d comment" % (self.name, id))
        out = []
        for col in self.columns:
            where = "%s row %d %s" % (self.name, id, col.name)
            out.append(self._cell(col, cells.get(col.name), id, where))
        self.ids.add(id)
        self.rows.append((id, comment, out))
        return self

    def _cell(self, col, v, id, where):
        enums = self.book.enums
        if isinstance(v, Text):
            if col.kind != "string":
                raise ValueError("%s: a text goes only in a string column" % where)
            return self.book.table_text(self.name, col.name, id, v)
        k = col.kind
        if k == "int":
            if v is None:
                v = 0
            if isinstance(v, bool) or not isinstance(v, (int, str)):
                raise ValueError("%s: %r is no int" % (where, v))
            s = str(v)
            if not INT_RE.fullmatch(s) or not (-2**31 <= int(s) < 2**31):
                raise ValueError("%s: %r is no int" % (where, v))
            return s
        if k == "float":
            if v is None:
                v = 0
            s = v if isinstance(v, str) else fnum(v)
            if not FLOAT_RE.fullmatch(s) or not any(ch.isdigit() for ch in s):
                raise ValueError("%s: %r is no float" % (where, v))
            return s
        if k == "bool":
            if v is None:
                v = False
            if not isinstance(v, bool):
                raise ValueError("%s: %r is no bool" % (where, v))
            return "True" if v else "False"
        if k == "enum":
            e = enums[col.enum]
            if v is None:
                v = 0 if any(val == 0 for _, val in e.entries) else e.entries[0][1]
            if isinstance(v, int) and not isinstance(v, bool):
                return e.name_of(v)
            if not isinstance(v, str) or e.value_of(v) is None:
                raise ValueError("%s: %r is no %s" % (where, v, col.enum))
            return v
        if k in ("intlist", "stringlist"):
            if v is None:
                return ""
            if not isinstance(v, (list, tuple)):
                raise ValueError("%s: a list column takes a list" % where)
            items = [str(x) for x in v]
            if any(x == "" or "," in x for x in items):
                raise ValueError("%s: empty or comma-holding list piece" % where)
            if k == "intlist" and not all(INT_RE.fullmatch(x) for x in items):
                raise ValueError("%s: %r holds a piece that is no int" % (where, v))
            s = ",".join(items)
            check_plain_text(s, where)
            return s
        # string
        if v is None:
            return ""
        if isinstance(v, bool):
            raise ValueError("%s: write booleans as text explicitly" % where)
        s = fnum(v) if isinstance(v, float) else str(v)
        check_plain_text(s, where)
        return s

    def render(self):
        lines = ["\t".join(["#", "Id", "Comment"] + [c.name for c in self.columns])]
        lines.append("\t".join(["#", "int", ""] + [c.enum or c.kind for c in self.columns]))
        for id, comment, cells in self.rows:
            lines.append("\t".join(["", str(id), comment] + cells))
        return "\n".join(lines) + "\n"


class Book:
    def __init__(self, root, text_blocks, text_slots):
        self.enums = schema.read_enums(root)
        self.classes = schema.read_row_classes(root, self.enums)
        self.tables = {}
        self.order = []
        self.texts = {}  # key -> (comment, zh, en)
        self.text_blocks = {b: i for i, b in enumerate(text_blocks)}
        self.text_slots = text_slots

    def table(self, name):
        if name in self.tables:
            return self.tables[name]
        cls = "DR" + name
        if cls not in self.classes:
            raise ValueError("no row class %s" % cls)
        t = Table(self, name, self.classes[cls])
        self.tables[name] = t
        self.order.append(name)
        return t

    def enum_value(self, enum, text):
        return self.enums[enum].value_of(text)

    def fixed(self, key, zh, en, comment=""):
        """A text whose key the code names."""
        self._add_text(str(key), comment, zh, en)

    def table_text(self, table, column, id, text):
        block = self.text_blocks.get((table, column))
        if block is None:
            raise ValueError("%s.%s has no text block" % (table, column))
        slot = self.text_slots.get(table, lambda i: i)(id)
        if not 0 <= slot < TEXT_BLOCK_SIZE:
            raise ValueError("%s row %d: text slot %d out of range" % (table, id, slot))
        key = str(TEXT_KEY_BASE + block * TEXT_BLOCK_SIZE + slot)
        self._add_text(key, "%s.%s %d" % (table, column, id), text.zh, text.en)
        return key

    def _add_text(self, key, comment, zh, en):
        if key in self.texts:
            raise ValueError("dictionary key %s given twice" % key)
        for t in (key, comment):
            check_plain_text(t, "dictionary key %s" % key)
        # The dictionary writes a line break inside a text as the two characters "\\n".
        for t in (zh, en):
            check_plain_text(t.replace("\\n", ""), "dictionary key %s" % key)
        if not zh or not en:
            raise ValueError("dictionary key %s needs both languages" % key)
        self.texts[key] = (comment, zh, en)

    def render_dictionary(self):
        def order(k):
            return (0, int(k), "") if k.isdigit() else (1, 0, k)

        lines = ["#\tExcelLanguage", "#\tId\tComment\tChineseSimplified\tEnglish"]
        for key in sorted(self.texts, key=order):
            comment, zh, en = self.texts[key]
            lines.append("\t".join(["", key, comment, zh, en]))
        return "\n".join(lines) + "\n"
