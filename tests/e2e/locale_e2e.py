#!/usr/bin/env python3
"""The built programs under a Korean EUC-KR locale, generated for the test with localedef: answers
typed in EUC-KR are accepted, and prompts and reports come out as EUC-KR. A UTF-8 run stays UTF-8.
Run as: locale_e2e.py --program PATH --odds PATH [TestCase ...]"""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

from session_text import main, split_reports

PROGRAM = None
ODDS = None
HANG_GUARD_SECONDS = 120  # guards against a hang only; nothing here measures speed



class KoreanLocale(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if shutil.which("localedef") is None:
            raise AssertionError(
                "localedef is missing: install Debian's locales package (.ci/install_packages)")
        cls.locales = tempfile.mkdtemp()
        subprocess.run(["localedef", "-i", "ko_KR", "-f", "EUC-KR",
                        os.path.join(cls.locales, "ko_KR.EUC-KR")], check=True,
                       capture_output=True, timeout=HANG_GUARD_SECONDS)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.locales, ignore_errors=True)

    def run_in(self, locale, command, input_bytes=b""):
        env = {key: value for key, value in os.environ.items() if not key.startswith("LC_")}
        env.update(LOCPATH=self.locales, LC_ALL=locale, LANG=locale)
        return subprocess.run(command, input=input_bytes, capture_output=True, env=env,
                              timeout=HANG_GUARD_SECONDS)

    def test_euc_kr_answers_and_output(self):
        answers = "150\n방어구\n강환불\ny\nn\n".encode("euc_kr")
        result = self.run_in("ko_KR.EUC-KR", [PROGRAM], answers)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(len(split_reports(self, result.stdout.decode("euc_kr"))), 2)
        with self.assertRaises(UnicodeDecodeError):
            result.stdout.decode("utf-8")  # really EUC-KR bytes, not UTF-8

    def test_refusals_in_euc_kr(self):
        answers = "150\n".encode() + "무기 ".encode("euc_kr") + b"\n\xff\xff\n"
        result = self.run_in("ko_KR.EUC-KR", [PROGRAM], answers)
        self.assertEqual(result.returncode, 1)
        # Bytes that are not EUC-KR reach the answer as U+FFFD, which EUC-KR shows as "?".
        refusal = "지원하지 않는 아이템 종류입니다. 입력한 값: \"{}\". 입력할 수 있는 값: 방어구, 무기\n"
        self.assertEqual(result.stderr.decode("euc_kr"),
                         refusal.format("무기<공백>") + refusal.format("??") +
                         "\n입력이 끝나 설정을 마치지 못했습니다. 프로그램을 끝냅니다.\n")

    def test_utf8_answers_do_not_match_under_euc_kr(self):
        result = self.run_in("ko_KR.EUC-KR", [PROGRAM], "150\n방어구\n".encode())
        self.assertEqual(result.returncode, 1)
        self.assertIn("지원하지 않는 아이템 종류입니다.", result.stderr.decode("euc_kr"))

    def test_utf8_and_c_locales_stay_utf8(self):
        for locale in ("C.UTF-8", "C"):
            with self.subTest(locale=locale):
                result = self.run_in(locale, [PROGRAM], "150\n방어구\n강환불\nn\n".encode())
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(len(split_reports(self, result.stdout.decode("utf-8"))), 1)

    def test_odds_arguments_and_output_in_euc_kr(self):
        args = [arg.encode("euc_kr") for arg in ("150", "방어구", "강환불", "최대 HP>=2000")]
        result = self.run_in("ko_KR.EUC-KR", [ODDS.encode(), *args])
        self.assertEqual(result.returncode, 0, result.stderr.decode("euc_kr"))
        self.assertIn("한 번에 이룰 확률: 10.53% (2/19)", result.stdout.decode("euc_kr"))

    def test_odds_json_is_utf8_in_any_locale(self):
        # JSON is for other programs, which read it as UTF-8; only text for people follows the
        # console's encoding.
        args = [arg.encode("euc_kr") for arg in ("150", "방어구", "강환불", "최대 HP>=2000")]
        result = self.run_in("ko_KR.EUC-KR", [ODDS.encode(), *args, b"--json"])
        self.assertEqual(result.returncode, 0, result.stderr.decode("euc_kr"))
        data = json.loads(result.stdout.decode("utf-8"))
        self.assertEqual((data["kind"], data["flame"], data["conditions"]),
                         ("방어구", "강환불", ["최대 HP>=2000"]))


if __name__ == "__main__":
    main(globals(), "program", "odds")
