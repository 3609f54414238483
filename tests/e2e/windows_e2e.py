#!/usr/bin/env python3
"""The Windows programs end to end through pipes, under Wine, as on a Korean Windows system whose
ANSI code page is 949: answers in CP949 are accepted, prompts and reports come out in CP949.
Run as: windows_e2e.py --program flame.exe --odds flame-odds.exe [TestCase ...]"""

import json
import os
import pty
import re
import select
import shutil
import subprocess
import tempfile
import time
import unittest

from korean_wine import korean_wine, stop_wine
from session_text import main, split_reports

PROGRAM = None
ODDS = None
HANG_GUARD_SECONDS = 300  # Wine's first start sets up its prefix; nothing here measures speed


class Windows(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp()
        cls.wine, cls.env = korean_wine(cls.scratch)

    @classmethod
    def tearDownClass(cls):
        stop_wine(cls.env)
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def run_windows(self, program, args=(), input_bytes=b""):
        return subprocess.run([self.wine, program, *args], input=input_bytes, capture_output=True,
                              env=self.env, timeout=HANG_GUARD_SECONDS)

    def test_session_through_pipes(self):
        answers = "150\r\n방어구\r\n강환불\r\ny\r\nn\r\n".encode("cp949")
        result = self.run_windows(PROGRAM, input_bytes=answers)
        self.assertEqual(result.returncode, 0, result.stderr.decode("cp949", "replace"))
        self.assertEqual(len(split_reports(self, result.stdout.decode("cp949"))), 2)

    def test_refusal_and_end_of_input(self):
        answers = "150\n무기 \n".encode("cp949")
        result = self.run_windows(PROGRAM, input_bytes=answers)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode("cp949"),
                         "지원하지 않는 아이템 종류입니다. 입력한 값: \"무기<공백>\". "
                         "입력할 수 있는 값: 방어구, 무기\n"
                         "\n입력이 끝나 설정을 마치지 못했습니다. 프로그램을 끝냅니다.\n")

    def type_in_console_window(self, program, exchanges):
        """Runs `program` under a terminal, where Wine gives it a console window (the
        wide-character path), typing each answer once its prompt shows; returns the exit status
        and the text shown."""
        master, slave = pty.openpty()
        process = subprocess.Popen([self.wine, program], stdin=slave, stdout=slave, stderr=slave,
                                   env=self.env, close_fds=True)
        os.close(slave)
        screen = b""
        escapes = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")

        def shown():
            return escapes.sub(b"", screen).decode("utf-8", "replace")

        def wait_for(text, after):
            nonlocal screen
            while shown().count(text) <= after:
                ready, _, _ = select.select([master], [], [], HANG_GUARD_SECONDS)
                self.assertTrue(ready, f"waited for {text!r}; the screen shows {shown()!r}")
                try:
                    chunk = os.read(master, 4096)
                except OSError:
                    chunk = b""
                self.assertTrue(chunk, f"ended before {text!r}; the screen shows {shown()!r}")
                screen += chunk

        for prompt, seen_before, answer in exchanges:
            wait_for(prompt, seen_before)
            # Wine puts the terminal into raw mode only once the program reads; keys typed before
            # then reach it as a line feed, which its console takes for a character, not Enter.
            time.sleep(1)
            os.write(master, (answer + "\r").encode())
        status = process.wait(timeout=HANG_GUARD_SECONDS)
        os.close(master)
        return status, shown()

    def test_console_window(self):
        # Korean typed in and shown out, whatever the code page.
        status, text = self.type_in_console_window(PROGRAM, (
            ("레벨을 입력하세요:", 0, "150"), ("[방어구/무기]:", 0, "방어구"),
            ("[강환불/영환불]:", 0, "강환불"), ("[y/n]", 0, "y"), ("[y/n]", 1, "n")))
        self.assertEqual(status, 0)
        compact = text.replace(" ", "")  # the console draws a prompt's last blank as a move
        self.assertIn("레벨을입력하세요:150", compact)
        self.assertIn("[방어구/무기]:방어구", compact)
        self.assertIn("[강환불/영환불]:강환불", compact)
        self.assertEqual(text.count("계속 진행하시겠습니까? [y/n]"), 2)
        self.assertRegex(text, re.compile(r"^(STR|DEX|INT|LUK|최대 HP|최대 MP|착용 레벨 감소|공격력|"
                                          r"마력|방어력|이동속도|점프력|올스탯) : [+-]\d+%?\r*$",
                                          re.MULTILINE))

    def test_odds_started_by_a_double_click_asks(self):
        # A double click starts it with no arguments in a console window: it asks, and the window
        # stays until the player is done.
        status, text = self.type_in_console_window(ODDS, (
            ("레벨을 입력하세요:", 0, "200"), ("[방어구/무기]:", 0, "무기"),
            ("[강환불/영환불]:", 0, "영환불"), ("도움말):", 0, "공 142 이상"),
            ("도움말):", 1, "끝")))
        self.assertEqual(status, 0)
        self.assertIn("한 번에 이룰 확률: 5.47% (26/475)", text)

    def test_odds(self):
        result = self.run_windows(ODDS, ["150", "방어구", "강환불", "최대 HP>=2000"])
        self.assertEqual(result.returncode, 0, result.stderr.decode("cp949", "replace"))
        self.assertIn("한 번에 이룰 확률: 10.53% (2/19)", result.stdout.decode("cp949"))
        self.assertEqual(self.run_windows(ODDS, ["151", "무기", "강환불"]).returncode, 2)
        # JSON through a pipe is UTF-8, whatever the code page.
        result = self.run_windows(ODDS, ["150", "방어구", "강환불", "--json"])
        self.assertEqual(result.returncode, 0, result.stderr.decode("cp949", "replace"))
        self.assertEqual(json.loads(result.stdout.decode("utf-8"))["kind"], "방어구")

    def test_odds_journal(self):
        """A roll rated in a run is kept whole, in UTF-8, in the folder named (a Korean name, as a
        Windows path); the journal reads back in the console's code page."""
        folder = os.path.join(self.scratch, "기록")
        env = {key: value for key, value in self.env.items() if key != "FLAME_NO_JOURNAL"}
        env["FLAME_JOURNAL_DIR"] = "Z:" + folder.replace("/", "\\")
        roll = ["200", "무기", "영환불", "--main", "STR", "--budget", "5억", "--price", "3000만",
                "--equipment", "모자", "--roll", "STR 79 DEX 24 착감 -25 보공 12%"]
        result = subprocess.run([self.wine, ODDS, *roll], capture_output=True, env=env,
                                timeout=HANG_GUARD_SECONDS)
        self.assertEqual(result.returncode, 0, result.stderr.decode("cp949", "replace"))
        self.assertEqual(result.stderr, b"")
        self.assertIn("계속하세요", result.stdout.decode("cp949"))
        with open(os.path.join(folder, "journal.jsonl"), encoding="utf-8") as journal:
            [line] = journal.read().splitlines()
        entry = json.loads(line)
        self.assertEqual((entry["item"], entry["verdict"], entry["spent"]), ("모자", "go_on", 30000000))
        shown = subprocess.run([self.wine, ODDS, "--journal", "모자"], capture_output=True, env=env,
                               timeout=HANG_GUARD_SECONDS)
        self.assertEqual(shown.returncode, 0, shown.stderr.decode("cp949", "replace"))
        self.assertIn("1번 씀, 3,000만", shown.stdout.decode("cp949"))


if __name__ == "__main__":
    main(globals(), "program", "odds")
