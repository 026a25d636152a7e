#!/usr/bin/env python3
"""Writes our data set: every table, the dictionary, the configuration, the scenes and the
behaviour trees.

    tools/content/generate.py          write the files under content/Assets/GameMain/
    tools/content/generate.py --check  fail (exit 1) when a written file would differ

Column layouts come from the C++ row classes, so a table file cannot drift from its code.
The output is deterministic: running it twice gives the same bytes.
"""

import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source folders free of caches

# The art is drawn with Pillow (Debian's python3-pil); a python3 without it hands over to
# the system's, which scripts/install-deps provides it to.
try:
    import PIL  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise SystemExit("generate.py: Pillow is missing (Debian package python3-pil; scripts/install-deps installs it)")

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "src"))
sys.path.insert(0, os.path.join(HERE, "art"))

from contentlib.book import Book  # noqa: E402
import battles  # noqa: E402
import colony  # noqa: E402
import combat  # noqa: E402
import economy  # noqa: E402
import entities  # noqa: E402
import forms  # noqa: E402
import guide  # noqa: E402
import heroes  # noqa: E402
import occupy  # noqa: E402
import prefabs  # noqa: E402,F401  (adds the colony's template builders)
import scenes  # noqa: E402
import shell  # noqa: E402
import shop  # noqa: E402
import templates  # noqa: E402
import tasks  # noqa: E402
import texts  # noqa: E402
import trees  # noqa: E402
from textblocks import TEXT_BLOCKS, TEXT_SLOTS  # noqa: E402
import build as art  # noqa: E402

GAME_MAIN = os.path.join(ROOT, "content", "Assets", "GameMain")
# Bump when the data set changes in a way a reader should notice; the configuration carries it.
CONTENT_VERSION = "1"


def startup_tables():
    """The load list, read from the C++ source that start-up uses."""
    with open(os.path.join(ROOT, "src", "tables", "DataTableExtension.cpp"), encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("DataTableNames()"):]
    body = body[body.index("{", body.index("names")) + 1:body.index("};")]
    return re.findall(r'"(\w+)"', body)


def build():
    book = Book(ROOT, TEXT_BLOCKS, TEXT_SLOTS)
    # Economy first: the other sources name its award and condition rows.
    for module in (economy, entities, shell, colony, combat, heroes, battles, tasks, guide, shop):
        module.build(book)
    texts.build(book)

    names = startup_tables()
    missing = [n for n in names if n not in book.tables]
    extra = [n for n in book.tables if n not in names]
    if missing or extra:
        raise SystemExit("tables and the load list disagree: missing %s, not loaded %s" % (missing, extra))

    files = {}
    for name in names:
        files[os.path.join("DataTables", name + ".txt")] = book.tables[name].render()
    files[os.path.join("DataTables", "ExcelLanguage.txt")] = book.render_dictionary()
    # The configuration in the tables' framing: a heading, then marker, name, comment, value.
    # The game server of the cloud copy: no host, so the game plays offline until one is set.
    files[os.path.join("Configs", "DefaultConfig.txt")] = (
        "#\tName\tComment\tValue\n" "\tContentVersion\tversion of the data set\t%s\n" % CONTENT_VERSION
        + "\tGameServerHost\tgame server address, none: offline\t\n"
        "\tGameServerPort\tgame server port\t7350\n"
        "\tGameServerKey\tgame server key\ttramplewix\n"
        # The side channel: no address service, so nothing is sent until one is set; the
        # servers it names are used only when their scheme and host are listed here.
        "\tSideChannelHttpIP\tside channel address service, none: offline\t\n"
        "\tSideChannelAllowedHosts\tside channel servers, scheme://host joined by |\t\n"
        "\tSideChannelSignKey\tside channel signing key\tvelmira-sign-49\n")
    # Built into the application beside the assets: the build information, a text asset
    # holding JSON (only the version check reads the addresses, and with none set the game
    # never checks), and the loading view, shown before any table or form exists.
    files[os.path.join(BUILTIN, "BuildInfo.txt")] = json.dumps(
        {"GameVersion": "0.1.0", "InternalGameVersion": 1, "CheckVersionUrl": "", "WindowsAppUrl": "",
         "MacOSAppUrl": "", "IOSAppUrl": "", "AndroidAppUrl": ""}, indent=2) + "\n"
    files[os.path.join(BUILTIN, "Prefabs", "Load", "UILoadingView.json")] = json.dumps(
        scenes.loading_view(), indent=1, ensure_ascii=False) + "\n"
    # The tutorial's mask, made when a step first highlights something.
    files[os.path.join(BUILTIN, "GuideMode", "GuideSystem.json")] = json.dumps(guide.mask(), indent=1) + "\n"
    # The behaviour trees, loaded by name from the built-in folder.
    for name, doc in trees.build().items():
        files[os.path.join(BUILTIN, "BehaviorTree", name + ".json")] = json.dumps(doc, indent=1) + "\n"
    for fname, doc in scenes.build().items():
        art.dress_scene(doc)
        files[os.path.join("Scenes", fname)] = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    # The occupy war's stages and levels, and its two battle forms.
    for fname, doc in occupy.level_data().items():
        files[os.path.join("LevelData", fname)] = json.dumps(doc, indent=1) + "\n"
    for fname, doc in occupy.forms().items():
        art.dress_form(fname, doc)
        files[os.path.join("Prefabs", "UI", fname)] = json.dumps(doc, indent=1) + "\n"
    # The icon flight's fly objects.
    for fname, doc in scenes.fly_assets().items():
        files[os.path.join("UI", "UIIconFlyAni", fname)] = json.dumps(doc, indent=1) + "\n"
    # Entity templates and the animator controllers they name.
    prefabs, animators = templates.build(book, combat.corpse_pieces())
    for rel, doc in prefabs.items():
        art.dress_entity(rel, doc)
        files[os.path.join("Prefabs", "Entities", *rel.split("/"))] = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    for rel, doc in animators.items():
        files[os.path.join(*rel.split("/"))] = json.dumps(doc, indent=1) + "\n"
    # Form templates, written from the widget paths the form classes declare.
    for fname, doc in forms.build(ROOT).items():
        art.dress_form(fname, doc)
        folder = DEVELOPER_UI if fname[:-len(".prefab")] in forms.DEVELOPER_FORMS else os.path.join("Prefabs", "UI")
        files[os.path.join(folder, fname)] = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    # The art: every sprite and model the files above and the code name.
    files.update(art.build(ROOT, files, {n: book.tables[n].render() for n in names}))
    return files


# The built-in folder, relative to GameMain: it lies beside Assets in the content folder.
BUILTIN = os.path.join("..", "..", "Builtin")
# The developer build's own templates: a folder of the content's layout beside Assets, which
# only that build reads (DeveloperFolder in GameEntry.cpp).
DEVELOPER = os.path.join("..", "..", "Developer")
DEVELOPER_UI = os.path.join(DEVELOPER, "Assets", "GameMain", "Prefabs", "UI")
# Folders whose every file the generator owns; a file there that it did not write is stale.
OWNED = [DEVELOPER, "DataTables", "Scenes", "LevelData", "Configs", "SpriteCollection", "Models", os.path.join("Prefabs", "Entities"), "Animators",
         os.path.join("Prefabs", "UI"), os.path.join("UI", "UIIconFlyAni"), os.path.join(BUILTIN, "Prefabs", "Load"),
         os.path.join(BUILTIN, "BehaviorTree"), os.path.join(BUILTIN, "GuideMode")]


def main(argv):
    check = "--check" in argv
    files = build()
    stale = []
    for folder in OWNED:
        d = os.path.join(GAME_MAIN, folder)
        for base, _dirs, names in sorted(os.walk(d)):
            for f in sorted(names):
                rel = os.path.relpath(os.path.join(base, f), GAME_MAIN)
                if rel not in files:
                    stale.append(rel)
    changed = []
    for rel, text in sorted(files.items()):
        path = os.path.join(GAME_MAIN, rel)
        old = None
        binary = isinstance(text, bytes)  # images
        if os.path.exists(path):
            with open(path, "rb") if binary else open(path, encoding="utf-8", newline="") as f:
                old = f.read()
        if old != text:
            changed.append(rel)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") if binary else open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
    if not check:
        for rel in stale:
            os.remove(os.path.join(GAME_MAIN, rel))
    if check and (changed or stale):
        for rel in changed:
            print("out of date: %s" % os.path.relpath(os.path.join(GAME_MAIN, rel), ROOT))
        for rel in stale:
            print("not generated: %s" % os.path.relpath(os.path.join(GAME_MAIN, rel), ROOT))
        print("run tools/content/generate.py and commit the result")
        return 1
    if not check:
        print("%d files, %d written, %d removed" % (len(files), len(changed), len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
