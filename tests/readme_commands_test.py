#!/usr/bin/env python3
"""The README's commands are the ones the build and CI run: its test command is what CI calls, and
its page command is how that test command builds the page. A newcomer who copies either runs what
CI proves on every clean clone."""
import re
import sys
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent


def shell_lines(markdown):
    """The commands of the README's sh blocks, each without its trailing comment."""
    lines = []
    for block in re.findall(r"^```sh\n(.*?)^```", markdown, re.S | re.M):
        for line in block.splitlines():
            command = re.sub(r"\s+#.*$", "", line).strip()
            if command:
                lines.append((command, line))
    return lines


def script_lines(path):
    return [line.strip() for line in path.read_text(encoding="utf-8").splitlines()]


class ReadmeCommands(unittest.TestCase):
    def setUp(self):
        self.readme = (SOURCE / "README.md").read_text(encoding="utf-8")
        self.lines = shell_lines(self.readme)

    def command_after(self, words):
        """The one command of the first sh block after the paragraph that starts with words."""
        start = self.readme.index(words)
        block = re.search(r"^```sh\n(.*?)^```", self.readme[start:], re.S | re.M)
        commands = [c for c, _ in shell_lines(block.group(0))]
        self.assertEqual(len(commands), 1, f"the block after {words!r}: {commands}")
        return commands[0]

    def test_ci_runs_the_test_command(self):
        test_command = self.command_after("Set up, build and run every test")
        self.assertTrue(test_command in script_lines(SOURCE / ".ci" / "run"),
                        f".ci/run does not call the README's test command {test_command!r}")

    def test_the_test_command_builds_the_page_as_the_readme_says(self):
        page = [c for c, line in self.lines if "flame.html" in line]
        self.assertEqual(len(page), 1, f"the README's page commands: {page}")
        test_command = self.command_after("Set up, build and run every test")
        self.assertTrue(page[0] in script_lines(SOURCE / test_command),
                        f"{test_command} does not build the page with the README's {page[0]!r}")

    def test_the_run_command_starts_flame_after_its_apt_line(self):
        commands = [c for c, _ in self.lines]
        run = next(c for c in commands if c.endswith("./build/flame"))
        apt = commands[commands.index(run) - 1]
        self.assertTrue(apt.startswith("sudo apt-get install "), apt)
        setup = (SOURCE / "dev" / "setup").read_text(encoding="utf-8")
        player = re.search(r"^player=\((.*)\)$", setup, re.M).group(1).split()
        self.assertEqual(apt.split()[3:], player,
                         "the README's apt line and dev/setup's player packages differ")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
