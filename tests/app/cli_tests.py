#!/usr/bin/env python3
"""The executable's command line and exit codes, run as a player's script would run it.

usage: cli_tests.py EXE CONTENT_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

EXE, CONTENT = sys.argv[1], sys.argv[2]
failures = []


def run(args, content=None, headless=True, exe=None, extra_env=None):
    data = tempfile.mkdtemp(prefix="cli-")
    try:
        cmd = [exe or EXE] + (["--headless"] if headless else []) + ["--data-dir", data] + args
        if content:
            cmd += ["--content-dir", content]
        # No display: the window cases must find none.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env.update(extra_env or {})
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60, env=env)
        return p.returncode, p.stdout, p.stderr
    finally:
        shutil.rmtree(data, ignore_errors=True)


def check(name, ok, detail):
    if not ok:
        failures.append("%s: %s" % (name, detail))


# Usage errors: a message naming the problem, the usage line, exit code 2, and no run.
usage_cases = [
    (["--frames", "abc"], "--frames needs a whole number above 0, not 'abc'"),
    (["--frames", "0"], "--frames needs a whole number above 0, not '0'"),
    (["--frames", "-3"], "--frames needs a whole number above 0, not '-3'"),
    (["--frames", "5x"], "--frames needs a whole number above 0, not '5x'"),
    (["--frames", "99999999999"], "--frames needs a whole number above 0"),
    (["--seconds", "abc"], "--seconds needs a number above 0, not 'abc'"),
    (["--seconds", "0"], "--seconds needs a number above 0, not '0'"),
    (["--seconds", "nan"], "--seconds needs a number above 0, not 'nan'"),
    (["--seconds", "1e300"], "--seconds needs a number above 0, not '1e300'"),
    (["--frames", "10", "--seconds", "1"], "--frames and --seconds cannot be used together"),
    (["--seconds", "1", "--frames", "10"], "--frames and --seconds cannot be used together"),
    (["--frames"], "--frames needs a value"),
    (["--bogus"], "unknown option --bogus"),
    (["--screenshot", "x.png"], "--screenshot needs --frames N"),
    (["--screenshot", "x.png", "--frames", "3"], "--screenshot draws a window and cannot be used with --headless"),
    (["--frames", "3", "--tap", "10,20@5"], "--tap plays only in a --screenshot run"),
    (["--screenshot", "x.png", "--frames", "3", "--tap", "10,20"], "--tap needs X,Y@FRAME or X,Y@FRAME-RELEASE"),
    (["--screenshot", "x.png", "--frames", "3", "--tap", "10,20@5-5"], "--tap needs X,Y@FRAME or X,Y@FRAME-RELEASE"),
    (["--screenshot", "x.png", "--frames", "3", "--tap", "-1,20@5"], "--tap needs X,Y@FRAME or X,Y@FRAME-RELEASE"),
]
for args, message in usage_cases:
    name = " ".join(args)
    code, out, err = run(args)
    check(name, code == 2, "exit code %d, want 2" % code)
    check(name, ("antcolony: " + message) in err, "stderr lacks %r: %r" % (message, err[-300:]))
    check(name, "usage: antcolony" in err, "no usage line on stderr")
    check(name, "headless run of" not in out, "it ran: %r" % out)

# Good values run as asked.
for args, frames in ((["--frames", "3"], "3 frames"), (["--seconds", "0.05"], "3 frames")):
    name = " ".join(args)
    code, out, err = run(args)
    check(name, code == 0, "exit code %d, want 0: %s" % (code, err[-300:]))
    check(name, ("headless run of " + frames) in out, "summary %r" % out)

# Start-up that stops on a content file that did not load: exit 1, the cause last.
def broken_content(break_it):
    root = tempfile.mkdtemp(prefix="cli-content-")
    content = os.path.join(root, "content")
    shutil.copytree(CONTENT, content)
    break_it(content)
    return root, content


def remove(rel):
    return lambda content: os.remove(os.path.join(content, rel))


def overwrite(rel, text):
    def do(content):
        with open(os.path.join(content, rel), "w") as f:
            f.write(text)
    return do


stop_cases = [
    ("missing table", remove("Assets/GameMain/DataTables/Gift.txt"), "Assets/GameMain/DataTables/Gift.txt"),
    ("bad configuration", overwrite("Assets/GameMain/Configs/DefaultConfig.txt", "no tab on this line\n"),
     "Assets/GameMain/Configs/DefaultConfig.txt"),
    ("missing dictionary", remove("Assets/GameMain/DataTables/ExcelLanguage.txt"),
     "Assets/GameMain/DataTables/ExcelLanguage.txt"),
    # Read on a loader thread: its line's fault is still logged, and still stops the start.
    ("bad dictionary", overwrite("Assets/GameMain/DataTables/ExcelLanguage.txt",
                                 "#\tExcelLanguage\n#\tId\tEnglish\n\t1\tone\n\n\t2\ttwo\n"),
     "Assets/GameMain/DataTables/ExcelLanguage.txt", "[error] Dictionary line 3 is empty"),
]
for name, break_it, asset, *logged in stop_cases:
    root, content = broken_content(break_it)
    try:
        code, out, err = run(["--frames", "30"], content)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    last = out.rstrip("\n").split("\n")[-1]
    check(name, code == 1, "exit code %d, want 1" % code)
    check(name, last.startswith("antcolony: start-up stopped: " + asset + ": "), "last line %r" % last)
    for line in logged:
        check(name, line in err, "stderr lacks %r: %r" % (line, err[-400:]))

# A scene document that is no JSON, read on a loader thread: the change of scene fails
# with its reason in the log, and the run stays short of the colony.
root, content = broken_content(overwrite("Assets/GameMain/Scenes/Level01_World1.scene", "{\"objects\": [\n"))
try:
    code, out, err = run(["--frames", "30"], content)
finally:
    shutil.rmtree(root, ignore_errors=True)
check("bad scene", "[error] Load scene 'Assets/GameMain/Scenes/Level01_World1.scene' failed: asset error: "
      "Asset 'Assets/GameMain/Scenes/Level01_World1.scene' is not a valid JSON document." in err,
      "stderr %r" % err[-400:])
check("bad scene", "procedure ProcedureChangeScene" in out, "summary %r" % out[-200:])

# A healthy start exits 0 with the summary as its last line.
code, out, err = run(["--frames", "30"])
check("healthy start", code == 0, "exit code %d" % code)
check("healthy start", out.rstrip("\n").split("\n")[-1].startswith("antcolony "), "last line %r" % out[-200:])
# The log's default level prints what a player needs: the start, the save folder, warnings and
# errors; the per-table lines and the traces come with --verbose.
check("default log", "[info] save folder " in err and "[debug]" not in err and "Load data table" not in err,
      "stderr %r" % err[-400:])
# Without a game server set up, playing offline is the plan: said once, and no warning.
check("offline start", "[info] no game server is set up: the game plays offline" in err and
      "login was refused" not in err, "stderr %r" % err[-400:])
code, out, err = run(["--frames", "30", "--verbose"])
check("verbose log", code == 0 and "[debug] Load data table 'Assets/GameMain/DataTables/" in err,
      "exit %d, %r" % (code, err[-300:]))

# Without a display the game runs headless and says so; a screenshot cannot be taken.
code, out, err = run(["--frames", "3"], headless=False)
check("no display", code == 0 and "headless run of 3 frames" in out, "exit %d, %r" % (code, out[-200:]))
check("no display", "no display" in out + err and "running headless" in out + err, "it did not say so")
code, out, err = run(["--frames", "3", "--screenshot", os.path.join(tempfile.gettempdir(), "cli-shot.png")],
                     headless=False)
check("screenshot without a display", code == 1 and "--screenshot needs a display" in err, "exit %d, %r" % (code, err[-200:]))
code, out, err = run(["--frames", "3", "--screenshot", "/nonexistent-dir/shot.png"], headless=False)
check("screenshot to an unwritable path", code == 1 and "cannot write the screenshot" in err, "exit %d" % code)

# The window back end is a module beside the program: a headless run never loads it (nor
# SDL), a run that looks for a display does, and without the module the run goes on
# headless, saying why. The module is looked for beside the program only.
LIBS = {"LD_DEBUG": "libs"}
code, out, err = run(["--frames", "3"], extra_env=LIBS)
loaded = [l for l in err.split("\n") if "calling init:" in l]
check("headless loads no window", code == 0 and loaded and not any("SDL" in l or "antcolony-window" in l for l in loaded),
      "exit %d, %s" % (code, [l for l in loaded if "SDL" in l or "window" in l]))
# Likewise the web back end (HTTP, TLS, compression and crypto): a run that sends nothing
# and seals no password never maps it.
WEB = ("antcolony-web", "libssl", "libcrypto", "httplib", "libbrotli", "libz.")
check("headless loads no web back end", loaded and not any(w in l for l in loaded for w in WEB),
      "%s" % [l for l in loaded if any(w in l for w in WEB)])
code, out, err = run(["--frames", "3"], headless=False, extra_env=LIBS)
check("a window is looked for through the module", code == 0 and "antcolony-window.so" in err and "libSDL2" in err,
      "exit %d" % code)
lone = tempfile.mkdtemp(prefix="cli-lone-")
try:
    shutil.copy(EXE, os.path.join(lone, "antcolony"))
    code, out, err = run(["--frames", "3"], headless=False, exe=os.path.join(lone, "antcolony"),
                         extra_env={"LD_LIBRARY_PATH": os.path.dirname(os.path.abspath(EXE))})
    check("no window module", code == 0 and "headless run of 3 frames" in out, "exit %d, %r" % (code, out[-200:]))
    check("no window module", "cannot load the window back end " + os.path.join(lone, "antcolony-window.so") in out + err,
          "it did not say why: %r" % (out + err)[-300:])
finally:
    shutil.rmtree(lone, ignore_errors=True)

# A press script: read before the run (a bad one is a usage error naming its line), played
# headless at speed; a step whose target never shows stops the run with exit code 1, the
# step and its line named in an error line and in the last line.
scripts = tempfile.mkdtemp(prefix="cli-presses-")


def script(name, text):
    path = os.path.join(scripts, name)
    with open(path, "w") as f:
        f.write(text)
    return path


good = script("good.presses", "# the opening talk\nguide\nwait 2\n")
bad = script("bad.presses", "wait 1\njump 3\n")
stuck = script("stuck.presses", "wait 1\npress UI Group - Default/UIMain(Clone)/NoSuchPanel/Button\n")
press_cases = 0
for args, message, headless in (
    (["--presses", good], "--presses plays only in a --headless run", False),
    (["--presses", os.path.join(scripts, "none.presses")], "cannot read the press script", True),
    (["--presses", bad], bad + ": line 2: unknown step 'jump'", True),
):
    press_cases += 1
    code, out, err = run(args, headless=headless)
    check("presses " + message, code == 2 and message in err and "usage: antcolony" in err,
          "exit %d, %r" % (code, err[-300:]))
code, out, err = run(["--presses", good, "--seconds", "5"])
press_cases += 1
check("a press script played", code == 0 and "headless run of 300 frames" in out and "[error]" not in err,
      "exit %d, %r" % (code, (out + err)[-300:]))
code, out, err = run(["--presses", stuck, "--seconds", "600"])
press_cases += 1
last = out.rstrip("\n").split("\n")[-1]
where = stuck + ":2 (press UI Group - Default/UIMain(Clone)/NoSuchPanel/Button)"
check("a stuck press script", code == 1 and last.startswith("antcolony: the press script stopped: " + where),
      "exit %d, last line %r" % (code, last))
check("a stuck press script", "[error] press script " + where + ": waited 60 s of game time" in err,
      "no error line: %r" % err[-300:])
check("a stuck press script", "headless run of 36" in out, "it did not stop after its wait: %r" % out[-200:])
shutil.rmtree(scripts, ignore_errors=True)

code, out, err = run(["--help"])
press_cases += 1
check("help", code == 0 and "--presses FILE" in out and "--verbose" in out, "exit %d, %r" % (code, out))

total = len(usage_cases) + 2 + len(stop_cases) + 4 + 4 + 4 + press_cases
for f in failures:
    print("FAIL " + f)
print("cli: %d cases, %d failures" % (total, len(failures)))
sys.exit(1 if failures else 0)
