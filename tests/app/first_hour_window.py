#!/usr/bin/env python3
"""A new player's first hour in the real window, played by real X input.

The game runs at real time in a window of its own X server (Xvfb) from an empty data
folder, with --screenshot-on-signal. Each step of the press script takes a picture
(SIGUSR1), finds what to press in its layer file (the guide's click target, or a button by
its hierarchy path), presses it with xdotool and checks the next picture. Every step's
picture is kept. Then the window is closed as its close button does, the game starts again
and the progress is read back: from the save, and from the first picture of the new start.

Bad input on the way: presses during the start-up load, a press on nothing, the wheel over
the map, a drag that leaves the window; and players who close the window in the middle of
the guide (past a later save point) and in the middle of a battle: the game ends cleanly and
the next start resumes at the guide's save point.

usage: first_hour_window.py EXE CONTENT_DIR PRESSES SHOT_DIR [--max-wait S]
  PRESSES   the press script (one step a line: wait S | guide | press PATH | drag PATH DX DY |
            drag X Y DX DY | tap X Y | until-guide-done [S]; '#' starts a comment)
  SHOT_DIR  keeps each step's picture and layer file (START-NN-STEP.png is the picture after
            that step's press; START.log is that start's log)
  --max-wait S  play the script only up to its first wait longer than S seconds
Reports itself skipped (exit 0) when Xvfb or xdotool is not installed.
"""
import ctypes
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from gamefiles import read_save

# --max-wait S: the window plays the script up to its first wait longer than S seconds (the
# window runs at real time; the headless run plays the whole script at speed).
MAX_WAIT = None
ARGV = sys.argv[1:]
if "--max-wait" in ARGV:
    i = ARGV.index("--max-wait")
    MAX_WAIT = float(ARGV[i + 1])
    del ARGV[i:i + 2]
ARGS = [a for a in ARGV if not a.startswith("--")]
if len(ARGS) != 4:
    print(__doc__)
    sys.exit(2)
EXE, CONTENT, PRESSES, KEEP = ARGS
W, H = 540, 960
GAME_W = 1080  # the width of the game's own screen, which the window shows at half size
# The war button, the stage's start and the line-up's battle button.
BACK_TO_WAR = ["UI Group - Default/UIMain(Clone)/BottomPanel/RightGrid/War/Button",
               "UI Group - Middle/UIWar(Clone)/LevelWar/StartButton",
               "UI Group - Popup/UISpecialAntArrange(Clone)/BG/BattleButton"]
# The X screen is wider and taller than the window, so a drag can leave it.
SCREEN = (W + 200, H + 100)
WAIT_TARGET = 60.0  # seconds a step waits for what it presses to show
failures = []


def check(name, ok, detail):
    if not ok:
        failures.append("%s: %s" % (name, detail))
        print("first hour window: FAIL %s: %s" % (name, detail))
    return ok


# The first income above +0/s the top bar showed on a picture ("+12/s", "+1.5K/s").
income = {"text": None}
_RATE = re.compile(r"^\+([0-9]+(?:\.[0-9]+)?)[A-Za-z_0-9]*/s$")


def note_income(layer):
    if income["text"] is not None:
        return
    for t in layer["texts"]:
        m = _RATE.match(t["text"].strip())
        if m and float(m.group(1)) > 0:
            income["text"] = t["text"]
            return


class Stop(Exception):
    """A step that cannot go on: the rest of this run is skipped."""


# ---- the press script ---------------------------------------------------------------------

def read_presses(path):
    """(line number, verb, arguments) for each step; raises on a line it cannot read."""
    steps = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            verb, _, rest = line.partition(" ")
            rest = rest.strip()
            if verb == "wait":
                steps.append((n, verb, [float(rest)]))
            elif verb == "guide" and not rest:
                steps.append((n, verb, []))
            elif verb == "until-guide-done":
                steps.append((n, verb, [float(rest)] if rest else []))
            elif verb == "press" and rest:
                steps.append((n, verb, [rest]))
            elif verb == "tap":
                x, y = rest.split()
                steps.append((n, verb, [float(x), float(y)]))
            elif verb == "drag":
                words = rest.split()
                try:
                    # From a point of the screen (the map under no widget).
                    x, y, dx, dy = (float(w) for w in words) if len(words) == 4 else (None,) * 4
                except ValueError:
                    x = None
                if x is not None:
                    steps.append((n, "drag-at", [x, y, dx, dy]))
                else:
                    path_, dx, dy = rest.rsplit(" ", 2)
                    steps.append((n, verb, [path_.strip(), float(dx), float(dy)]))
            else:
                raise ValueError("%s:%d: a step this test cannot play: %r" % (path, n, line))
    return steps


# ---- the X server, the game and its pictures ----------------------------------------------

class Display:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % SCREEN,
                                      "-nolisten", "tcp"], pass_fds=(w,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.name = ":" + f.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("SDL_VIDEODRIVER", None)

    def xdo(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=30).stdout.strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


def close_window(display, window):
    """What a window manager sends when the close button is pressed (WM_DELETE_WINDOW)."""
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
    d = x.XOpenDisplay(display.name.encode())
    e = ClientMessage(type=33, send_event=1, window=window, message_type=x.XInternAtom(d, b"WM_PROTOCOLS", 0),
                      format=32)
    e.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, window, 0, 0, ctypes.byref(e))
    x.XFlush(d)
    x.XCloseDisplay(d)


class Game:
    """One start of the game in the window, with its pictures on demand."""

    def __init__(self, display, data, work, name):
        self.display, self.name, self.shots, self.kept = display, name, 0, 0
        self.bad_input_done = name != "player"  # the first player tries it once
        self.shot = os.path.join(work, name + "-shot.png")
        self.log_path = os.path.join(KEEP, name + ".log")
        self.log = open(self.log_path, "w")
        self.window = None
        # A busy machine can leave the X server unreachable for a moment: the game then says
        # it found no display and ends at once. Such a start is tried once more; any other
        # start that shows no window fails.
        for attempt in (1, 2):
            self.proc = subprocess.Popen([EXE, "--data-dir", data, "--screenshot-on-signal", self.shot],
                                         env=display.env, stdout=self.log, stderr=subprocess.STDOUT)
            deadline = time.time() + 60
            while time.time() < deadline and self.proc.poll() is None:
                found = display.xdo("search", "--pid", self.proc.pid).split()
                if found:
                    self.window = int(found[0])
                    break
                time.sleep(0.2)
            if self.window or attempt == 2 or "needs a display; there is none" not in self.output():
                break
            self.proc.wait()
            print("first hour window: %s: the display was not reachable at the start; starting again" % name)
            time.sleep(2)
        if not self.window:
            raise Stop("%s: no window opened: %s" % (name, self.output()[-400:]))

    def output(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def picture(self):
        """Asks for a picture and waits for its layer file."""
        if self.proc.poll() is not None:
            raise Stop("%s: the game ended (exit %s): %s" % (self.name, self.proc.returncode, self.output()[-600:]))
        self.shots += 1
        os.kill(self.proc.pid, signal.SIGUSR1)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                with open(self.shot + ".texts.json", encoding="utf-8") as f:
                    layer = json.load(f)
                if layer["shot"] == self.shots:
                    note_income(layer)
                    return layer
            except (OSError, ValueError):
                pass
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        raise Stop("%s: picture %d never came: %s" % (self.name, self.shots, self.output()[-600:]))

    def keep(self, label):
        """Keeps the last picture and its layer file as a step's output."""
        self.kept += 1
        base = os.path.join(KEEP, "%s-%02d-%s" % (self.name, self.kept, label))
        shutil.copy(self.shot, base + ".png")
        shutil.copy(self.shot + ".texts.json", base + ".json")
        return base + ".png"

    # Real X input, in window pixels.
    def move(self, x, y):
        self.display.xdo("mousemove", "--window", self.window, int(round(x)), int(round(y)))

    def press(self, x, y):
        self.move(x, y)
        time.sleep(0.05)
        self.display.xdo("mousedown", 1)
        time.sleep(0.08)
        self.display.xdo("mouseup", 1)

    def drag(self, x, y, dx, dy, steps=12):
        self.move(x, y)
        self.display.xdo("mousedown", 1)
        for k in range(1, steps + 1):
            time.sleep(0.03)
            self.move(x + dx * k / steps, y + dy * k / steps)
        time.sleep(0.05)
        self.display.xdo("mouseup", 1)

    def wheel(self, x, y, notches):
        self.move(x, y)
        for _ in range(abs(notches)):
            self.display.xdo("click", 4 if notches > 0 else 5)
            time.sleep(0.05)

    def close(self, timeout=60):
        """The close button; the exit code, or None when the game did not end."""
        close_window(self.display, self.window)
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None
        finally:
            self.log.close()

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if not self.log.closed:
            self.log.close()


def centre(rect):
    return rect[0] + rect[2] / 2.0, rect[1] + rect[3] / 2.0


def talk_text(layer):
    target = layer["guide"]["target"]
    if not target or target["kind"] != "talk":
        return None
    x, y, w, h = target["rect"]
    return " ".join(t["text"] for t in layer["texts"] if x <= t["rect"][0] <= x + w and y <= t["rect"][1] <= y + h)


def button(layer, path):
    for b in layer["buttons"]:
        if b["path"] == path and b["takesPresses"]:
            return b
    return None


def settled(game, ready, what):
    """Pictures every half second until `ready(layer)` gives a value that stays the same on
    two pictures in a row (a camera move or a typed page has ended); that layer and value."""
    deadline, last = time.time() + WAIT_TARGET, None
    while time.time() < deadline:
        layer = game.picture()
        value = ready(layer)
        if value is not None and value == last:
            return layer, value
        last = value
        time.sleep(0.4)
    raise Stop("%s: %s did not show within %d s" % (game.name, what, WAIT_TARGET))


def guide_point(layer):
    target = layer["guide"]["target"]
    if not target:
        return None
    return (target["kind"], tuple(round(v) for v in target["rect"]), target["path"], talk_text(layer))


def changed(before, after):
    """What a press changed on the screen, or None."""
    gb, ga = before["guide"], after["guide"]
    if (gb["group"], gb["step"]) != (ga["group"], ga["step"]):
        return "the guide went from %s/%s to %s/%s" % (gb["group"], gb["step"], ga["group"], ga["step"])
    if guide_point(before) != guide_point(after):
        return "the guide's target or talk changed"
    pb, pa = {b["path"] for b in before["buttons"]}, {b["path"] for b in after["buttons"]}
    if pb != pa:
        return "buttons shown: %d came, %d went" % (len(pa - pb), len(pb - pa))
    if [t["text"] for t in before["texts"]] != [t["text"] for t in after["texts"]]:
        return "the texts changed"
    return None


def pressed(game, before, x, y, what, again_for=0):
    """Presses, then pictures until the press shows (up to 5 s). With again_for, a press
    that showed nothing is made again every 5 s for that long, as a player taps a spot the
    game is not ready for yet (the eggs the guide points at still hatching)."""
    end = time.time() + again_for
    while True:
        game.press(x, y)
        deadline = time.time() + 5
        while time.time() < deadline:
            time.sleep(0.3)
            after = game.picture()
            how = changed(before, after)
            if how:
                return after, how
        if time.time() >= end:
            break
    game.keep("no-change")
    raise Stop("%s: %s at %d,%d changed nothing on the screen" % (game.name, what, x, y))


def guide_step(game):
    """Presses what the guide points at; False when no guide runs or is due."""
    def ready(layer):
        g = layer["guide"]
        if not g["busy"]:
            return "none"
        return guide_point(layer)
    layer, point = settled(game, ready, "a guide target")
    if point == "none":
        return False
    kind, rect, path, _ = point
    if kind != "talk" and not game.bad_input_done:
        layer = bad_input(game, layer, rect)
    x, y = centre(rect)
    after, how = pressed(game, layer, x, y, "the guide's %s target %s" % (kind, path),
                         again_for=3 * WAIT_TARGET if kind == "world" else 0)
    label = "guide-%s-%s" % (layer["guide"]["group"], layer["guide"]["step"])
    game.keep(label)
    print("first hour window: %s: %s %s at %d,%d: %s" % (game.name, label, kind, x, y, how))
    return True


def bad_input(game, layer, rect):
    """A press on nothing, the wheel over the map and a drag that leaves the window, while
    the guide waits for a press on its target: the guide stays where it was."""
    game.bad_input_done = True
    step = (layer["guide"]["group"], layer["guide"]["step"])
    x, y = W / 2, H * 0.3
    if rect[1] - 20 <= y <= rect[1] + rect[3] + 20:
        y = H * 0.6
    game.press(x, y)
    game.wheel(x, y, 2)
    game.wheel(x, y, -2)
    game.drag(x, y, W, 0)
    time.sleep(0.5)
    after, _ = settled(game, guide_point, "the guide's target after the bad input")
    game.keep("after-bad-input")
    check("bad input", (after["guide"]["group"], after["guide"]["step"]) == step,
          "the guide moved from %r to %r on presses beside its target" % (step, (after["guide"]["group"],
                                                                               after["guide"]["step"])))
    print("first hour window: %s: a press on nothing, the wheel and a drag out of the window at %s/%s" %
          (game.name, step[0], step[1]))
    return after


def group_started(game, seconds, where):
    """Pictures until a guide group runs or is due (one that starts by play)."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        if game.picture()["guide"]["busy"]:
            return
        time.sleep(1.0)
    raise Stop("%s: no guide group started within %g s" % (where, seconds))


def play(game, steps, stop_after=None):
    """Plays the press script; stop_after(layer) may end it early: then the index of the
    step it ended in (to go on with after a restart), else None."""
    for i, (n, verb, args) in enumerate(steps):
        where = "%s:%d %s" % (os.path.basename(PRESSES), n, verb)
        if verb == "wait":
            time.sleep(args[0])
            game.picture()
            game.keep("wait")
        elif verb == "guide":
            if not guide_step(game):
                check(where, False, "no guide runs or is due")
        elif verb == "until-guide-done":
            if args:
                group_started(game, args[0], where)
            deadline = time.time() + 240
            while guide_step(game):
                if time.time() > deadline:
                    raise Stop("%s: the guide did not end within 240 s" % where)
                if stop_after and stop_after(game.picture()):
                    return i
        elif verb == "tap":
            before = game.picture()
            after, how = pressed(game, before, args[0], args[1], "%s at %d,%d" % (where, args[0], args[1]))
            game.keep("tap")
            print("first hour window: %s: %s: %s" % (game.name, where, how))
        elif verb == "drag-at":
            # The script counts from the game's own screen; the window is a scaled copy of it.
            x, y, dx, dy = (v * W / GAME_W for v in args)
            game.drag(x, y, dx, dy)
            time.sleep(0.5)
            game.picture()
            game.keep("drag")
            print("first hour window: %s: %s from %d,%d by %d,%d" % (game.name, where, x, y, dx, dy))
        elif verb in ("press", "drag"):
            layer, b = settled(game, lambda lay: (lambda b: b and tuple(round(v) for v in b["rect"]))(
                button(lay, args[0])), "a pressable %s" % args[0])
            b = button(layer, args[0])
            x, y = centre(b["rect"])
            if verb == "press":
                after, how = pressed(game, layer, x, y, "%s %r" % (where, b["label"]))
            else:
                game.drag(x, y, args[1], args[2])
                time.sleep(0.5)
                after, how = game.picture(), "dragged"
            game.keep(verb + "-" + args[0].rsplit("/", 2)[-2 if args[0].endswith("Button") else -1])
            print("first hour window: %s: %s %r at %d,%d: %s" % (game.name, where, b["label"], x, y, how))
        if stop_after and stop_after(game.picture()):
            return i + 1
    return None


def error_lines(text):
    return [line for line in text.splitlines() if "[error]" in line]


# ---- the runs -----------------------------------------------------------------------------

def closed_and_resumed(display, game, data, work, name, what):
    """Closes the window as its close button does and starts again on the same folder: the
    game ended cleanly, and the new start resumes at the guide's save point with the groups
    finished before still finished. The new start, settled."""
    layer = game.picture()
    game.keep("closing")
    point = layer["guide"].get("savePoint")
    before = layer["guide"].get("finished", [])
    code = game.close()
    check(name, code == 0, "the game ended with %r after its window was closed %s" % (code, what))
    out = game.output()
    check(name, not error_lines(out), "error lines: %s" % error_lines(out)[:5])
    save = read_save(data)["saveGuideData"]
    check(name, save["executingConfigPointId"] == point,
          "the save point %r is not the one shown before the close (%r)" % (save["executingConfigPointId"], point))
    again = Game(display, data, work, name + "-again")
    running = save["executingGroupId"] not in ("-1", None)
    layer, _ = settled(again, lambda lay: lay["guide"]["step"] if running else "none", "the resumed guide")
    again.keep("resumed")
    if running:
        check(name, str(layer["guide"]["step"]) == point,
              "the guide resumed at %r, not at its save point %r" % (layer["guide"]["step"], point))
    check(name, set(before) <= set(layer["guide"].get("finished", [])),
          "finished groups lost: %r then %r" % (before, layer["guide"].get("finished")))
    print("first hour window: %s: closed %s at save point %s, resumed at %s" % (name, what, point,
                                                                               layer["guide"]["step"]))
    return again


def close_popups(game):
    """Closes what a start shows over the main screen (offers, the boost packs, the time
    away), by each popup's close button, as a player does."""
    for _ in range(8):
        time.sleep(1.0)
        layer = game.picture()
        closers = [b for b in layer["buttons"] if b["path"].startswith("UI Group - Popup/") and b["takesPresses"]
                   and "close" in b["path"].rsplit("/", 1)[-1].lower()]
        if not closers:
            return
        x, y = centre(closers[0]["rect"])
        pressed(game, layer, x, y, "the close button of %s" % closers[0]["path"])
        game.keep("popup-closed")
        print("first hour window: %s: closed %s" % (game.name, closers[0]["path"]))


def first_hour(display, work, steps):
    """The tutorial played to its end by real clicks, with the window closed in the middle
    of its first battle and the game started again there; then closed and started once more,
    the progress read back."""
    data = os.path.join(work, "player")
    game = Game(display, data, work, "player")
    try:
        settled(game, lambda lay: guide_point(lay), "the first guide step")
        game.keep("first-talk")
        left = play(game, steps, stop_after=in_battle)
        check("mid-battle", left is not None, "the press script never reached a battle")
        if left is not None:
            shot = game.keep("battle")
            print("first hour window: in the first battle: %s" % shot)
            resumed = closed_and_resumed(display, game, data, work, "battle", "mid-battle")
            game = resumed
            if not game.picture()["guide"]["running"]:
                # The guide had sent the player into the battle and waits for its victory:
                # the player goes back to the war as they went the first time.
                close_popups(game)
                play(game, [(0, "press", [path]) for path in BACK_TO_WAR])
                left += 1
            play(game, steps[left:])
        game.picture()
        game.keep("end")
        code = game.close()
        check("close", code == 0, "the game ended with %r after its window was closed" % code)
        out = game.output()
        check("log", not error_lines(out), "error lines: %s" % error_lines(out)[:5])
    finally:
        game.kill()
    before = read_save(data)
    # The next start finds the progress.
    again = Game(display, data, work, "again")
    try:
        layer, _ = settled(again, lambda lay: lay["guide"]["step"] or "none", "the guide after the restart")
        shown = again.keep("restart")
        save = read_save(data)
        guide = save["saveGuideData"]
        finished = [g for g in guide["finishGuideGroupLst"] if g]
        print("first hour window: after the restart: guide groups finished %r, save point %s, %s" %
              (finished, guide["executingConfigPointId"], shown))
        check("restart", set(before["saveGuideData"]["finishGuideGroupLst"]) <= set(finished),
              "finished groups lost: %r then %r" % (before["saveGuideData"]["finishGuideGroupLst"], finished))
        if guide["executingGroupId"] not in ("-1", None):
            check("restart", str(layer["guide"]["step"]) == guide["executingConfigPointId"],
                  "the guide shows step %r, not its save point %r" % (layer["guide"]["step"],
                                                                      guide["executingConfigPointId"]))
        first_hour_progress(save)
        check("income", income["text"] is not None, "the top bar never showed an income above +0/s")
        print("first hour window: the top bar's first income above +0/s: %s" % income["text"])
        again.close()
    finally:
        again.kill()


def pressed_while_loading(display, work, steps):
    """Presses on the middle of the screen from the moment the window shows, while the game
    still loads: no crash, and the guide starts at its first step (a press that came as the
    talk showed may read on its first page, never skip the step)."""
    game = Game(display, os.path.join(work, "loader"), work, "loader")
    try:
        for _ in range(3):
            game.press(W / 2, H / 2)
        layer, _ = settled(game, lambda lay: guide_point(lay), "the first guide step")
        game.keep("first-talk")
        # A press that lands as the welcome shows reads it like any tap on a talk: its two
        # pages may be read, so the plants' talk may be up; anything later skipped a step.
        check("load presses", layer["guide"]["group"] == "100" and layer["guide"]["step"] in (10001, 10002),
              "the guide did not start at its first step: %s/%s %r" % (layer["guide"]["group"],
                                                                       layer["guide"]["step"], talk_text(layer)))
        code = game.close()
        check("load presses", code == 0, "the game ended with %r" % code)
    finally:
        game.kill()


def first_hour_progress(save):
    """What the tutorial leaves in the save, read after a restart."""
    world = save["saveWorldDatas"]["1"]
    rooms = [k for k, v in world.items() if isinstance(v, dict) and v.get("roomState", 0) >= 4]
    print("first hour window: rooms built %r" % rooms)
    check("first hour", "saveRoomPlantStoreData" in rooms, "the plant store was not dug: %r" % rooms)
    heroes = save.get("specialAntData", {}).get("antInfoList", [])
    check("first hour", len(heroes) >= 1, "no hero: %r" % str(heroes)[:200])
    check("first hour", save["occupyData"]["smallLevel"] >= 1, "stage 1-1 not won: %r" % save["occupyData"])
    tasks = world["taskDataDic"]["MainTask"]
    check("first hour", tasks["receiveNum"] >= 1, "no task claimed: %r" % tasks["receiveNum"])
    plants = world["savePlantCollectionData"]
    check("first hour", plants.get("collectId", 0) >= 1, "no plant chosen: %r" % plants.get("collectId"))
    check("first hour", world["roomHall"]["collectCount"] >= 1, "the hall's pile was never banked")
    check("first hour", save["saveGuideData"]["allGuideFinish"], "the guide is not finished")


def in_battle(layer):
    return any(b["path"].startswith("UI Group - Battle/") for b in layer["buttons"])


def past_first_save_point(layer):
    """A group runs past its first save point (the welcome's is the first of all)."""
    g = layer["guide"]
    return g["group"] is not None and g.get("savePoint", "0") not in ("0", "10001")


def closed_mid_guide(display, work, steps):
    """Plays until past a later save point of the guide, closes the window there and starts
    again: the guide resumes at that save point."""
    name = "closer"
    data = os.path.join(work, name)
    game, again = Game(display, data, work, name), None
    try:
        if play(game, steps, stop_after=past_first_save_point) is None:
            print("first hour window: %s: the script never passes a later save point; closed at its end" % name)
        again = closed_and_resumed(display, game, data, work, name, "mid-guide past a later save point")
        again.close()
    finally:
        game.kill()
        if again:
            again.kill()


def main():
    missing = [p for p in ("Xvfb", "xdotool") if not shutil.which(p)]
    if missing:
        print("first hour window: skipped: %s not installed (Debian packages xvfb, xdotool)" % " and ".join(missing))
        return 0
    steps = read_presses(PRESSES)
    if MAX_WAIT is not None:
        long_waits = [i for i, (_, verb, args) in enumerate(steps) if verb == "wait" and args[0] > MAX_WAIT]
        if long_waits:
            n = steps[long_waits[0]][0]
            steps = steps[:long_waits[0]]
            print("first hour window: plays %s up to line %d, its first wait over %g s" %
                  (os.path.basename(PRESSES), n, MAX_WAIT))
    if os.path.isdir(KEEP):
        shutil.rmtree(KEEP)
    os.makedirs(KEEP)
    work = tempfile.mkdtemp(prefix="first-hour-window-")
    display = Display()
    try:
        for run in (pressed_while_loading, first_hour, closed_mid_guide):
            try:
                run(display, work, steps)
            except Stop as e:
                check(run.__name__, False, str(e))
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    print("first hour window: %d failures; pictures in %s" % (len(failures), KEEP))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
