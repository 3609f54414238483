#!/usr/bin/env python3
"""The built console program end to end: through pipes, a full device, a huge line and a
pseudo-terminal. Run as: flame_e2e.py --program PATH [TestCase ...]"""

import argparse
import os
import pty
import subprocess
import sys
import threading
import unittest

from session_text import (ITEM_PROMPT, KIND_PROMPT, LEVEL_PROMPT, QUESTION, REPORT_LINE,
                          SETTINGS_PROMPTS, read_until, split_reports)

PROGRAM = None
MAX_RESIDENT_KIB = 8 * 1024

ARMOR_ORDER = ["STR", "DEX", "INT", "LUK", "최대 HP", "최대 MP", "착용 레벨 감소", "공격력", "마력",
               "방어력", "이동속도", "점프력", "올스탯"]
PERCENT_MARKED = {"보스 몬스터 공격 시 데미지", "데미지", "올스탯"}

# Only guards against a hang; nothing here measures speed.
HANG_GUARD_SECONDS = 120


def run(input_bytes, args=(), **kwargs):
    return subprocess.run([PROGRAM, *args], input=input_bytes, capture_output=True,
                          timeout=HANG_GUARD_SECONDS, **kwargs)


def check_armor_report(testcase, lines):
    positions = []
    for line in lines:
        match = REPORT_LINE.match(line)
        testcase.assertIsNotNone(match, line)
        stat, total, mark = match.groups()
        testcase.assertIn(stat, ARMOR_ORDER)
        testcase.assertEqual(mark == "%", stat in PERCENT_MARKED, line)
        positions.append(ARMOR_ORDER.index(stat))
    testcase.assertEqual(positions, sorted(set(positions)), "report order, each stat once")


class Pipes(unittest.TestCase):
    def test_rolls_until_n_and_exits_zero(self):
        result = run("150\n방어구\n강환불\ny\n\nN\nn\n".encode())
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        reports = split_reports(self, result.stdout.decode())
        self.assertEqual(len(reports), 4)
        for report in reports:
            check_armor_report(self, report)
            for line in report:
                self.assertNotRegex(line, r"^착용 레벨 감소 : \+")

    def test_arguments_are_ignored(self):
        result = run("150\n방어구\n강환불\nn\n".encode(), args=["--help", "200", "무기"])
        self.assertEqual(result.returncode, 0)
        self.assertEqual(len(split_reports(self, result.stdout.decode())), 1)

    def test_refused_answer_is_asked_again(self):
        result = run("150\n무기 \n방어구\n강환불\nn\n".encode())
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr.decode(),
                         "지원하지 않는 아이템 종류입니다. 입력한 값: \"무기<공백>\". "
                         "입력할 수 있는 값: 방어구, 무기\n")
        self.assertTrue(result.stdout.decode().startswith(LEVEL_PROMPT + KIND_PROMPT + KIND_PROMPT))

    def test_separate_runs_draw_differently(self):
        answers = "200\n방어구\n영환불\n" + "y\n" * 9 + "n\n"
        first = run(answers.encode())
        second = run(answers.encode())
        self.assertNotEqual(first.stdout, second.stdout)


class EndOfInput(unittest.TestCase):
    def test_during_settings_fails_without_rolling(self):
        for answers in ["", "150\n", "150\n방어구\n", "150\n방어구\n강환불 "]:
            with self.subTest(answers=answers):
                result = run(answers.encode())
                self.assertEqual(result.returncode, 1)
                self.assertNotIn(b"\n", result.stdout)
                self.assertTrue(result.stderr.decode().endswith(
                    "\n입력이 끝나 설정을 마치지 못했습니다. 프로그램을 끝냅니다.\n"))

    def test_closed_input(self):
        result = subprocess.run([PROGRAM], stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=HANG_GUARD_SECONDS)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.decode(), LEVEL_PROMPT)

    def test_at_the_continue_question_ends_normally(self):
        result = run("150\n방어구\n강환불".encode())  # no line feed after the last answer
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(len(split_reports(self, result.stdout.decode())), 1)


class FailingOutput(unittest.TestCase):
    def test_full_device_ends_at_once_though_input_says_y_forever(self):
        with open("/dev/full", "wb") as full:
            process = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=full,
                                       stderr=subprocess.PIPE)

            def feed():
                try:
                    process.stdin.write("150\n방어구\n강환불\n".encode())
                    while True:
                        process.stdin.write(b"y\n" * 4096)
                except (BrokenPipeError, ValueError, OSError):
                    pass

            feeder = threading.Thread(target=feed, daemon=True)
            feeder.start()
            stderr = process.stderr.read()
            status = process.wait(timeout=HANG_GUARD_SECONDS)
        self.assertEqual(status, 1)
        self.assertEqual(stderr.decode(), "표준 출력에 쓸 수 없어 프로그램을 끝냅니다.\n")


class HugeLine(unittest.TestCase):
    GIB = 1 << 30
    CHUNK = b"1" * (1 << 20)

    @staticmethod
    def peak_resident_kib(pid):
        # The peak since exec; the rusage of a child would count the Python process it forked from.
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise AssertionError("no VmHWM")

    def run_measured(self, before, after):
        """Runs the program with a 1 GiB line between two inputs; returns status, output and the
        peak resident size in KiB while the line was read."""
        process = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        output = {}

        def drain(name, stream):
            output[name] = stream.read()

        readers = [threading.Thread(target=drain, args=(name, stream))
                   for name, stream in (("out", process.stdout), ("err", process.stderr))]
        for reader in readers:
            reader.start()
        process.stdin.write(before)
        for _ in range(self.GIB // len(self.CHUNK)):
            process.stdin.write(self.CHUNK)
        process.stdin.flush()
        peak_kib = self.peak_resident_kib(process.pid)  # still waiting for the line's end
        process.stdin.write(after)
        process.stdin.close()
        status = process.wait(timeout=HANG_GUARD_SECONDS)
        for reader in readers:
            reader.join()
        return status, output["out"], output["err"], peak_kib

    def test_gibibyte_line_without_line_end_keeps_memory_small(self):
        status, out, err, peak_kib = self.run_measured(b"", b"")
        self.assertEqual(status, 1)
        self.assertEqual(out.decode(), LEVEL_PROMPT * 2)
        self.assertTrue(err.decode().startswith("입력한 줄이 너무 깁니다."))
        self.assertLess(peak_kib, MAX_RESIDENT_KIB, "peak resident size in KiB")

    def test_session_goes_on_after_a_gibibyte_answer(self):
        status, out, err, peak_kib = self.run_measured(
            "150\n방어구\n강환불\n".encode(), b"\nn\n")
        self.assertEqual(status, 0)
        self.assertEqual(len(split_reports(self, out.decode())), 2)  # the huge line is one more "go on"
        self.assertEqual(err, b"")
        self.assertLess(peak_kib, MAX_RESIDENT_KIB, "peak resident size in KiB")


class Terminal(unittest.TestCase):
    @staticmethod
    def read_to_end(master, seen):
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the terminal is closed once the program has ended
                return seen
            if not chunk:
                return seen
            seen += chunk

    def test_screen_layout(self):
        master, slave = pty.openpty()
        process = subprocess.Popen([PROGRAM], stdin=slave, stdout=slave, stderr=slave,
                                   close_fds=True)
        os.close(slave)
        screen = b""
        for prompt, answer in ((LEVEL_PROMPT, "150"), (KIND_PROMPT, "방어구"),
                               (ITEM_PROMPT, "강환불"), (QUESTION, "n")):
            # Answers are typed only once their prompt shows, as a person would.
            screen = read_until(self, master, prompt.encode(), screen, HANG_GUARD_SECONDS)
            os.write(master, (answer + "\n").encode())
        self.assertEqual(process.wait(timeout=HANG_GUARD_SECONDS), 0)
        screen = self.read_to_end(master, screen)
        os.close(master)

        lines = screen.decode().split("\r\n")
        self.assertEqual(lines[0], LEVEL_PROMPT + "150")
        self.assertEqual(lines[1], KIND_PROMPT + "방어구")
        self.assertEqual(lines[2], ITEM_PROMPT + "강환불")
        self.assertEqual(lines[3:5], ["", ""])
        report = lines[5:-4]
        self.assertTrue(3 <= len(report) <= 6, lines)
        check_armor_report(self, report)
        self.assertEqual(lines[-4:], ["", QUESTION, "n", ""])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--max-resident-kib", type=int, default=MAX_RESIDENT_KIB)
    options, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(options.program)
    MAX_RESIDENT_KIB = options.max_resident_kib
    unittest.main(argv=[sys.argv[0], "-v", *rest])
