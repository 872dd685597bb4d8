#!/usr/bin/env python3
"""The screen crawler: plays the real game headless from saved games of its own and presses every
control it can reach, breadth-first, to map how the screens hang together and to find the places a
player gets stuck.

    crawl --game build/dev/swish --out build/crawl

From each save (a first start, a returning player at level 1, one at level 6 with money, passed
levels and every guide done, one with everything unlocked) it starts `swish --headless --drive`,
and on every screen it reaches presses each interactable control the report's `ui` lists, the back
key, and, in a match, lets the computer hand play it out. A screen is the scene, the `ui` screen and
the dialogs showing. A state is reproduced by a fresh copy of its save and the presses that led to
it; every run has the same seed, clock and frame length, so the same presses reach the same state.

It writes DIR/crawl.json (screens, edges and the faults: dead ends, soft-locks, unpaid spends,
crashes, and inert presses to review), DIR/crawl.dot and, with Graphviz's `dot`, DIR/crawl.svg.
With --check it exits 1 when it found a dead end, a soft-lock, an unpaid spend or a crash that the
allow-list (tools/crawl/allow.txt) does not name.
"""

import argparse
import concurrent.futures
import json
import os
import re
import select
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

# The run every process makes: the same seed, clock and frame length, so a path replays exactly.
SEED = "20260302"
CLOCK = "2026-03-02 10:00:00"
FIXED_DT = "0.0166667"
FPS = 60

START_SCENE = "StartScene"
# Scenes of menus and maps; every other scene holds a match (a court, the arcade machine, training).
MENU_SCENES = {"Logo", "GlobalScene", START_SCENE, "LevelSelectScene", "LoadingScene", "VersusMenu"}
EXIT = "(game closed)"
CRASH = "(crash)"

SETTLE_STEP = 15          # frames between two looks while a screen settles
SETTLE_STABLE = 12        # looks in a row that must agree (3 s: a result's dialogs come late)
# Scenes that only lead to the next one: a screen there is never settled.
PASSING_SCENES = {"Logo", "GlobalScene", "LoadingScene"}
SETTLE_MAX = 20 * FPS     # a screen still moving after this long is taken as it is
SOFT_LOCK_FRAMES = 10 * FPS
PLAY_MAX = 8 * 60 * FPS   # the longest match the computer hand plays out
COMMAND_TIMEOUT = 120.0   # wall seconds for one command: longer is a hang
BOT_SKILL = "0.9"

# The guides the game keeps ("Guide_" / "Event_" + id, GuideManager's guideCount).
GUIDE_COUNT = 13
BALANCE_KEYS = {"Coin_Count", "Cash_Count", "Token_Count", "Prop_ENERGY"}
# Stored bookkeeping that moves without anything being given: dates, counters of visits.
INCIDENTAL_KEY = re.compile(r"^(Login_Today|Login_New|Video_Tomorrow|.*Date.*|.*CDEnd.*|.*_Time.*|lastSeen.*)$")
SANITIZER = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|"
                       r"terminate called|Assertion .* failed|Segmentation fault|Aborted")


# ---------------------------------------------------------------------------------------------
# Saved games, written into the preference store as the game writes it: one table of typed values.

def load_catalogue(assets, name, key):
    with open(os.path.join(assets, "config", name), encoding="utf-8") as f:
        return json.load(f)[key]


def make_saves(assets):
    levels = load_catalogue(assets, "levels.json", "levels")
    balls = load_catalogue(assets, "balls.json", "balls")
    level_count = len(levels)

    def guides_done(values):
        for gid in range(1, GUIDE_COUNT + 1):
            values["Guide_%d" % gid] = 1
            values["Event_%d" % gid] = 1

    def passed(values, count, stars):
        for lid in range(1, count + 1):
            values["Level_%d" % lid] = 1
            values["Level_Star_%d" % lid] = stars[(lid - 1) % len(stars)]

    returning = {"New_Guide": 0, "Coin_Count": 500, "User_Level": 1, "User_Exp": 10, "NameSet": 0}
    level6 = {"New_Guide": 0, "Coin_Count": 25000, "Cash_Count": 300, "Token_Count": 40, "User_Level": 6,
              "User_Exp": 120, "Login_New": 0}
    passed(level6, 9, [3, 2, 3, 1])
    guides_done(level6)
    everything = {"New_Guide": 0, "Coin_Count": 5000000, "Cash_Count": 100000, "Token_Count": 10000,
                  "User_Level": 30, "User_Exp": 0, "Login_New": 0, "NameSet": 1, "User_Name": "Crawler"}
    passed(everything, level_count, [3])
    guides_done(everything)
    for ball in balls:
        everything["Ball_" + ball["itemName"]] = 1
    for prop in ("BALL_BURN", "POS_REFRESH", "BOARDBONUS_REFRESH", "ENLARGE_HOOP", "EXTRA_BALL", "EXTRA_TIME"):
        everything["Prop_" + prop] = 20
    return {"first": {}, "returning": returning, "level6": level6, "unlocked": everything}


def write_store(folder, values):
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "prefs.db"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
    db.executemany("INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", sorted(values.items()))
    db.commit()
    db.close()


# ---------------------------------------------------------------------------------------------
# One driven game.

class GameGone(Exception):
    """The process ended: by the game's own quit (`ended`), or otherwise (a crash)."""

    def __init__(self, ended, detail=""):
        super().__init__(detail)
        self.ended = ended
        self.detail = detail


class Game:
    def __init__(self, program, save_folder, scratch):
        self.data = tempfile.mkdtemp(prefix="run-", dir=scratch)
        shutil.copy(os.path.join(save_folder, "prefs.db"), os.path.join(self.data, "prefs.db"))
        self.err_path = os.path.join(self.data, "stderr.txt")
        self.err = open(self.err_path, "wb")
        env = dict(os.environ)
        env["XDG_CACHE_HOME"] = os.path.join(scratch, "cache")
        env.pop("SWISH_DEBUG", None)
        self.proc = subprocess.Popen(
            [program, "--headless", "--drive", "--data-dir", self.data, "--seed", SEED, "--fixed-dt", FIXED_DT,
             "--clock", CLOCK, "--native-host", "desktop"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, env=env)
        self.buffer = b""
        self.frames = 0

    def _line(self):
        deadline = time.monotonic() + COMMAND_TIMEOUT
        fd = self.proc.stdout.fileno()
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                self.proc.kill()
                raise GameGone(False, "no answer within %.0f s (a hang)" % COMMAND_TIMEOUT)
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                continue
            chunk = os.read(fd, 1 << 20)
            if not chunk:
                raise GameGone(False, "the game closed its output")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode("utf-8", "replace")

    def command(self, text):
        try:
            self.proc.stdin.write((text + "\n").encode())
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            # A game that quit by itself has said so already: its last line waits unread.
            try:
                if self._line().startswith("ended"):
                    raise GameGone(True, "ended")
            except GameGone as gone:
                if gone.ended:
                    raise
            raise GameGone(False, "the game stopped reading")
        answer = self._line()
        if answer.startswith("ended"):
            raise GameGone(True, answer)
        if answer.startswith("ok "):
            self.frames = int(answer.split()[1])
        return answer

    def report(self, *sections):
        line = self.command("report " + " ".join(sections))
        return json.loads(line)

    def finish(self):
        """Ends the run; returns (exit status, what it printed on standard error)."""
        try:
            if self.proc.poll() is None:
                self.proc.stdin.write(b"quit\n")
                self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            pass
        try:
            self.proc.wait(timeout=COMMAND_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.err.close()
        with open(self.err_path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        shutil.rmtree(self.data, ignore_errors=True)
        return self.proc.returncode, text


def is_match(scene):
    return scene not in MENU_SCENES


def signature(report):
    """A screen: the scene, the top-most `ui` screen and the dialogs showing."""
    ui = report.get("ui", {})
    sig = "%s / %s" % (report.get("scene", "?"), ui.get("screen", "?"))
    if ui.get("dialogs"):
        sig += " + " + " + ".join(ui["dialogs"])
    return sig


def state_key(report):
    """A state of a screen: the screen and the controls it offers. Screens whose panels do not name
    themselves (a court's match and its result) still come apart by their controls."""
    names = sorted({c["name"] for c in report.get("ui", {}).get("controls", []) if c.get("interactable")})
    return signature(report) + " | " + ",".join(names)


def look(report):
    """What the player sees of a screen: everything in `ui` but the stripped-out wall clock."""
    return json.dumps(report.get("ui", {}), sort_keys=True), report.get("scene")


def settle(game):
    """Plays frames until the screen holds still (a scene change has loaded, a dialog has opened)."""
    last, same, played = None, 0, 0
    while played < SETTLE_MAX:
        game.command("frames %d" % SETTLE_STEP)
        played += SETTLE_STEP
        now = look(game.report("scene", "ui"))
        if now == last and now[1] not in PASSING_SCENES:
            same += 1
            if same >= SETTLE_STABLE:
                break
        else:
            last, same = now, 1


def observe(game):
    return game.report()


def perform(game, action):
    """One press (or back, or a match played out), then the screen it settles on."""
    kind = action["kind"]
    if kind == "tap":
        game.command("tap %g %g" % (action["x"], action["y"]))
    elif kind == "back":
        game.command("back")
    elif kind == "play":
        game.command("bot " + BOT_SKILL)
        game.command("until result %d" % PLAY_MAX)
        game.command("bot off")
    elif kind == "wait":
        game.command("frames %d" % action["frames"])
        return observe(game)
    settle(game)
    return observe(game)


def actions_of(report):
    """Every interactable control of the screen, the back key, and in a match the hand playing it."""
    out, seen = [], {}
    for c in report.get("ui", {}).get("controls", []):
        if not c.get("interactable"):
            continue
        n = seen.get(c["name"], 0)
        seen[c["name"]] = n + 1
        label = c["name"] if n == 0 else "%s#%d" % (c["name"], n + 1)
        out.append({"kind": "tap", "label": label, "name": c["name"], "text": c.get("text", ""),
                    "x": round(c["x"] + c["w"] / 2, 2), "y": round(c["y"] + c["h"] / 2, 2),
                    "rect": [c["x"], c["y"], c["w"], c["h"]]})
    out.append({"kind": "back", "label": "(back)"})
    if is_match(report.get("scene", "")):
        out.append({"kind": "play", "label": "(bot plays)"})
    return out


def still_there(report, action):
    """Whether the control of `action` is where it was, so the press means the same."""
    if action["kind"] != "tap":
        return True
    for c in report.get("ui", {}).get("controls", []):
        if c["name"] == action["name"] and [c["x"], c["y"], c["w"], c["h"]] == action["rect"]:
            return c.get("interactable", False)
    return False


# ---------------------------------------------------------------------------------------------
# Judging one press.

def balances(report):
    """The money a player holds (and the energy), from the report's user and money sections."""
    out = {}

    def walk(prefix, value):
        if isinstance(value, dict):
            for k, v in value.items():
                walk(prefix + "." + k if prefix else k, v)
        elif isinstance(value, (int, float)) and not isinstance(value, bool):
            leaf = prefix.rsplit(".", 1)[-1].lower()
            if leaf in ("coin", "coins", "cash", "token", "tokens", "energy"):
                out[prefix] = value

    for section in ("user", "money", "wallet"):
        if section in report:
            walk(section, report[section])
    return out


def stored_changes(before, after):
    b, a = before.get("prefs", {}), after.get("prefs", {})
    return sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))


# Report sections that say nothing of what the player holds or has done.
NOT_PROGRESS = {"frames", "simulatedSeconds", "frameTimes", "clock", "prefsPath", "prefs", "ui", "nativeHost", "sdk",
                "sensitivity", "memory", "user", "money", "wallet", "scene"}
# Fields that run with the clock.
CLOCK_FIELD = re.compile(r"(?i)left|seconds|time|remaining|countdown|wait|clock")


def progress(report):
    """What a press can give besides money: the game's sections (a match, rewards, a mode's state),
    without the fields that only run with the clock."""
    def strip(value):
        if isinstance(value, dict):
            return {k: strip(v) for k, v in value.items() if not CLOCK_FIELD.search(k)}
        if isinstance(value, list):
            return [strip(v) for v in value]
        return value
    return {k: strip(v) for k, v in report.items() if k not in NOT_PROGRESS}


def judge(before, after, action):
    """What the press did: the spend that brought nothing, and whether it changed anything at all."""
    spend = None
    b, a = balances(before), balances(after)
    down = {k: [b[k], a.get(k, 0)] for k in b if a.get(k, 0) < b[k]}
    if down:
        changed = [k for k in stored_changes(before, after) if k not in BALANCE_KEYS and not INCIDENTAL_KEY.match(k)]
        gained = [k for k in a if a[k] > b.get(k, 0)]
        other_user = {k: v for k, v in after.get("user", {}).items()
                      if k not in ("coin", "cash", "token", "energy") and before.get("user", {}).get(k) != v}
        # A match that started, went on or ended is what an entry fee or a relive buys.
        played = (progress(before) != progress(after) or action["kind"] == "play"
                  or (is_match(after.get("scene", "")) and state_key(after) != state_key(before)))
        if not changed and not gained and not other_user and not played:
            spend = {"balances": down, "stored": stored_changes(before, after)}
    inert = (look(before) == look(after) and before.get("user") == after.get("user")
             and not stored_changes(before, after))
    return spend, inert


def quiet(report):
    r = dict(report)
    for k in ("frames", "simulatedSeconds", "frameTimes", "clock", "prefsPath"):
        r.pop(k, None)
    return json.dumps(r, sort_keys=True)


# ---------------------------------------------------------------------------------------------
# Expanding one screen: replay its path in a fresh game, press each of its actions in turn. After a
# press that led elsewhere the back key is tried; when it brings the screen back the same game goes
# on with the next action, else a fresh game replays the path again.

class Crawler:
    def __init__(self, args):
        self.args = args
        self.program = os.path.abspath(args.game)
        self.scratch = tempfile.mkdtemp(prefix="crawl-")
        self.lock = threading.Lock()
        self.processes = 0

    def start(self, save):
        with self.lock:
            self.processes += 1
        return Game(self.program, os.path.join(self.args.out, "saves", save), self.scratch)

    def ended(self, game, result, action_path, gone=None):
        """Closes a game; a non-zero exit, a sanitizer line or a game that went away without its
        last word (a hang, a closed output) is a crash."""
        status, err = game.finish()
        bad = SANITIZER.search(err)
        silent = gone is not None and not gone.ended
        if status != 0 or bad or silent:
            why = bad.group(0) if bad else "exit %d" % status if status != 0 else gone.detail
            result["crashes"].append({"status": status, "path": action_path, "stderr": err[-2000:], "why": why})
            return True
        return False

    def replay(self, game, path):
        settle(game)
        report = observe(game)
        for a in path:
            report = perform(game, a)
        return report

    def root(self, save):
        result = {"crashes": [], "edges": [], "notes": []}
        game = self.start(save)
        try:
            report = self.replay(game, [])
        except GameGone as gone:
            self.ended(game, result, [], gone)
            result["notes"].append("the first screen never showed: " + gone.detail)
            return None, result
        self.ended(game, result, [])
        return report, result

    def expand(self, save, state):
        """Presses every action of `state`; the edges found, with the path that reached each screen."""
        result = {"crashes": [], "edges": [], "notes": [], "softLock": None}
        todo = list(state["actions"])
        soft_checked = False
        while todo:
            game = self.start(save)
            history = list(state["path"])
            try:
                here = self.replay(game, history)
            except GameGone as gone:
                crashed = self.ended(game, result, history, gone)
                result["notes"].append("%s: the path no longer reaches it (%s)" % (state["key"], gone.detail))
                if not crashed:
                    result["notes"].append("irreproducible")
                break
            if state_key(here) != state["key"]:
                self.ended(game, result, history)
                result["notes"].append("%s: the path reached %s instead" % (state["key"], state_key(here)))
                break
            if not soft_checked:
                soft_checked = True
                if not is_match(here.get("scene", "")) and not [a for a in actions_of(here) if a["kind"] == "tap"]:
                    try:
                        later = perform(game, {"kind": "wait", "frames": SOFT_LOCK_FRAMES})
                        history.append({"kind": "wait", "label": "(wait)", "frames": SOFT_LOCK_FRAMES})
                        if quiet(later) == quiet(here):
                            result["softLock"] = {"screen": state["id"], "path": list(history)}
                        here = later
                    except GameGone:
                        pass
            gone_now = False
            while todo:
                action = todo[0]
                if not still_there(here, action):
                    break
                todo.pop(0)
                history.append(action)
                try:
                    after = perform(game, action)
                except GameGone as gone:
                    crashed = self.ended(game, result, list(history), gone)
                    result["edges"].append({"from": state["id"], "fromKey": state["key"], "action": action,
                                            "before": here, "to": EXIT if gone.ended and not crashed else CRASH,
                                            "after": None, "path": list(history), "why": gone.detail})
                    gone_now = True
                    break
                result["edges"].append({"from": state["id"], "fromKey": state["key"], "action": action, "before": here,
                                        "to": signature(after), "after": after, "path": list(history)})
                if state_key(after) == state["key"]:
                    here = after
                    continue
                if action["kind"] == "back":
                    break
                back = {"kind": "back", "label": "(back)"}
                history.append(back)
                try:
                    returned = perform(game, back)
                except GameGone as gone:
                    crashed = self.ended(game, result, list(history), gone)
                    result["edges"].append({"from": signature(after), "fromKey": state_key(after), "action": back,
                                            "before": after, "to": EXIT if gone.ended and not crashed else CRASH,
                                            "after": None, "path": list(history), "why": gone.detail})
                    gone_now = True
                    break
                result["edges"].append({"from": signature(after), "fromKey": state_key(after), "action": back,
                                        "before": after, "to": signature(returned), "after": returned,
                                        "path": list(history)})
                if state_key(returned) != state["key"]:
                    break
                here = returned
            if not gone_now:
                self.ended(game, result, history)
        return result


# ---------------------------------------------------------------------------------------------
# The whole crawl: breadth-first, one depth at a time, the screens of one depth expanded side by
# side and merged in a fixed order, so the map is the same however the work was shared out.

def crawl(args):
    saves = make_saves(args.assets)
    chosen = args.saves.split(",") if args.saves else list(saves)
    for name in chosen:
        if name not in saves:
            sys.exit("crawl: no save named %r (known: %s)" % (name, ", ".join(saves)))
        write_store(os.path.join(args.out, "saves", name), saves[name])

    crawler = Crawler(args)
    screens = {}        # screen id -> screen record
    edges = {}          # (save, from, control, to) -> edge record, between screens
    links = set()       # (save, from state, to state), for the ways back to the start
    crashes, spends, inert, soft_locks, notes = [], [], [], [], []
    states = {}         # (save, state key) -> state to expand
    frontier = []
    started = time.monotonic()

    def screen(sid, report):
        ui = report.get("ui", {}) if report else {}
        s = screens.setdefault(sid, {"id": sid, "scene": report.get("scene") if report else None,
                                     "screen": ui.get("screen"), "dialogs": ui.get("dialogs", []), "saves": [],
                                     "controls": [], "states": 0})
        for c in ui.get("controls", []):
            if c.get("interactable") and c["name"] not in s["controls"]:
                s["controls"].append(c["name"])
        return s

    def meet(save, report, path, depth):
        sid, key = signature(report), state_key(report)
        s = screen(sid, report)
        if save not in s["saves"]:
            s["saves"].append(save)
        if (save, key) not in states:
            s["states"] += 1
            states[(save, key)] = {"id": sid, "key": key, "save": save, "path": path, "depth": depth,
                                   "actions": actions_of(report), "expanded": False}
            if depth <= args.depth:
                frontier.append((save, key))

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        roots = list(pool.map(crawler.root, chosen))
        for save, (report, result) in zip(chosen, roots):
            crashes.extend(dict(c, save=save) for c in result["crashes"])
            notes.extend("%s: %s" % (save, n) for n in result["notes"])
            if report is not None:
                meet(save, report, [], 0)
        depth = 0
        while frontier:
            if args.max_screens and len(screens) >= args.max_screens:
                notes.append("stopped at %d screens (--max-screens)" % len(screens))
                break
            level, frontier[:] = list(frontier), []
            results = list(pool.map(lambda key: crawler.expand(key[0], states[key]), level))
            for key, result in zip(level, results):
                save = key[0]
                states[key]["expanded"] = True
                crashes.extend(dict(c, save=save) for c in result["crashes"])
                notes.extend("%s: %s" % (save, n) for n in result["notes"])
                if result["softLock"]:
                    soft_locks.append(dict(result["softLock"], save=save))
                for e in result["edges"]:
                    label = e["action"]["label"]
                    ekey = (save, e["from"], label, e["to"])
                    if ekey not in edges:
                        edges[ekey] = {"save": save, "from": e["from"], "control": label,
                                       "text": e["action"].get("text", ""), "to": e["to"]}
                    to_key = state_key(e["after"]) if e["after"] is not None else e["to"]
                    links.add((save, e["fromKey"], to_key))
                    if e["after"] is None:
                        screen(e["to"], None)
                        if e["to"] == CRASH and not result["crashes"]:
                            notes.append("%s: %s -> %s: the game went away: %s" % (save, e["from"], label, e.get("why")))
                        continue
                    meet(save, e["after"], e["path"], states[key]["depth"] + 1)
                    spend, was_inert = judge(e["before"], e["after"], e["action"])
                    if spend:
                        spends.append(dict(spend, save=save, screen=e["from"], control=label, to=e["to"],
                                           path=e["path"]))
                    if was_inert and e["action"]["kind"] == "tap":
                        inert.append({"save": save, "screen": e["from"], "control": label,
                                      "text": e["action"].get("text", "")})
            depth += 1
            print("crawl: depth %d: %d screens, %d states, %d edges, %d games, %.0f s" %
                  (depth, len(screens), len(states), len(edges), crawler.processes, time.monotonic() - started),
                  file=sys.stderr)

    dead = dead_ends(states, links)
    shutil.rmtree(crawler.scratch, ignore_errors=True)
    unique_inert = {}
    for i in inert:
        unique_inert.setdefault((i["save"], i["screen"], i["control"]), i)
    report = {
        "game": crawler.program,
        "saves": chosen,
        "depth": args.depth,
        "games": crawler.processes,
        "seconds": round(time.monotonic() - started, 1),
        "screens": sorted(screens.values(), key=lambda s: s["id"]),
        "edges": sorted(edges.values(), key=lambda e: (e["save"], e["from"], e["control"], e["to"])),
        "deadEnds": dead,
        "softLocks": soft_locks,
        "unpaidSpends": spends,
        "crashes": crashes,
        "inert": [unique_inert[k] for k in sorted(unique_inert)],
        "unexpanded": sorted("%s: %s" % k for k, s in states.items() if not s["expanded"]),
        "notes": notes,
    }
    return report


def dead_ends(states, links):
    """The screens of a save from which no known way leads back to the start scene (or out of the
    game). States the crawl did not expand count as having a way, not to blame what it never saw."""
    out, seen = [], set()
    succ = {}
    for (save, frm, to) in links:
        succ.setdefault((save, frm), set()).add((save, to))
    good = {k for k, s in states.items() if s["id"].startswith(START_SCENE + " /") or not s["expanded"]}
    good |= {(save, EXIT) for save, _ in states}
    changed = True
    while changed:
        changed = False
        for k in states:
            if k not in good and succ.get(k, set()) & good:
                good.add(k)
                changed = True
    for k in sorted(states):
        s = states[k]
        if k in good or (s["save"], s["id"]) in seen:
            continue
        seen.add((s["save"], s["id"]))
        out.append({"save": s["save"], "screen": s["id"], "state": s["key"], "path": s["path"]})
    return out


# ---------------------------------------------------------------------------------------------
# The known faults others are fixing: listed so the suite stays green until their fix lands.

def load_allow(path):
    rules = []
    if not path or not os.path.exists(path):
        return rules
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            kind, _, pattern = line.partition(" ")
            rules.append((kind, re.compile(pattern.strip())))
    return rules


def fault_key(kind, fault):
    if kind == "deadEnds" or kind == "softLocks":
        return fault["screen"]
    if kind == "unpaidSpends":
        return "%s -> %s" % (fault["screen"], fault["control"])
    return " > ".join(a["label"] for a in fault.get("path", [])) + " : " + fault.get("why", "")


def blocking(report, rules):
    found = []
    for kind in ("deadEnds", "softLocks", "unpaidSpends", "crashes"):
        for fault in report[kind]:
            key = fault_key(kind, fault)
            allowed = any(k == kind and p.search(key) for k, p in rules)
            fault["allowed"] = allowed
            if not allowed:
                found.append("%s: %s (save %s)" % (kind, key, fault.get("save")))
    return found


# ---------------------------------------------------------------------------------------------
# The picture.

def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_dot(report, path):
    faulty = {d["screen"] for d in report["deadEnds"]} | {s["screen"] for s in report["softLocks"]}
    lines = ["digraph crawl {", '  graph [rankdir=LR, fontname="DejaVu Sans", fontsize=10, overlap=false];',
             '  node [shape=box, style="rounded,filled", fillcolor="#f4f4f4", fontname="DejaVu Sans", fontsize=9];',
             '  edge [fontname="DejaVu Sans", fontsize=7, color="#777777"];']
    by_scene = {}
    for s in report["screens"]:
        by_scene.setdefault(s["scene"] or "", []).append(s)
    for i, (scene, members) in enumerate(sorted(by_scene.items())):
        lines.append("  subgraph cluster_%d {" % i)
        lines.append("    label=%s; style=rounded; color=\"#bbbbbb\";" % quote(scene or "outside"))
        for s in members:
            label = s["screen"] or s["id"]
            if s["dialogs"]:
                label += "\\n+ " + "\\n+ ".join(s["dialogs"])
            colour = "#ffb3b3" if s["id"] in faulty else "#d9ecff" if s["scene"] == START_SCENE else "#f4f4f4"
            lines.append("    %s [label=%s, fillcolor=%s];" % (quote(s["id"]), quote(label), quote(colour)))
        lines.append("  }")
    seen = {}
    for e in report["edges"]:
        if e["from"] == e["to"]:
            continue
        seen.setdefault((e["from"], e["to"]), set()).add(e["control"])
    for (frm, to), labels in sorted(seen.items()):
        shown = sorted(labels)
        text = ", ".join(shown[:3]) + (" +%d" % (len(shown) - 3) if len(shown) > 3 else "")
        style = ', style=dashed' if labels == {"(back)"} else ""
        lines.append("  %s -> %s [label=%s%s];" % (quote(frm), quote(to), quote(text), style))
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Maps the game's screens by pressing every control.")
    parser.add_argument("--game", required=True, help="the swish program")
    parser.add_argument("--out", required=True, help="folder for crawl.json, crawl.dot, crawl.svg")
    parser.add_argument("--assets", default=os.environ.get("SWISH_ASSETS") or "@CRAWL_ASSETS@",
                        help="the game's asset folder (for the catalogues the saves are made from)")
    parser.add_argument("--saves", default="", help="comma-separated saves: first, returning, level6, unlocked (all)")
    parser.add_argument("--depth", type=int, default=1000, help="expand screens at most this many presses deep")
    parser.add_argument("--max-screens", type=int, default=0, help="stop expanding past this many screens")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="games played side by side")
    parser.add_argument("--allow", default=os.path.join(here, "allow.txt"), help="known faults that do not fail --check")
    parser.add_argument("--check", action="store_true", help="exit 1 on a dead end, soft-lock, unpaid spend or crash")
    parser.add_argument("--no-picture", action="store_true", help="skip crawl.svg")
    args = parser.parse_args()
    if not os.path.isdir(args.assets):
        sys.exit("crawl: no asset folder at %s (give --assets)" % args.assets)
    os.makedirs(args.out, exist_ok=True)

    report = crawl(args)
    problems = blocking(report, load_allow(args.allow))
    with open(os.path.join(args.out, "crawl.json"), "w", encoding="utf-8") as f:
        json.dump(report, f, indent=1)
        f.write("\n")
    dot = os.path.join(args.out, "crawl.dot")
    write_dot(report, dot)
    if not args.no_picture:
        if shutil.which("dot"):
            subprocess.run(["dot", "-Tsvg", dot, "-o", os.path.join(args.out, "crawl.svg")], check=False)
        else:
            print("crawl: Graphviz's dot is not installed: no crawl.svg (scripts/install-deps adds it)", file=sys.stderr)
    print("crawl: %d screens, %d edges from %d saves in %d games (%.0f s): %d dead ends, %d soft-locks, "
          "%d unpaid spends, %d crashes, %d inert presses -> %s" %
          (len(report["screens"]), len(report["edges"]), len(report["saves"]), report["games"], report["seconds"],
           len(report["deadEnds"]), len(report["softLocks"]), len(report["unpaidSpends"]), len(report["crashes"]),
           len(report["inert"]), os.path.join(args.out, "crawl.json")), file=sys.stderr)
    for p in problems:
        print("crawl: " + p, file=sys.stderr)
    if args.check and problems:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
