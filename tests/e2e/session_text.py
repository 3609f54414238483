"""What a console session's standard output looks like, shared by the end-to-end tests."""

import argparse
import os
import re
import select
import sys
import unittest

LEVEL_PROMPT = "레벨을 입력하세요: "
KIND_PROMPT = "아이템의 종류를 입력하세요 [방어구/무기]: "
ITEM_PROMPT = "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: "
QUESTION = "계속 진행하시겠습니까? [y/n] "
SETTINGS_PROMPTS = LEVEL_PROMPT + KIND_PROMPT + ITEM_PROMPT
REPORT_LINE = re.compile(r"^(.+) : ([+-]\d+)(%?)$")


def split_reports(testcase, text):
    """Checks the structure of a whole session's output, once prompts were answered right away,
    and returns its reports, each a list of three to six well-formed lines."""
    testcase.assertTrue(text.startswith(SETTINGS_PROMPTS + "\n\n"), text[:200])
    chunks = text[len(SETTINGS_PROMPTS) + 2:].split("\n" + QUESTION + "\n")
    testcase.assertEqual(chunks[-1], "", "the output ends with the continue question")
    reports = []
    for chunk in chunks[:-1]:
        lines = chunk.split("\n")
        testcase.assertEqual(lines[-1], "")
        lines = lines[:-1]
        testcase.assertTrue(3 <= len(lines) <= 6, lines)
        for line in lines:
            testcase.assertRegex(line, REPORT_LINE)
        reports.append(lines)
    return reports


def read_until(testcase, master, expected, seen, timeout):
    """Reads a pseudo-terminal's `master` side onto `seen` until `expected` shows; fails the test
    when the program ends or `timeout` seconds pass first."""
    while expected not in seen:
        ready, _, _ = select.select([master], [], [], timeout)
        testcase.assertTrue(ready, f"waited for {expected!r}; the screen has {seen!r}")
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the program ended and closed the terminal
            chunk = b""
        testcase.assertTrue(chunk, f"ended before {expected!r}; the screen has {seen!r}")
        seen += chunk
    return seen


def main(module_globals, *paths, values=()):
    """Runs a test script's tests: `--NAME PATH` for each of `paths` sets the script's global NAME
    (upper case, - as _) to the absolute path, and `--NAME VALUE` for each of `values` to the value
    as given; other arguments choose tests, as unittest takes them."""
    parser = argparse.ArgumentParser()
    for name in (*paths, *values):
        parser.add_argument(f"--{name}", required=True)
    options, rest = parser.parse_known_args()
    for name in (*paths, *values):
        value = getattr(options, name.replace("-", "_"))
        module_globals[name.replace("-", "_").upper()] = (
            os.path.abspath(value) if name in paths else value)
    unittest.main(argv=[sys.argv[0], "-v", *rest])
