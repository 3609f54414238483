#!/usr/bin/env python3
"""Times whole processes: a 100,000-roll session of `flame` through pipes against the floor (a
minimal program writing as many bytes with one write per roll), and `flame-odds` per query.
Builds the release binaries first. Run: python3 bench/time_processes.py"""

import os
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-bench")
ROLLS = 100_000
REPEATS = 5


def timed_run(command, input_path):
    """Runs `command` with standard input from a file and standard output into a pipe that is
    drained; returns the wall time in seconds and the bytes written."""
    with open(input_path, "rb") as stdin:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE)
        written = 0
        while chunk := process.stdout.read(1 << 16):
            written += len(chunk)
        status = process.wait()
        elapsed = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{command[0]} failed with status {status}")
    return elapsed, written


def best_of(command, input_path):
    runs = [timed_run(command, input_path) for _ in range(REPEATS)]
    return min(elapsed for elapsed, _ in runs), runs[0][1]


def main():
    subprocess.run(["cmake", "--preset", "bench"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "bench"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    flame = os.path.join(BUILD, "flame")
    floor = os.path.join(BUILD, "bench", "session_floor")
    odds = os.path.join(BUILD, "flame-odds")

    with tempfile.NamedTemporaryFile("wb", delete=False) as answers:
        answers.write("200\n무기\n영환불\n".encode() + b"y\n" * ROLLS + b"n\n")
    try:
        session, written = best_of([flame], answers.name)
        rolls = ROLLS + 1
        per_roll = round((written - len("레벨을 입력하세요: ".encode()) * 3) / rolls)
        floor_time, floor_written = best_of([floor, str(per_roll)], answers.name)
    finally:
        os.unlink(answers.name)
    print(f"flame, {rolls} rolls through pipes: {session * 1e3:.1f} ms "
          f"({session / rolls * 1e9:.0f} ns per roll, {written} bytes)")
    print(f"floor, one write of {per_roll} bytes per roll: {floor_time * 1e3:.1f} ms "
          f"({floor_time / rolls * 1e9:.0f} ns per roll, {floor_written} bytes)")
    print(f"flame against the floor: {session / floor_time:.2f} times")

    queries = {
        "no condition": ["200", "무기", "영환불"],
        "no condition, JSON": ["200", "무기", "영환불", "--json"],
        "one condition": ["200", "무기", "영환불", "최대 HP>=3000"],
        "weighted sum": ["200", "무기", "영환불", "STR+0.1*최대 HP+2*공격력>=250"],
        "every stat summed": ["200", "무기", "영환불",
                              "STR+DEX+INT+LUK+올스탯+최대 HP+최대 MP+착용 레벨 감소+방어력+공격력+"
                              "마력+보스 몬스터 공격 시 데미지+데미지>=1000"],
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
