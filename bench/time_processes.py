#!/usr/bin/env python3
"""Times whole processes: a 100,000-roll session of `flame` against the floor (a minimal program
writing as many bytes with one write per roll), output to /dev/null and through a pipe, in one run;
and `flame-odds` per query. Builds the release binaries first.
Run: python3 bench/time_processes.py [--build DIR]   (DIR: another build of the bench preset, such
as one of an earlier commit, timed as it is)"""

import argparse

import os
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-bench")
ROLLS = 100_000
REPEATS = 5


def timed_run(command, input_path, pipe=True):
    """Runs `command` with standard input from a file and standard output into a pipe that is
    drained, or to /dev/null; returns the wall time in seconds and the bytes written (0 to
    /dev/null)."""
    with open(input_path, "rb") as stdin:
        start = time.perf_counter()
        written = 0
        if pipe:
            process = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE)
            while chunk := process.stdout.read(1 << 16):
                written += len(chunk)
            status = process.wait()
        else:
            status = subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL).returncode
        elapsed = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{command[0]} failed with status {status}")
    return elapsed, written


def best_of(command, input_path, pipe=True):
    runs = [timed_run(command, input_path, pipe) for _ in range(REPEATS)]
    return min(elapsed for elapsed, _ in runs), runs[0][1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", help="a build of the bench preset to time as it is")
    build = parser.parse_args().build
    if build is None:
        build = BUILD
        subprocess.run(["cmake", "--preset", "bench"], cwd=ROOT, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "bench"], cwd=ROOT, check=True,
                       stdout=subprocess.DEVNULL)
    flame = os.path.join(build, "flame")
    floor = os.path.join(build, "bench", "session_floor")
    odds = os.path.join(build, "flame-odds")

    with tempfile.NamedTemporaryFile("wb", delete=False) as answers:
        answers.write("200\n무기\n영환불\n".encode() + b"y\n" * ROLLS + b"n\n")
    try:
        rolls = ROLLS + 1
        _, written = timed_run([flame], answers.name)
        per_roll = round((written - len("레벨을 입력하세요: ".encode()) * 3) / rolls)
        for pipe in (False, True):
            where = "through a pipe" if pipe else "to /dev/null"
            session, _ = best_of([flame], answers.name, pipe)
            floor_time, _ = best_of([floor, str(per_roll)], answers.name, pipe)
            print(f"flame, {rolls} rolls {where}: {session * 1e3:.1f} ms "
                  f"({session / rolls * 1e9:.0f} ns per roll, {written} bytes)")
            print(f"floor, one write of {per_roll} bytes per roll {where}: "
                  f"{floor_time * 1e3:.1f} ms ({floor_time / rolls * 1e9:.0f} ns per roll)")
            print(f"flame against the floor {where}: {session / floor_time:.2f} times")
    finally:
        os.unlink(answers.name)

    queries = {
        "no condition": ["200", "무기", "영환불"],
        "no condition, JSON": ["200", "무기", "영환불", "--json"],
        "one condition": ["200", "무기", "영환불", "최대 HP>=3000"],
        "weighted sum": ["200", "무기", "영환불", "STR+0.1*최대 HP+2*공격력>=250"],
        "every stat summed": ["200", "무기", "영환불",
                              "STR+DEX+INT+LUK+올스탯+최대 HP+최대 MP+착용 레벨 감소+방어력+공격력+"
                              "마력+보스 몬스터 공격 시 데미지+데미지>=1000"],
        "score, every stat weighted differently": [
            "200", "무기", "영환불", "--score",
            "STR+0.1DEX+0.7INT+1.3LUK+10올스탯+0.01최대HP+0.02최대MP+0.5착용레벨감소+0.3방어력+"
            "4공격력+3.1마력+7보스몬스터공격시데미지+9데미지"],
        "rating four base stats": ["200", "무기", "영환불", "--roll", "STR : +54", "DEX : +54",
                                   "INT : +54", "LUK : +54"],
    }
    commands = {f"flame-odds, {name}": [odds, *args] for name, args in queries.items()}
    commands["an empty process (true), for scale"] = ["true"]
    for name, command in commands.items():
        times = []
        for _ in range(20):
            start = time.perf_counter()
            subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
            times.append(time.perf_counter() - start)
        print(f"{name}: median {statistics.median(times) * 1e3:.2f} ms, "
              f"best {min(times) * 1e3:.2f} ms (whole process)")


if __name__ == "__main__":
    main()
