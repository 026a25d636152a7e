"""Reads the row classes and enumerations from their C++ declarations.

The C++ headers are the one place where a table's columns are declared: every row class is
a list macro of C(type, Name) entries in file order, and every enumeration an X(Name, value)
list. Reading them here means the generated files can never drift from the code.
"""

import os
import re

ROWS_DIR = os.path.join("src", "tables", "rows")
ENUM_HEADERS = [os.path.join("src", "core", "GameEnums.h"), os.path.join("src", "tables", "TableEnums.h")]


def _joined_defines(text):
    """Every #define with its continuation lines joined: (name, params, body)."""
    text = text.replace("\\\n", " ")
    out = []
    for m in re.finditer(r"^#define\s+(\w+)\(([^)]*)\)(.*)$", text, re.M):
        out.append((m.group(1), m.group(2).replace(" ", ""), m.group(3)))
    return out


class Column:
    def __init__(self, name, kind, enum=None):
        self.name = name
        self.kind = kind  # int, float, bool, string, intlist, stringlist, enum
        self.enum = enum

    def __repr__(self):
        return "Column(%s, %s)" % (self.name, self.enum or self.kind)


class Enum:
    def __init__(self, name, entries):
        self.name = name
        self.entries = entries  # list of (name, value) in declaration order

    def value_of(self, text):
        """The number a cell text stands for, or None when the cell would fail to parse."""
        t = text.strip()
        if re.fullmatch(r"[+-]?\d+", t):
            v = int(t)
            return v if any(v == value for _, value in self.entries) else None
        for name, value in sorted(self.entries, key=lambda e: e[1]):
            if name.lower() == t.lower():
                return value
        return None

    def name_of(self, value):
        for name, v in self.entries:
            if v == value:
                return name
        raise KeyError("%s has no value %r" % (self.name, value))


_KINDS = {
    "int": "int",
    "float": "float",
    "bool": "bool",
    "std::string": "string",
    "Moru::IntList": "intlist",
    "Moru::StringList": "stringlist",
}


def read_enums(root):
    enums = {}
    for rel in ENUM_HEADERS:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        lists = {}
        for name, params, body in _joined_defines(text):
            if params == "X":
                lists[name] = [(n, int(v)) for n, v in re.findall(r"X\((\w+),\s*(-?\d+)\)", body)]
        for m in re.finditer(r"MORU_DEFINE_ENUM\((\w+),\s*(\w+)\)", text):
            enums[m.group(1)] = Enum(m.group(1), lists[m.group(2)])
    return enums


def read_row_classes(root, enums):
    """Row class name ("DRRoomHall") -> list of Column, from every header of the rows folder."""
    classes = {}
    for fname in sorted(os.listdir(os.path.join(root, ROWS_DIR))):
        if not fname.endswith(".h"):
            continue
        with open(os.path.join(root, ROWS_DIR, fname), encoding="utf-8") as f:
            text = f.read()
        lists = {}
        families = []
        for name, params, body in _joined_defines(text):
            if params == "C,G":
                cols = []
                for ctype, cname in re.findall(r"\bC\(([\w:]+),\s*(\w+)\)", body):
                    if ctype in _KINDS:
                        cols.append(Column(cname, _KINDS[ctype]))
                    elif ctype.startswith("Moru::") and ctype[6:] in enums:
                        cols.append(Column(cname, "enum", ctype[6:]))
                    else:
                        raise ValueError("%s: column %s has a kind the generator does not know: %s" % (fname, cname, ctype))
                lists[name] = cols
            elif params == "X":
                families.append(body)
        for body in families:
            for cls, lst in re.findall(r"\bX\((DR\w+),\s*(\w+)\)", body):
                if lst in lists:
                    classes[cls] = lists[lst]
    return classes
