#!/usr/bin/env python3
"""The season tool: its pictures and its reading of a saved game on their own, and (with --game) two real days."""

import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import season  # noqa: E402


class SavedGame(unittest.TestCase):
    def test_progress_counts_passed_levels_stars_and_every_owned_ball(self):
        with tempfile.TemporaryDirectory() as d:
            con = sqlite3.connect(os.path.join(d, "prefs.db"))
            con.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
            rows = [("Level_1", 1), ("Level_2", 1), ("Level_3", 0), ("Level_Star_1", 3), ("Level_Star_2", 2),
                    ("Ball_ball_1", 1), ("Ball_ball_5", 1), ("Ball_ball_9", 0), ("BallLevel_ball_1", 4),
                    ("Ball_Equipped", "ball_1"), ("Coin_Count", 10)]
            con.executemany("INSERT INTO prefs VALUES (?, ?)", rows)
            con.commit()
            con.close()
            got = season.progress(d)
        self.assertEqual(got["stagesPassed"], 2)
        self.assertEqual(got["stars"], 5)
        self.assertEqual(got["ballsOwned"], 2)
        # A ball never upgraded is at level 1; one not owned is not there at all.
        self.assertEqual(got["ballLevels"], {"ball_1": 4, "ball_5": 1})

    def test_a_folder_without_a_save_reads_as_a_new_player(self):
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(season.progress(d), {"stagesPassed": 0, "stars": 0, "ballsOwned": 0, "ballLevels": {}})


class Pictures(unittest.TestCase):
    def test_charts_are_svg_with_a_line_per_skill_and_a_bar_per_way_to_play(self):
        rows = lambda k: [{"day": d, "coin": 100 * d * k, "cash": d, "token": 0, "level": d, "stagesPassed": 2 * d,
                           "ballLevels": {"ball_1": d}, "paid": {"journey": {"coin": 50 * d, "seconds": 120.0},
                                                                 "versus": {"coin": 10, "seconds": 60.0}}}
                          for d in range(1, 6)]
        with tempfile.TemporaryDirectory() as d:
            season.draw(d, {0.5: rows(1), 0.9: rows(2)})
            names = sorted(os.listdir(d))
            self.assertEqual(names, ["balls.svg", "cash.svg", "coins-per-minute-0.5.svg", "coins-per-minute-0.9.svg",
                                     "coins.svg", "level.svg", "stages.svg"])
            coins = ET.parse(os.path.join(d, "coins.svg")).getroot()
            lines = coins.findall("{http://www.w3.org/2000/svg}polyline")
            self.assertEqual(len(lines), 2)
            bars = ET.parse(os.path.join(d, "coins-per-minute-0.9.svg")).getroot()
            labels = [t.text for t in bars.iter("{http://www.w3.org/2000/svg}text")]
            self.assertIn("journey", labels)
            self.assertIn("versus", labels)


def two_days(game, out):
    """Two days of a real season on the game just built: every row filled, nothing broken on the way."""
    run = subprocess.run([sys.executable, os.path.join(HERE, "season.py"), "--game", game, "--days", "2",
                          "--skill", "0.9", "--out", out], capture_output=True, text=True, timeout=540)
    print(run.stdout)
    if run.returncode != 0:
        print(run.stderr)
        return 1
    result = json.load(open(os.path.join(out, "season.json")))
    days = result["seasons"][0]["days"]
    failures = []
    if [d["day"] for d in days] != [1, 2]:
        failures.append(f"days {[d['day'] for d in days]}")
    for d in days:
        for problem in d["problems"]:
            if "exited" in problem or "no answer" in problem or "quit by itself" in problem or "ended" in problem:
                failures.append(f"day {d['day']}: {problem}")
        if d["minutesPlayed"] <= 0 or d["coin"] is None:
            failures.append(f"day {d['day']}: nothing played ({d})")
    if days[0]["stagesPassed"] < 1 or "journey" not in days[0]["paid"]:
        failures.append(f"the first day passed no journey level: {days[0]}")
    if days[1]["stagesPassed"] < days[0]["stagesPassed"] or days[1]["level"] < days[0]["level"]:
        failures.append("progress went backwards overnight")
    if "daily" not in days[1]["paid"]:
        failures.append("the second day's daily reward was not collected")
    for name in ("coins.svg", "level.svg", "stages.svg", "balls.svg"):
        ET.parse(os.path.join(out, name))
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("--game")
    ap.add_argument("--out")
    args, rest = ap.parse_known_args()
    if args.game:
        sys.exit(two_days(args.game, args.out))
    unittest.main(argv=[sys.argv[0]] + rest)
