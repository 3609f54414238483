#!/usr/bin/env python3
"""flame-odds end to end: its JSON is valid, exact and consistent with its text.
Run as: odds_e2e.py --program PATH [TestCase ...]"""

import json
import os
import subprocess
import unittest
from fractions import Fraction

from session_text import main

PROGRAM = None
HANG_GUARD_SECONDS = 120  # guards against a hang only; nothing here measures speed


def run(*args):
    return subprocess.run([PROGRAM, *args], capture_output=True, timeout=HANG_GUARD_SECONDS)


class OddsJson(unittest.TestCase):
    def test_every_setting_is_exact(self):
        for level in ("150", "160", "200"):
            for kind, stats in (("방어구", 13), ("무기", 13)):
                for flame in ("강환불", "영환불"):
                    with self.subTest(level=level, kind=kind, flame=flame):
                        result = run(level, kind, flame, "--json")
                        self.assertEqual(result.returncode, 0, result.stderr.decode())
                        data = json.loads(result.stdout)
                        self.assertEqual((data["level"], data["kind"], data["flame"]),
                                         (int(level), kind, flame))
                        self.assertEqual(len(data["stats"]), stats)
                        lines = sum(Fraction(entry["chance"]["fraction"])
                                    for entry in data["report_lines"])
                        self.assertEqual(lines, 1)
                        for stat in data["stats"]:
                            distribution = {entry["total"]: Fraction(entry["chance"])
                                            for entry in stat["distribution"]}
                            self.assertEqual(sum(distribution.values()), 1, stat["stat"])
                            mean = sum(total * chance for total, chance in distribution.items())
                            self.assertEqual(Fraction(stat["mean"]["fraction"]), mean)
                            self.assertAlmostEqual(stat["chance"]["decimal"],
                                                   float(Fraction(stat["chance"]["fraction"])))
                            self.assertEqual(stat["extreme"],
                                             max(distribution, key=abs), stat["stat"])

    def test_conditions_in_json(self):
        result = run("150", "방어구", "강환불", "최대 HP>=3150", "--json")
        self.assertEqual(result.returncode, 0)
        data = json.loads(result.stdout)
        self.assertEqual(data["conditions"], ["최대 HP>=3150"])
        self.assertEqual(data["chance"]["fraction"], "0")
        self.assertIsNone(data["expected_rolls"])
        self.assertIsNone(data["rolls_for_chance"])
        wear = next(stat for stat in data["stats"] if stat["stat"] == "착용 레벨 감소")
        self.assertEqual(Fraction(wear["chance"]["fraction"]), Fraction(4, 19))


class OddsCommandLine(unittest.TestCase):
    def test_exit_statuses(self):
        self.assertEqual(run("--help").returncode, 0)
        for args in ((), ("150",), ("151", "무기", "강환불"), ("150", "무기", "강환불", "STR>=x"),
                     ("150", "무기", "강환불", "--nope")):
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertNotEqual(result.stderr, b"")

    def test_full_output_fails_with_status_one(self):
        with open("/dev/full", "wb") as full:
            result = subprocess.run([PROGRAM, "150", "무기", "강환불"], stdout=full,
                                    stderr=subprocess.PIPE, timeout=HANG_GUARD_SECONDS)
        self.assertEqual(result.returncode, 1)
        self.assertNotEqual(result.stderr, b"")


if __name__ == "__main__":
    main(globals(), "program")
