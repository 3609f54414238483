#!/usr/bin/env python3
"""flame-odds end to end: its JSON is valid, exact and consistent with its text.
Run as: odds_e2e.py --program PATH [TestCase ...]"""

import json
import os
import pty
import subprocess
import unittest
from fractions import Fraction

from session_text import main, read_until

PROGRAM = None
HANG_GUARD_SECONDS = 120  # guards against a hang only; nothing here measures speed


def run(*args, input_bytes=b""):
    return subprocess.run([PROGRAM, *args], input=input_bytes, capture_output=True,
                          timeout=HANG_GUARD_SECONDS)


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

    def test_hostile_input_gets_a_short_message_and_status_two(self):
        # The longest argument Linux passes, a byte that is not UTF-8, and thousands of lines or
        # one line of 64 MiB on standard input.
        huge = "STR+" * 32_000 + "험>=1"
        cases = [((huge,), b""), ((b"\xff\xfe>=3",), b""),
                 (("--roll", "-"), b"STR : +1\n" * 10_000),
                 (("--roll", "-"), b"S" * (64 << 20))]
        for args, input_bytes in cases:
            with self.subTest(args=[arg[:20] for arg in args], input=len(input_bytes)):
                result = run("150", "무기", "강환불", *args, input_bytes=input_bytes)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertTrue(result.stderr.startswith("flame-odds: ".encode()), result.stderr[:200])
                self.assertLess(len(result.stderr), 2000)


class OddsTerminal(unittest.TestCase):
    """Started with no arguments on a terminal, as a player starts it, flame-odds asks."""

    def test_asks_the_setting_then_questions(self):
        master, slave = pty.openpty()
        env = dict(os.environ, LC_ALL="C.UTF-8")
        process = subprocess.Popen([PROGRAM], stdin=slave, stdout=slave, stderr=slave,
                                   close_fds=True, env=env)
        os.close(slave)
        screen = b""
        question = "질문 (? 도움말): ".encode()
        for prompt, answer in (("레벨을 입력하세요: ", "200"), ("[방어구/무기]: ", "무기"),
                               ("[강환불/영환불]: ", "영환불"), ("질문 (? 도움말): ", "공 142 이상")):
            screen = read_until(self, master, prompt.encode(), screen, HANG_GUARD_SECONDS)
            os.write(master, (answer + "\n").encode())
        screen = read_until(self, master, "한 번에 이룰 확률: 5.47% (26/475)".encode(), screen,
                            HANG_GUARD_SECONDS)
        # What the command line takes after the setting: a comparison with a price.
        screen = read_until(self, master, question, screen[screen.rindex("5.47%".encode()):],
                            HANG_GUARD_SECONDS)
        os.write(master, "--compare 공격력142이상 --price 강환불=3000만 --price 영환불=3000만\n".encode())
        screen = read_until(self, master, "가격까지 보면 영환불이".encode(), screen,
                            HANG_GUARD_SECONDS)
        # The console program's screen pasted whole, blank lines and all, ended by two empty
        # lines: its last roll is rated.
        screen = read_until(self, master, question, screen[screen.rindex("가격까지".encode()):],
                            HANG_GUARD_SECONDS)
        os.write(master, ("레벨을 입력하세요: 200\n아이템의 종류를 입력하세요 [방어구/무기]: 무기\n"
                          "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: 영환불\n\n"
                          "STR : +12\nDEX : +12\nINT : +12\n\n계속 진행하시겠습니까? [y/n] y\n"
                          "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n"
                          "보스 몬스터 공격 시 데미지 : +12%\n\n\n").encode())
        screen = read_until(self, master, "붙여 넣은 결과 2개 중 마지막 결과".encode(), screen,
                            HANG_GUARD_SECONDS)
        screen = read_until(self, master, question, screen[screen.rindex("마지막 결과".encode()):],
                            HANG_GUARD_SECONDS)
        # The same screen as a terminal shows it: two empty lines after the setting, each answer
        # to the continue question on a line of its own, the last "n". Rated once, no line of it
        # taken for a question.
        os.write(master, ("$ ./flame\n레벨을 입력하세요: 200\n"
                          "아이템의 종류를 입력하세요 [방어구/무기]: 무기\n"
                          "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: 영환불\n\n\n"
                          "STR : +12\nDEX : +12\nINT : +12\n\n계속 진행하시겠습니까? [y/n] \ny\n"
                          "STR : +79\nDEX : +24\n\n계속 진행하시겠습니까? [y/n] \nn\n").encode())
        pasted = read_until(self, master, question, b"", HANG_GUARD_SECONDS)
        self.assertIn("붙여 넣은 결과 2개 중 마지막 결과".encode(), pasted)
        # The shell's prompt after it is no question either: the question is asked again.
        os.write(master, "$\n".encode())
        pasted += read_until(self, master, question, b"", HANG_GUARD_SECONDS)
        for problem in ("알 수 없는", "결과 줄이 하나도"):
            self.assertNotIn(problem.encode(), pasted)
        # 평가 asks for a paste with a cue; an empty line gives it up, and the dialogue goes on.
        os.write(master, "평가\n".encode())
        cued = read_until(self, master, "빈 줄로 마치세요".encode(), b"", HANG_GUARD_SECONDS)
        os.write(master, "\n".encode())
        cued += read_until(self, master, question, b"", HANG_GUARD_SECONDS)
        self.assertNotIn("결과 줄이 하나도".encode(), cued)
        os.write(master, "끝\n".encode())
        self.assertEqual(process.wait(timeout=HANG_GUARD_SECONDS), 0)
        os.close(master)

    def test_a_paste_from_a_terminal_is_cued_and_from_a_pipe_not(self):
        master, slave = pty.openpty()
        env = dict(os.environ, LC_ALL="C.UTF-8")
        process = subprocess.Popen([PROGRAM, "150", "방어구", "강환불", "--roll", "-"], stdin=slave,
                                   stdout=slave, stderr=slave, close_fds=True, env=env)
        os.close(slave)
        screen = read_until(self, master, "(Ctrl-D".encode(), b"", HANG_GUARD_SECONDS)
        os.write(master, "STR : +48\nDEX : +32\n\x04".encode())
        screen = read_until(self, master, "평가할 결과:".encode(), screen, HANG_GUARD_SECONDS)
        self.assertEqual(process.wait(timeout=HANG_GUARD_SECONDS), 0)
        os.close(master)
        piped = run("150", "방어구", "강환불", "--roll", "-", input_bytes="STR : +48\n".encode())
        self.assertEqual(piped.returncode, 0, piped.stderr.decode())
        self.assertEqual(piped.stderr, b"")


class OddsJournal(unittest.TestCase):
    """The rolls rated in a run are kept in the journal, whole, and read back with damage named."""

    ROLL = ["200", "무기", "영환불", "--main", "STR", "--budget", "5억", "--price", "3000만",
            "--equipment", "모자", "--roll"]

    def setUp(self):
        import tempfile
        self.folder = tempfile.mkdtemp(prefix="flame-journal-e2e-")
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("FLAME_NO_JOURNAL", "FLAME_JOURNAL_DIR")}
        self.env["FLAME_JOURNAL_DIR"] = self.folder
        self.file = os.path.join(self.folder, "journal.jsonl")

    def tearDown(self):
        import shutil
        shutil.rmtree(self.folder, ignore_errors=True)

    def odds(self, *args, env=None):
        return subprocess.run([PROGRAM, *args], capture_output=True, env=env or self.env,
                              timeout=HANG_GUARD_SECONDS)

    def lines(self):
        with open(self.file, "rb") as journal:
            return journal.read().decode().split("\n")

    def test_rolls_kept_once_and_read_back(self):
        # The same roll again is kept once; a roll no use can give (two lines) not at all.
        for roll in ("STR 79 DEX 24 착감 -25 보공 12%", "STR 79 DEX 24 착감 -25 보공 12%",
                     "STR 55 공격력 40", "DEX 24 STR 79 보공 12% 착감 -25"):
            result = self.odds(*self.ROLL, roll)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(result.stderr, b"")
        self.assertEqual(len([line for line in self.lines() if line]), 2)  # the same roll once
        data = json.loads(self.odds("--journal", "모자", "--json").stdout)
        self.assertEqual(data["question"], "journal")
        [item] = data["items"]
        self.assertEqual((item["item"], item["uses"], item["spent"], item["best"]),
                         ("모자", 2, 60000000, 1))
        self.assertEqual([roll["verdict"] for roll in item["rolls"]], ["go_on", "go_on"])
        luck = Fraction(item["luck"]["fraction"])
        self.assertTrue(0 < luck < 1)
        csv = self.odds("--journal", "--csv").stdout.decode().splitlines()
        self.assertEqual(len(csv), 3)
        self.assertTrue(csv[0].startswith("time,item,level"))
        text = self.odds("--journal", "모자").stdout.decode()
        self.assertIn("2번 씀, 6,000만", text)

    def test_a_crash_mid_write_is_named_and_kept(self):
        self.assertEqual(self.odds(*self.ROLL, "DEX 24 STR 79 보공 12% 착감 -25").returncode, 0)
        torn = self.lines()[0][:40]
        with open(self.file, "ab") as journal:
            journal.write(torn.encode())  # a write cut off by a crash
        self.assertEqual(self.odds(*self.ROLL, "STR 79 DEX 24 착감 -25 보공 12%").returncode, 0)
        lines = self.lines()
        self.assertEqual(lines[1], torn)  # kept as it was, on a line of its own
        self.assertTrue(lines[2].startswith("{"))
        shown = self.odds("--journal", "모자")
        self.assertEqual(shown.returncode, 0)
        self.assertIn("2번째 줄은 읽을 수 없어 건너뛰었습니다", shown.stdout.decode())
        self.assertIn("2번 씀", shown.stdout.decode())

    def test_unwritable_and_off(self):
        blocked = os.path.join(self.folder, "file")
        with open(blocked, "w") as stands_in_the_way:
            stands_in_the_way.write("a file")
        env = dict(self.env, FLAME_JOURNAL_DIR=os.path.join(blocked, "journal"))
        result = self.odds(*self.ROLL, "DEX 24 STR 79 보공 12% 착감 -25", env=env)
        self.assertEqual(result.returncode, 0)
        self.assertIn("계속하세요", result.stdout.decode())
        self.assertEqual(len(result.stderr.decode().splitlines()), 1, result.stderr.decode())
        for off in (dict(self.env, FLAME_NO_JOURNAL="1"), None):
            args = [*self.ROLL, "DEX 24 STR 79 보공 12% 착감 -25"] + ([] if off else ["--no-journal"])
            self.assertEqual(self.odds(*args, env=off).returncode, 0)
        self.assertFalse(os.path.exists(self.file))


if __name__ == "__main__":
    main(globals(), "program")
