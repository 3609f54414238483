"""Wine set up as a Korean Windows system, whose ANSI code page is 949, in a scratch folder of its
own; shared by the end-to-end tests of the Windows programs."""

import os
import shutil
import subprocess

SETUP_GUARD_SECONDS = 300  # Wine's first start sets up its prefix; nothing here measures speed


def korean_wine(scratch):
    """The Wine command and the environment to run it in, with its prefix under `scratch`."""
    wine = shutil.which("wine") or shutil.which("wine64")
    if wine is None:
        raise AssertionError("Wine is missing: install Debian's wine (.ci/install_packages)")
    # Wine takes its ANSI code page from the locale: a Korean one gives code page 949.
    locales = os.path.join(scratch, "locales")
    os.mkdir(locales)
    subprocess.run(["localedef", "-i", "ko_KR", "-f", "UTF-8", os.path.join(locales, "ko_KR.UTF-8")],
                   check=True, capture_output=True, timeout=SETUP_GUARD_SECONDS)
    env = {key: value for key, value in os.environ.items() if not key.startswith("LC_")}
    env.update(LOCPATH=locales, LC_ALL="ko_KR.UTF-8", LANG="ko_KR.UTF-8", WINEDEBUG="-all",
               WINEPREFIX=os.path.join(scratch, "prefix"), WINEDLLOVERRIDES="mscoree,mshtml=")
    return wine, env


def stop_wine(env):
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
