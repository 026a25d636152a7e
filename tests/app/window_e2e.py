#!/usr/bin/env python3
"""The game in a real window under Xvfb, as a player sees it, on three starts:

1. a new player's first frame and 10 s later: the colony drawn, the top bar in the top
   tenth and the bottom bar in the bottom tenth of the picture, their buttons labelled;
2. a returning player (a save with the camera set and ants at work): at least ten work
   ants drawn, moving between two frames, the room names and levels shown;
3. a new player who taps a "Coming soon" box and waits 5 s: the colony still drawn.

On every shot: no text equal to an object, asset or sprite name, no unfilled "{n}", no
magenta marker. usage: window_e2e.py EXE CONTENT_DIR [SHOT_DIR]  (SHOT_DIR keeps the
pictures). Reports itself skipped (exit 0) when xvfb-run is not installed.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from gamefiles import read_png, read_settings, write_settings

EXE, CONTENT = sys.argv[1], sys.argv[2]
KEEP = sys.argv[3] if len(sys.argv) > 3 else None
if KEEP:
    os.makedirs(KEEP, exist_ok=True)
GAME = os.path.join(CONTENT, "Assets", "GameMain")
CLEAR = (24, 22, 28)
W, H = 540, 960
RETURN_FRAMES = (900, 930)
failures = []


def check(name, ok, detail):
    if not ok:
        failures.append("%s: %s" % (name, detail))
    return ok


# ---- what must never be shown -------------------------------------------------------------

def dictionary_texts():
    out = set()
    with open(os.path.join(GAME, "DataTables", "ExcelLanguage.txt"), encoding="utf-8") as f:
        for line in f:
            out.update(line.rstrip("\n").split("\t")[2:])
    return out


def names_never_shown():
    """Object names of the templates and scenes, asset names, sprite and model names."""
    names = set()

    def walk(o):
        names.add(o.get("name", ""))
        for ch in o.get("children", []):
            walk(ch)
    for path in glob.glob(os.path.join(GAME, "Prefabs", "**", "*.prefab"), recursive=True) + \
            glob.glob(os.path.join(GAME, "Scenes", "*.scene")):
        names.add(os.path.splitext(os.path.basename(path))[0])
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        for o in doc.get("objects", [doc] if "name" in doc else []):
            walk(o)
    with open(os.path.join(GAME, "SpriteCollection", "SpriteCollection.asset"), encoding="utf-8") as f:
        for n in json.load(f)["sprites"]:
            names.update((n, n.rsplit("/", 1)[-1]))
    names.update(os.path.splitext(n)[0] for n in os.listdir(os.path.join(GAME, "Models")))
    # A text that is also a dictionary text is the player's, whatever an object is called.
    return {n for n in names if n and not n.isdigit()} - dictionary_texts()


NEVER = names_never_shown()


def room_names():
    """The rooms' names as the dictionary gives them (keys 47130 on, the mines' 47150 on)."""
    out = set()
    with open(os.path.join(GAME, "DataTables", "ExcelLanguage.txt"), encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) >= 4 and cells[1].isdigit() and (47130 <= int(cells[1]) <= 47154):
                out.update(cells[3:])
    return out


ROOM_NAMES = room_names()


def run(data, frames, shot, taps=()):
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % (W, H), EXE, "--data-dir", data, "--frames", str(frames),
           "--screenshot", shot]
    for t in taps:
        cmd += ["--tap", t]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300, env=env)
    out = p.stdout + p.stderr
    if not check(shot, p.returncode == 0 and "running in a window" in out, "exit %d: %s" % (p.returncode, out[-600:])):
        return None
    w, h, rows = read_png(shot)
    check(shot, (w, h) == (W, H), "picture is %dx%d" % (w, h))
    with open(shot + ".texts.json", encoding="utf-8") as f:
        texts = json.load(f)["texts"]
    shown = [t["text"] for t in texts]
    check(shot, not [t for t in shown if t in NEVER], "names shown as text: %r" % [t for t in shown if t in NEVER][:8])
    check(shot, not [t for t in shown if re.search(r"\{\d+\}", t)], "unfilled placeholders: %r" %
          [t for t in shown if re.search(r"\{\d+\}", t)][:5])
    magenta = sum(1 for row in rows for x in range(w) if row[4 * x] == 255 and row[4 * x + 1] == 0 and row[4 * x + 2] == 255)
    check(shot, magenta == 0, "%d pixels of the missing-sprite marker" % magenta)
    if KEEP:
        shutil.copy(shot, os.path.join(KEEP, os.path.basename(shot)))
    return {"rows": rows, "texts": texts, "log": out}


def coverage(shot, y0=0, y1=H):
    rows = shot["rows"]
    drawn = sum(1 for y in range(y0, y1) for x in range(W)
                if max(abs(rows[y][4 * x + k] - CLEAR[k]) for k in range(3)) > 8)
    return drawn / float(W * (y1 - y0))


def texts_in(shot, y0, y1):
    return [t for t in shot["texts"] if t["rect"][1] >= y0 and t["rect"][1] + t["rect"][3] <= y1]


def ant_blobs(shot):
    """Centres of the russet blobs of work ants between the bars (flat shading keeps their
    colour's proportions: red well above green, green above blue)."""
    rows = shot["rows"]
    y0, y1 = H // 10 + 20, H - H // 10 - 20
    mask = set()
    for y in range(y0, y1):
        row = rows[y]
        for x in range(W):
            r, g, b = row[4 * x], row[4 * x + 1], row[4 * x + 2]
            if 70 <= r and g <= 0.58 * r and b <= 0.36 * r and g >= 0.38 * r:
                mask.add((x, y))
    blobs, seen = [], set()
    for p in sorted(mask):
        if p in seen:
            continue
        stack, pts = [p], []
        seen.add(p)
        while stack:
            x, y = stack.pop()
            pts.append((x, y))
            for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if q in mask and q not in seen:
                    seen.add(q)
                    stack.append(q)
        if len(pts) >= 12:
            blobs.append((sum(x for x, _ in pts) / len(pts), sum(y for _, y in pts) / len(pts), len(pts)))
    return blobs


# ---- a returning player's save ----------------------------------------------------------------

def returning_player(data):
    """A new player's save from a short headless run, then set as a player who has played:
    the tutorial's camera set, every guide done, ants at rest, on the plants and digging."""
    p = subprocess.run([EXE, "--headless", "--frames", "120", "--data-dir", data], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True, timeout=300)
    check("fixture", p.returncode == 0, p.stdout[-300:] + p.stderr[-300:])
    path = os.path.join(data, "Settings.dat")
    head, entries = read_settings(path)
    save = json.loads(entries["OOOOOO1"])
    save["saveGuideData"].update({"cameraSet": True, "allGuideFinish": True})
    world = save["saveWorldDatas"]["1"]
    world["roomQueen"]["workAntLimit"] = 30
    world["saveFreeAntData"]["antAssignNum"] = 3
    world["savePlantCollectionData"]["antAssignNum"] = 3
    world["digData"]["antAssignNum"] = 8
    # The plant store's soil is being dug: the diggers walk down into the nest and back.
    world["saveRoomPlantStoreData"].update({"roomState": 2, "diggingPos": 1})
    entries["OOOOOO1"] = json.dumps(save, separators=(",", ":"), ensure_ascii=False)
    write_settings(path, head, entries)


if not shutil.which("xvfb-run"):
    print("window e2e: skipped: xvfb-run is not installed (Debian packages xvfb and xauth)")
    sys.exit(0)

work = tempfile.mkdtemp(prefix="window-e2e-")
try:
    # 1. A new player: the first frame of the colony and 10 s later.
    for frames, name in ((30, "new_player_first.png"), (630, "new_player.png")):
        data = os.path.join(work, "new%d" % frames)
        shot = run(data, frames, os.path.join(work, name))
        if not shot:
            continue
        share = coverage(shot)
        check(name, share >= 0.3, "only %.1f%% of the picture drawn" % (100 * share))
        top = texts_in(shot, 0, H // 10)
        bottom = texts_in(shot, H - H // 10, H)
        check(name, any(t["text"] == "1500" for t in top), "the goods' amounts are not in the top tenth: %r" %
              [t["text"] for t in shot["texts"]][:12])
        check(name, len(bottom) >= 7, "the bottom bar's buttons are not labelled in the bottom tenth: %r" %
              [t["text"] for t in bottom])
        bars = coverage(shot, 0, H // 10) + coverage(shot, H - H // 10, H)
        check(name, bars > 1.8, "the bars do not fill their tenths (%.2f)" % bars)
        print("window e2e: %s: %.1f%% drawn, %d texts up top, %d labels in the bottom bar" %
              (name, 100 * share, len(top), len(bottom)))

    # 2. A returning player: ants at work, moving; room names with their levels.
    data = os.path.join(work, "returning")
    returning_player(data)
    shots = []
    for frames in RETURN_FRAMES:
        copy = data + "-%d" % frames
        shutil.copytree(data, copy)
        # The start-up popups (the boost packs, a pack offer, then the day's sign-in) closed with their crosses,
        # then a finger resting on the map from before the first shot: the room names show.
        shots.append(run(copy, frames, os.path.join(work, "returning_player%s.png" % (
            "" if frames == RETURN_FRAMES[0] else "_later")), taps=["494,200@300", "500,175@420", "497,124@560",
                                                                    "300,700@%d-%d" % (RETURN_FRAMES[0] - 20,
                                                                                       RETURN_FRAMES[1] + 10)]))
    if all(shots):
        a, b = ant_blobs(shots[0]), ant_blobs(shots[1])
        check("returning", len(a) >= 10, "%d ants drawn" % len(a))
        moved = sum(1 for (x, y, _n) in b if min(((x - u) ** 2 + (y - v) ** 2 for u, v, _m in a), default=1e9) > 4)
        check("returning", moved >= 5, "%d of %d ants moved between the frames" % (moved, len(b)))
        shown = [t["text"] for t in shots[0]["texts"]]
        rooms = [t for t in shown if t in ROOM_NAMES]
        check("returning", len(rooms) >= 2, "room names not shown: %r" % shown[:16])
        # A room past its digging carries its level under its name (the colony's own level
        # is the top bar's).
        levels = [t for t in texts_in(shots[0], H // 10, H - H // 10) if re.match(r"^(Lv\.\d+|\d+级)$", t["text"])]
        check("returning", levels, "no room level shown: %r" % shown[:16])
        print("window e2e: returning player: %d and %d ants, %d moved, rooms %r, %d room levels" %
              (len(a), len(b), moved, rooms, len(levels)))

    # 3. A new player taps a "Coming soon" box (the bottom bar's third slot; the shop and the
    # plant food form hold the first two) and waits 5 s.
    data = os.path.join(work, "tap")
    before = run(data + "-before", 60, os.path.join(work, "tap_before.png"))
    after = run(data, 60 + 330, os.path.join(work, "coming_soon.png"), taps=["180,920@60"])
    if before and after:
        tipped = "Coming soon" in after["log"] or "即将开放" in after["log"] or any(
            "soon" in t["text"].lower() for t in after["texts"])
        b0, b1 = coverage(before, H // 10, H - H // 10), coverage(after, H // 10, H - H // 10)
        check("tap", abs(b1 - b0) <= 0.05, "the colony's coverage went from %.1f%% to %.1f%%" % (100 * b0, 100 * b1))
        check("tap", "[error]" not in after["log"], "error lines: %s" %
              [l for l in after["log"].splitlines() if "[error]" in l][:3])
        print("window e2e: a tap on a coming-soon box: coverage %.1f%% before, %.1f%% 5 s later%s" %
              (100 * b0, 100 * b1, "" if tipped else " (no tip seen)"))

    # --headless opens no window, even with a display.
    p = subprocess.run(["xvfb-run", "-a", EXE, "--headless", "--data-dir", os.path.join(work, "headless"), "--frames",
                        "3"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)
    out = p.stdout + p.stderr
    check("--headless", p.returncode == 0 and "headless run of 3 frames" in out and "running in a window" not in out,
          out[-300:])
finally:
    shutil.rmtree(work, ignore_errors=True)

for f in failures:
    print("FAIL " + f)
print("window e2e: %d failures" % len(failures))
sys.exit(1 if failures else 0)
