#!/usr/bin/env python3
"""The table of bench/whole-program: for each figure and program the median of its runs (the
mean of the middle two for an even count) with the lowest and the highest, and the ratios of
the game's median to each yardstick's; with a program named "before", also the game's to it
and its own to the floor and the lean floor.

  bench/medians.py RESULTS PROGRAM...

RESULTS has a line per run: ROUND PROGRAM NAME=VALUE...; a value that is not a plain number
is left out. The programs are named in the order of the table's columns.
"""
import re
import sys
from collections import defaultdict

FIGURES = ("startup_ms cpu_first_ms user_first_ms sys_first_ms faults_first instr_M rss_kb anon_kb "
           "file_kb shmem_kb cpu_ms cpu_exact_ms").split()
NUMBER = re.compile(r"[0-9.]+")


def median(values):
    ordered = sorted(values)
    n = len(ordered)
    middle = ordered[(n - 1) // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2
    return middle, ordered[0], ordered[-1]


def read(path):
    values = defaultdict(list)          # (program, figure) -> values
    with open(path, encoding="utf-8") as results:
        for line in results:
            fields = line.split()
            for field in fields[2:]:
                parts = field.split("=")
                if len(parts) == 2 and NUMBER.fullmatch(parts[1]):
                    values[fields[1], parts[0]].append(float(parts[1]))
    return values


def table(values, programs):
    before = "before" in programs
    ratios = [("game", "floor"), ("game", "lean"), ("game", "bare")]
    heads = ["game/floor", "game/lean", "game/bare"]
    if before:
        ratios += [("game", "before"), ("before", "floor"), ("before", "lean")]
        heads += ["game/before", "before/flr", "before/lean"]
    lines = ["", f"{'figure':<13}" + "".join(f" {p + ' median (min-max)':>27}" for p in programs)
             + "".join(f" {head:>10}" for head in heads)]
    for figure in FIGURES:
        if not values.get(("game", figure)):
            continue
        line = f"{figure:<13}"
        medians = defaultdict(float)
        for program in programs:
            runs = values.get((program, figure))
            if runs:
                medians[program], low, high = median(runs)
                line += f" {f'{medians[program]:9.1f} ({low:7.1f}-{high:7.1f})':>27}"
            else:
                line += f" {'-':>27}"
        for over, under in ratios:
            line += f" {medians[over] / medians[under]:10.3f}" if medians[under] else f" {'-':>10}"
        lines.append(line)
    return "\n".join(lines)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    print(table(read(sys.argv[1]), sys.argv[2:]))
