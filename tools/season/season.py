#!/usr/bin/env python3
"""Lives a player's season through the real game, day by day, and charts what it earned.

Each simulated day starts the game headless on one data folder with the clock set to that day
(`--clock`), drives it through `--drive` as a player would: through the screens with taps, the
matches with the computer hand. It collects the daily reward, plays journey levels while the
energy lasts, plays versus and the other ways to play as they unlock, claims tasks, missions,
boxes and achievements, spends on the ball that helps most, and comes back the next day.

    season --game build/dev/swish --days 30 --skill 0.6 --skill 0.9 --out build/season

writes DIR/season.json (one row a day per skill) and DIR/*.svg (money, level, stages and balls
over the days, one line per skill).
"""

import argparse
import datetime
import json
import os
import select
import shutil
import subprocess
import sys
import time

FRAME = 0.0166667


class GameGone(Exception):
    pass


class Game:
    """One run of the game under --drive: a command a line in, an answer a line out."""

    def __init__(self, program, data_dir, clock, seed, log):
        self.log = log
        args = [program, "--headless", "--drive", "--seed", str(seed), "--fixed-dt", str(FRAME),
                "--clock", clock, "--data-dir", data_dir]
        env = dict(os.environ)
        env.pop("SWISH_DEBUG", None)
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, env=env)
        self.frames = 0

    def cmd(self, line, timeout=120.0):
        if self.proc.poll() is not None:
            raise GameGone(f"the game exited with status {self.proc.returncode}")
        self.log.write(f"> {line}\n")
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError as e:
            raise GameGone("the game closed its input") from e
        ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
        if not ready:
            raise GameGone(f"no answer to '{line}' within {timeout:.0f} s")
        answer = self.proc.stdout.readline()
        if not answer:
            raise GameGone(f"the game ended while answering '{line}'")
        answer = answer.rstrip("\n")
        if not answer.startswith("{"):
            self.log.write(f"< {answer}\n")
        parts = answer.split()
        if len(parts) >= 2 and parts[0] in ("ok", "ended") and parts[1].isdigit():
            self.frames = int(parts[1])
        if parts and parts[0] == "ended":
            raise GameGone("the game quit by itself")
        return answer

    def report(self, *sections):
        answer = self.cmd("report " + " ".join(sections))
        try:
            return json.loads(answer)
        except ValueError as e:
            raise GameGone(f"a report that is not JSON: {answer[:80]}") from e

    def quit(self):
        try:
            self.cmd("quit", timeout=60)
        except GameGone:
            pass
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        err = self.proc.stderr.read()
        return self.proc.returncode, err


class Player:
    """The decisions of one player: what to press on each screen, which way to play next."""

    def __init__(self, game, skill, log):
        self.g = game
        self.skill = skill
        self.log = log
        self.paid = {}      # way to play -> {"coin", "cash", "token", "exp", "seconds", "plays"}
        self.problems = []  # what stopped the player, for the day's row

    def note(self, problem):
        if problem not in self.problems:
            self.problems.append(problem)

    # --- looking and pressing -------------------------------------------------------------
    def ui(self):
        ui = self.g.report("ui")["ui"]
        names = [c["name"] for c in ui["controls"] if c.get("interactable")]
        self.log.write(f"= {ui['screen']} {ui['dialogs']} {names[:30]}\n")
        return ui

    def user(self):
        return self.g.report("user")["user"]

    def controls(self, ui=None):
        ui = ui or self.ui()
        return [c for c in ui["controls"] if c.get("interactable")]

    def find(self, *names, ui=None):
        """The first live control whose name or text is one of `names`, in the order given."""
        live = self.controls(ui)
        for n in names:
            for c in live:
                if c["name"] == n or c.get("text") == n:
                    return c
        return None

    def tap(self, name, settle=90):
        answer = self.g.cmd(f"tap {name}")
        if answer.startswith("error"):
            return False
        self.g.cmd(f"frames {settle}")
        return True

    def press(self, *names, settle=90):
        c = self.find(*names)
        return bool(c) and self.tap(c["name"], settle)

    def wait(self, frames=60):
        self.g.cmd(f"frames {frames}")

    def dismiss_dialogs(self, limit=12):
        """Takes what a dialog offers for free and closes it, until none is left."""
        for _ in range(limit):
            ui = self.ui()
            if not ui["dialogs"]:
                return ui
            c = self.find("Receive", "Collect", "Claim", "Get", "OK", "Ok", "Continue", "Close", "Cancel", "No",
                          "Later", ui=ui)
            daily = "Daily Reward Panel" in ui["dialogs"] and c and c["name"] == "Receive"
            before = self.user() if daily else None
            if not c:
                self.g.cmd("back")
                self.wait(60)
            else:
                self.tap(c["name"], 60)
            if daily:
                self.count("daily", before, self.user(), 0.0)
        return self.ui()

    def to_main(self, limit=10):
        """Back to the main page, as a player would: the back key, one page at a time."""
        for _ in range(limit):
            ui = self.dismiss_dialogs()
            if ui["screen"] == "MAIN":
                return True
            # The back key first, as a player on a phone would; the screen's own way out if it does nothing.
            self.g.cmd("back")
            self.wait(90)
            after = self.ui()
            if after["screen"] != ui["screen"] or after["dialogs"]:
                continue
            self.note(f"the back key does nothing on {ui['screen']}")
            self.press("Back", "MainMenu", "Menu", "Home", "Continue", "Close", settle=90)
        ui = self.ui()
        if ui["screen"] != "MAIN":
            self.note(f"could not get back to the main page from {ui['screen']}")
            return False
        return True

    def follow_guide(self):
        """A guide on the main page lifts one control and masks the rest: a player follows it."""
        ui = self.ui()
        live = self.controls(ui)
        if ui["screen"] != "MAIN" or len(live) != 1:
            return False
        lifted = live[0]["name"]
        self.tap(lifted, 120)
        if lifted == "Versus":
            if self.press("Play", settle=120):
                self.play_match("versus")
                self.leave_result("MainMenu", "Close", "Continue")
        else:
            # The guide goes on over the next screens, one lifted control at a time.
            for _ in range(4):
                nxt = self.controls()
                if len(nxt) != 1:
                    break
                self.tap(nxt[0]["name"], 240)
            self.dismiss_dialogs()
        self.to_main()
        return True

    # --- a match ----------------------------------------------------------------------------
    def play_match(self, mode, max_seconds=600):
        """The computer hand plays the match to its result at this player's skill."""
        before = self.user()
        sim0 = self.g.frames
        self.g.cmd(f"bot {self.skill}")
        answer = self.g.cmd(f"until result {int(max_seconds / FRAME)}", timeout=600)
        self.g.cmd("bot off")
        self.wait(60)
        after = self.user()
        self.count(mode, before, after, (self.g.frames - sim0) * FRAME)
        return "result" in answer.split()

    def count(self, mode, before, after, seconds):
        p = self.paid.setdefault(mode, {"coin": 0, "cash": 0, "token": 0, "exp": 0, "seconds": 0.0, "plays": 0})
        for k in ("coin", "cash", "token"):
            p[k] += after[k] - before[k]
        p["exp"] += max(0, after["exp"] - before["exp"]) if after["lv"] == before["lv"] else after["exp"]
        p["seconds"] += seconds
        p["plays"] += 1

    def confirm(self):
        """Says yes to the one question a purchase asks before it spends."""
        if "Dialog_Confirm" in self.ui()["dialogs"]:
            self.press("Confirm", "Yes", "OK", settle=90)

    def wait_for(self, pred, frames=600, step=30):
        """Plays frames until `pred(ui)` holds (a screen finished its animation), at most `frames`."""
        waited = 0
        while True:
            ui = self.ui()
            if pred(ui):
                return ui
            if waited >= frames:
                return None
            self.wait(step)
            waited += step

    def leave_result(self, *main):
        """On a result screen: takes the screen's offers and presses its main way on (or back to the menu)."""
        ui = self.wait_for(lambda u: self.controls(u), 900)
        for _ in range(8):
            ui = self.dismiss_dialogs()
            if self.press(*main, settle=150):
                return True
            if not self.controls(ui):
                self.wait(60)
        return False

    # --- the ways to play -------------------------------------------------------------------
    def journey(self, max_plays=12):
        """Plays the newest open journey level while energy lasts."""
        plays = 0
        while plays < max_plays:
            if not self.to_main():
                return
            before = self.user()
            if not self.find("Journey") and self.follow_guide():
                continue
            if not self.press("Journey", settle=120):
                self.note("no Journey button on the main page")
                return
            ui = self.dismiss_dialogs()
            if ui["screen"] != "LevelDisplayPanel":
                # The map; a guided first level opens its start screen straight away.
                levels = [c for c in self.controls(ui) if c["name"].startswith("Level_")]
                if not levels:
                    self.note(f"no open level on the journey map ({ui['screen']})")
                    return
                newest = max(levels, key=lambda c: int(c["name"].split("_")[1]))
                self.tap(newest["name"], 90)
            if not self.press("Play", settle=120):
                self.note(f"level {newest['name']}: no Play")
                return
            ui = self.ui()
            if ui["dialogs"] or ui["screen"] in ("LevelDisplayPanel", "JourneyPanel"):
                # Out of energy (the refill offer) or something else in the way: the day's journey ends.
                self.dismiss_dialogs()
                return
            self.play_match("journey")
            after = self.user()
            plays += 1
            self.leave_result("Menu", "Next")
            if after["energy"] < 5 and before["energy"] < 5:
                return

    def match_from(self, mode, *path, max_seconds=600):
        """From the main page, presses `path` to a way to play, lets the hand play it, and leaves its result."""
        if not self.to_main():
            return False
        for name in path:
            if not self.press(name, settle=120):
                self.note(f"{mode}: no '{name}' on {self.ui()['screen']}")
                self.to_main()
                return False
        ui = self.ui()
        if ui["dialogs"]:
            # A fee the player cannot pay, or a lock: this way to play is closed today.
            self.dismiss_dialogs()
            self.to_main()
            return False
        played = self.play_match(mode, max_seconds)
        if not played:
            self.note(f"{mode}: no result after {max_seconds} s on {self.ui()['screen']}")
        self.leave_result("MainMenu", "Close", "Continue", "Collect", "Home", "Menu", "Back")
        self.to_main()
        return played

    def versus(self, plays):
        for _ in range(plays):
            if not self.match_from("versus", "Versus", "Play"):
                return

    def challenges(self, unlocked):
        for single in ("TIME_ATTACK", "THREE_POINT", "FREE_THROW", "NOT_MISS", "CHALLENGE"):
            self.match_from(single.lower(), "MiniGames", f"Single_{single}", max_seconds=420)
        if unlocked["arcade"]:
            self.match_from("arcade", "MiniGames", "Arcade", max_seconds=600)

    def spin(self):
        if not self.to_main() or not self.press("MiniGames", settle=90):
            return
        if not self.press("LuckySpin", settle=90):
            return
        before = self.user()
        for _ in range(3):
            # The free spin first; a spin that costs is left alone.
            ui = self.ui()
            start = self.find("Start", ui=ui)
            if not start or not ui.get("controls"):
                break
            self.tap("Start", 400)
            ui = self.dismiss_dialogs()
            if self.user()["token"] < before["token"] or self.user()["coin"] < before["coin"]:
                break
        self.count("spin", before, self.user(), 0.0)
        self.to_main()

    def claim_everything(self):
        """Takes every reward that is waiting: the reward centre, missions, weekly boxes, achievements."""
        before = self.user()
        claims = ("Take", "Claim", "Collect", "Receive", "Get", "Open")
        for page in ("FreeCash", "Missions"):
            if not self.to_main() or not self.press(page, settle=90):
                continue
            for tab in (None, "Tab_0", "Tab_1"):
                if tab:
                    self.press(tab, settle=60)
                for _ in range(10):
                    c = self.find(*claims)
                    if not c:
                        break
                    self.tap(c["name"], 90)
                    self.dismiss_dialogs()
        self.count("rewards", before, self.user(), 0.0)
        self.to_main()

    def spend(self):
        """Spends coins on the ball: a better ball it can afford, else the next level of the one it has."""
        if not self.to_main():
            return
        # The main page's balls entry, or the ball bar of a level's start screen.
        if not self.press("Balls", settle=90):
            if not self.press("Journey", settle=90):
                return
            levels = [c for c in self.controls() if c["name"].startswith("Level_")]
            if not levels or not self.tap(levels[0]["name"], 90) or not self.press("BallBar", settle=90):
                self.note(f"no way to the ball store from {self.ui()['screen']}")
                self.to_main()
                return
        coins = self.user()["coin"]
        self.log.write("# ball store: " + "; ".join(f"{c['name']}={c['text']}" for c in self.controls()) + "\n")
        tiles = []
        for c in self.controls():
            if c["name"].startswith("BallTile_"):
                # The price beside its currency's icon ("8,000"); an owned or locked tile shows a word.
                digits = "".join(ch for ch in c["text"] if ch.isdigit())
                if len(digits) >= 3 and not any(ch.isalpha() for ch in c["text"]):
                    tiles.append((int(digits), c["name"]))
        affordable = sorted(t for t in tiles if t[0] <= coins * 0.8)
        before = self.user()
        if affordable:
            self.tap(affordable[-1][1], 90)
            self.press("Buy", "BUY", "LevelUp", settle=90)
            self.confirm()
            self.dismiss_dialogs()
        # Plays with the dearest ball it owns (its tile shows the ball's name once bought).
        owned = {c["name"]: c["text"] for c in self.controls()
                 if c["name"].startswith("BallTile_") and any(ch.isalpha() for ch in c["text"])}
        if owned:
            best = max(owned, key=lambda n: int("".join(ch for ch in n if ch.isdigit()) or 0))
            if owned[best] != "EQUIPPED":
                self.tap(best, 90)
                self.press("Equip", settle=90)
        for _ in range(5):
            if self.user()["coin"] < 2000 or not self.press("LevelUp", settle=90):
                break
            self.confirm()
            if self.ui()["dialogs"]:
                # Not enough money, or something else: no more upgrades today.
                self.dismiss_dialogs()
                break
        after = self.user()
        self.count("balls", before, after, 0.0)
        self.to_main()


def unlocks(lv):
    # The levels that open the ways to play, as the main page says.
    return {"versus": lv >= 3, "minis": lv >= 4, "arcade": lv >= 6}


def live_day(program, data_dir, day, date, skill, seed, log):
    clock = f"{date.isoformat()} 18:00:00"
    g = Game(program, data_dir, clock, seed, log)
    p = Player(g, skill, log)
    row = {"day": day, "date": date.isoformat()}
    try:
        p.wait(240)
        ui = p.ui()
        if ui["screen"] == "Tutorial":
            p.play_match("tutorial", 300)
            p.leave_result("Continue", "Close")
        p.dismiss_dialogs()
        p.journey()
        lv = p.user()["lv"]
        if unlocks(lv)["versus"]:
            p.versus(2)
        if unlocks(lv)["minis"]:
            p.spin()
            p.challenges(unlocks(lv))
        p.claim_everything()
        p.spend()
        p.journey(4)  # energy won back from rewards and the level-ups of the day
    except GameGone as e:
        p.problems.append(str(e))
    end = None
    try:
        end = g.report("user", "level", "journey", "balls")
    except GameGone:
        pass
    status, err = g.quit()
    frames = g.frames
    if status not in (0, None):
        p.problems.append(f"the game exited with status {status}")
    printed = [l for l in err.splitlines() if l.strip()]
    if printed:
        p.problems.append("the console showed: " + " | ".join(printed[:3]))
    user = (end or {}).get("user") or {}
    row.update({k: user.get(k) for k in ("coin", "cash", "token", "lv", "exp")})
    row["level"] = row.pop("lv")
    row.update(progress(data_dir))
    row["minutesPlayed"] = round(frames * FRAME / 60.0, 1)
    row["paid"] = p.paid
    row["problems"] = p.problems
    return row


def progress(data_dir):
    """Stages passed, stars and balls, read from the saved game as the game left it."""
    import sqlite3
    out = {"stagesPassed": 0, "stars": 0, "ballsOwned": 0, "ballLevels": {}}
    path = os.path.join(data_dir, "prefs.db")
    if not os.path.exists(path):
        return out
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        for key, value in con.execute("SELECT key, value FROM prefs"):
            if key.startswith("Level_Star_"):
                out["stars"] += int(value)
            elif key.startswith("Level_") and key[6:].isdigit() and int(value) == 1:
                out["stagesPassed"] += 1
            elif key.startswith("Ball_ball_") and int(value) == 1:
                out["ballsOwned"] += 1
            elif key.startswith("BallLevel_"):
                out["ballLevels"][key[len("BallLevel_"):]] = int(value)
            if key.startswith("Ball_ball_") and int(value) == 1:
                out["ballLevels"].setdefault(key[len("Ball_"):], 1)
    finally:
        con.close()
    return out


# --- pictures ---------------------------------------------------------------------------------
COLOURS = ["#F28C28", "#3FDDFF", "#3FDD7F", "#9B6DFF", "#FFC93C", "#E63946"]


def line_chart(path, title, series, ylabel):
    """A small SVG line chart: `series` maps a label to [(day, value)]."""
    w, h, left, right, top, bottom = 720, 360, 70, 150, 40, 50
    points = [v for s in series.values() for v in s if v[1] is not None]
    if not points:
        return
    xmax = max(d for d, _ in points)
    ymax = max(v for _, v in points) or 1
    ymax = ymax * 1.1
    sx = lambda d: left + (w - left - right) * ((d - 1) / max(1, xmax - 1))
    sy = lambda v: h - bottom - (h - top - bottom) * (v / ymax)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" font-family="DejaVu Sans, sans-serif">',
           f'<rect width="{w}" height="{h}" fill="#14213D"/>',
           f'<text x="{w / 2}" y="24" fill="#FFFFFF" font-size="18" font-weight="bold" text-anchor="middle">{title}</text>']
    for i in range(5):
        v = ymax * i / 4
        y = sy(v)
        out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{w - right}" y2="{y:.1f}" stroke="#2A3A5E"/>')
        out.append(f'<text x="{left - 8}" y="{y + 4:.1f}" fill="#B8C4D9" font-size="12" text-anchor="end">{v:,.0f}</text>')
    step = max(1, xmax // 10)
    for d in range(1, xmax + 1, step):
        out.append(f'<text x="{sx(d):.1f}" y="{h - bottom + 18}" fill="#B8C4D9" font-size="12" text-anchor="middle">{d}</text>')
    out.append(f'<text x="{(left + w - right) / 2}" y="{h - 12}" fill="#B8C4D9" font-size="13" text-anchor="middle">day</text>')
    out.append(f'<text x="16" y="{h / 2}" fill="#B8C4D9" font-size="13" text-anchor="middle" '
               f'transform="rotate(-90 16 {h / 2})">{ylabel}</text>')
    for i, (label, values) in enumerate(series.items()):
        colour = COLOURS[i % len(COLOURS)]
        pts = " ".join(f"{sx(d):.1f},{sy(v):.1f}" for d, v in values if v is not None)
        out.append(f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="3"/>')
        for d, v in values:
            if v is not None:
                out.append(f'<circle cx="{sx(d):.1f}" cy="{sy(v):.1f}" r="3" fill="{colour}"/>')
        y = top + 20 + 22 * i
        out.append(f'<rect x="{w - right + 16}" y="{y - 10}" width="14" height="14" fill="{colour}"/>')
        out.append(f'<text x="{w - right + 36}" y="{y + 2}" fill="#FFFFFF" font-size="13">{label}</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def bar_chart(path, title, bars, unit):
    """A small SVG bar chart of (label, value) pairs, largest first."""
    bars = sorted(bars, key=lambda b: -b[1])
    if not bars:
        return
    w, row, left = 720, 30, 220
    h = 60 + row * len(bars)
    vmax = max(v for _, v in bars) or 1
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" font-family="DejaVu Sans, sans-serif">',
           f'<rect width="{w}" height="{h}" fill="#14213D"/>',
           f'<text x="{w / 2}" y="24" fill="#FFFFFF" font-size="18" font-weight="bold" text-anchor="middle">{title}</text>']
    for i, (label, v) in enumerate(bars):
        y = 44 + row * i
        bw = max(0.0, (w - left - 150) * v / vmax)
        out.append(f'<text x="{left - 8}" y="{y + 16}" fill="#FFFFFF" font-size="13" text-anchor="end">{label}</text>')
        out.append(f'<rect x="{left}" y="{y}" width="{bw:.1f}" height="{row - 8}" rx="4" fill="#F28C28"/>')
        out.append(f'<text x="{left + bw + 6:.1f}" y="{y + 16}" fill="#B8C4D9" font-size="12">{v:,.1f} {unit}</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def draw(out_dir, seasons):
    def series(key, fn=None):
        return {f"skill {s}": [(r["day"], fn(r) if fn else r.get(key)) for r in rows] for s, rows in seasons.items()}
    line_chart(os.path.join(out_dir, "coins.svg"), "Coins at the end of each day", series("coin"), "coins")
    line_chart(os.path.join(out_dir, "cash.svg"), "Cash and tokens at the end of each day",
               {**{f"cash, skill {s}": [(r["day"], r.get("cash")) for r in rows] for s, rows in seasons.items()},
                **{f"tokens, skill {s}": [(r["day"], r.get("token")) for r in rows] for s, rows in seasons.items()}},
               "cash / tokens")
    line_chart(os.path.join(out_dir, "level.svg"), "Player level", series("level"), "level")
    line_chart(os.path.join(out_dir, "stages.svg"), "Journey levels passed", series("stagesPassed"), "levels")
    line_chart(os.path.join(out_dir, "balls.svg"), "Ball levels (all owned balls added up)",
               series(None, lambda r: sum(r.get("ballLevels", {}).values())), "ball levels")
    for s, rows in seasons.items():
        total = {}
        for r in rows:
            for mode, p in r["paid"].items():
                t = total.setdefault(mode, {"coin": 0, "seconds": 0.0})
                t["coin"] += p["coin"]
                t["seconds"] += p["seconds"]
        bars = [(m, t["coin"] / (t["seconds"] / 60.0)) for m, t in total.items() if t["seconds"] >= 30]
        bar_chart(os.path.join(out_dir, f"coins-per-minute-{s}.svg"), f"Coins per minute played, skill {s}", bars,
                  "coins/min")


def main(argv=None):
    ap = argparse.ArgumentParser(description="Lives a player's season through the real game and charts it.")
    ap.add_argument("--game", required=True, help="the swish program")
    ap.add_argument("--days", type=int, default=30)
    ap.add_argument("--skill", type=float, action="append", help="the player's skill, 0 to 1 (may be repeated)")
    ap.add_argument("--out", required=True, help="folder for season.json and the pictures")
    ap.add_argument("--start", default="2027-03-01", help="the first day (YYYY-MM-DD)")
    args = ap.parse_args(argv)
    skills = args.skill or [0.8]
    if args.days < 1 or any(not 0.0 <= s <= 1.0 for s in skills):
        ap.error("--days must be at least 1 and every --skill between 0 and 1")
    os.makedirs(args.out, exist_ok=True)
    first = datetime.date.fromisoformat(args.start)
    seasons = {}
    result = {"game": os.path.abspath(args.game), "start": args.start, "skills": skills, "seasons": []}
    for skill in skills:
        data_dir = os.path.join(args.out, f"save-{skill}")
        shutil.rmtree(data_dir, ignore_errors=True)
        os.makedirs(data_dir)
        rows = []
        with open(os.path.join(args.out, f"drive-{skill}.log"), "w") as log:
            for day in range(1, args.days + 1):
                t0 = time.monotonic()
                row = live_day(args.game, data_dir, day, first + datetime.timedelta(days=day - 1), skill, day, log)
                rows.append(row)
                print(f"skill {skill} day {day}: level {row['level']} stages {row['stagesPassed']} coins {row['coin']} "
                      f"cash {row['cash']} tokens {row['token']} ({row['minutesPlayed']} min played, "
                      f"{time.monotonic() - t0:.0f} s){'; ' + '; '.join(row['problems']) if row['problems'] else ''}",
                      flush=True)
        seasons[skill] = rows
        result["seasons"].append({"skill": skill, "days": rows})
    with open(os.path.join(args.out, "season.json"), "w") as f:
        json.dump(result, f, indent=1)
    draw(args.out, seasons)
    return 0


if __name__ == "__main__":
    sys.exit(main())
