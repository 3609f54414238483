#!/usr/bin/env python3
"""The packages end to end, as a player gets them: the Debian package (checked by dpkg-deb and
lintian, then unpacked, not installed), the .tar.gz, `cmake --install` into a scratch prefix, and
the Windows .zip unpacked and run under Wine. In each, both programs run a short session and a
query.
Run as: packages_e2e.py --build DIR --version V --windows-build DIR [TestCase ...]"""

import glob
import json
import os
import shutil
import subprocess
import tarfile
import tempfile
import unittest
import zipfile

from korean_wine import korean_wine, stop_wine
from session_text import main, split_reports

BUILD = None  # a configured and built Linux build whose packages were made with cpack
VERSION = None
WINDOWS_BUILD = None  # the same for the Windows build
HANG_GUARD_SECONDS = 300  # guards against a hang only; nothing here measures speed
SESSION = "200\n무기\n영환불\ny\nn\n"
MANUAL_PAGES = ["usr/share/man/man1/flame.1.gz", "usr/share/man/man1/flame-odds.1.gz",
                "usr/share/man/ko/man1/flame.1.gz", "usr/share/man/ko/man1/flame-odds.1.gz"]


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, timeout=HANG_GUARD_SECONDS, **kwargs)


def only(pattern):
    found = glob.glob(pattern)
    if len(found) != 1:
        raise AssertionError(f"expected one file {pattern}, found {found}")
    return found[0]


class InstalledTree:
    """Checks shared by every Linux layout: both programs run from `bin`."""

    def check_programs(self, bin_dir):
        env = dict(os.environ, LC_ALL="C.UTF-8")
        session = run([os.path.join(bin_dir, "flame")], input=SESSION.encode(), env=env)
        self.assertEqual(session.returncode, 0, session.stderr.decode())
        self.assertEqual(len(split_reports(self, session.stdout.decode())), 2)
        query = run([os.path.join(bin_dir, "flame-odds"), "200", "무기", "영환불", "공격력>=142",
                     "--json"], env=env)
        self.assertEqual(query.returncode, 0, query.stderr.decode())
        self.assertEqual(json.loads(query.stdout)["conditions"], ["공격력>=142"])
        version = run([os.path.join(bin_dir, "flame-odds"), "--version"])
        self.assertEqual(version.stdout.decode(), f"flame-odds {VERSION}\n")


class DebianPackage(unittest.TestCase, InstalledTree):
    @classmethod
    def setUpClass(cls):
        cls.deb = only(os.path.join(BUILD, "packages", f"flame_{VERSION}_*.deb"))
        cls.root = tempfile.mkdtemp()
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def test_control_fields(self):
        info = run(["dpkg-deb", "--info", self.deb]).stdout.decode()
        for field in ("Package: flame", f"Version: {VERSION}", "Section: utils", "Maintainer: ",
                      "Description: "):
            self.assertIn(field, info)
        # Dependencies found by dpkg-shlibdeps from the programs themselves.
        self.assertRegex(info, r"Depends: .*libc6 \(>= [0-9.]+\).*libstdc\+\+6")

    def test_contents(self):
        listing = run(["dpkg-deb", "--contents", self.deb]).stdout.decode()
        for path in ["usr/bin/flame", "usr/bin/flame-odds", "usr/share/doc/flame/copyright",
                     "usr/share/doc/flame/changelog.gz", "usr/share/doc/flame/LICENSE",
                     "usr/share/doc/flame/README.md", *MANUAL_PAGES]:
            self.assertIn(f"./{path}\n", listing)

    def test_lintian_finds_no_error_or_warning(self):
        if shutil.which("lintian") is None:
            raise AssertionError("lintian is missing: install it (.ci/install_packages)")
        result = run(["lintian", "--fail-on", "error,warning", self.deb])
        self.assertEqual(result.returncode, 0, result.stdout.decode() + result.stderr.decode())

    def test_programs_run_from_the_unpacked_package(self):
        self.check_programs(os.path.join(self.root, "usr", "bin"))

    def test_manual_pages_render_without_warnings(self):
        for page in MANUAL_PAGES:
            with self.subTest(page=page):
                result = run(["man", "--warnings", "-E", "UTF-8", "-l",
                              os.path.join(self.root, page)],
                             env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stderr.decode(), "")
                self.assertIn("flame", result.stdout.decode())


class Tarball(unittest.TestCase, InstalledTree):
    def test_programs_run_from_the_unpacked_tree(self):
        archive = only(os.path.join(BUILD, "packages", f"flame-{VERSION}-linux-*.tar.gz"))
        with tempfile.TemporaryDirectory() as root, tarfile.open(archive) as tar:
            # Plain files only, where this Python can say so.
            if hasattr(tarfile, "data_filter"):
                tar.extractall(root, filter="data")
            else:
                tar.extractall(root)
            top = only(os.path.join(root, "flame-*"))
            for path in ["share/doc/flame/LICENSE", *[p[len("usr/"):] for p in MANUAL_PAGES]]:
                self.assertTrue(os.path.isfile(os.path.join(top, path)), path)
            self.check_programs(os.path.join(top, "bin"))


class CmakeInstall(unittest.TestCase, InstalledTree):
    def test_install_into_a_prefix_under_destdir(self):
        with tempfile.TemporaryDirectory() as destdir:
            result = run(["cmake", "--install", BUILD, "--prefix", "/opt/flame"],
                         env=dict(os.environ, DESTDIR=destdir))
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            prefix = os.path.join(destdir, "opt", "flame")
            for path in ["share/doc/flame/README.md", "share/doc/flame/LICENSE",
                         "share/man/ko/man1/flame.1.gz"]:
                self.assertTrue(os.path.isfile(os.path.join(prefix, path)), path)
            self.check_programs(os.path.join(prefix, "bin"))


class WindowsZip(unittest.TestCase):
    def test_unpacked_programs_run_under_wine(self):
        archive = only(os.path.join(WINDOWS_BUILD, "packages", f"flame-{VERSION}-windows-*.zip"))
        scratch = tempfile.mkdtemp()
        wine, env = korean_wine(scratch)
        try:
            with zipfile.ZipFile(archive) as unzip:
                names = sorted(os.path.basename(name) for name in unzip.namelist())
                self.assertEqual(names, ["LICENSE.txt", "flame-odds.exe", "flame.exe", "사용법.txt"])
                unzip.extractall(scratch)
            top = only(os.path.join(scratch, "flame-*"))
            with open(os.path.join(top, "사용법.txt"), "rb") as guide:
                text = guide.read()
            self.assertTrue(text.startswith(b"\xef\xbb\xbf"), "Notepad needs the byte-order mark")
            self.assertIn("flame-odds.exe", text.decode("utf-8"))

            session = run([wine, os.path.join(top, "flame.exe")],
                          input=SESSION.encode("cp949"), env=env)
            self.assertEqual(session.returncode, 0, session.stderr.decode("cp949", "replace"))
            self.assertEqual(len(split_reports(self, session.stdout.decode("cp949"))), 2)
            query = run([wine, os.path.join(top, "flame-odds.exe"), "200", "무기", "영환불",
                         "공격력>=142"], env=env)
            self.assertEqual(query.returncode, 0, query.stderr.decode("cp949", "replace"))
            self.assertIn("한 번에 이룰 확률", query.stdout.decode("cp949"))
            version = run([wine, os.path.join(top, "flame-odds.exe"), "--version"], env=env)
            self.assertEqual(version.stdout.decode(), f"flame-odds {VERSION}\n")
        finally:
            stop_wine(env)
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main(globals(), "build", "windows-build", values=("version",))
