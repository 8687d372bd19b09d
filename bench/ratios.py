#!/usr/bin/env python3
"""Turns brush_bench's JSON output into the tables of bench/README.md.

    build/bin/brush_bench --benchmark_format=json > bench.json && bench/ratios.py bench.json

Each row is a scenario with a brush (the vertices it is meant to move) and symmetry; each cell
is the ratio to the floor with one thread / with all threads. Given a second file (a run of an
earlier build, one thread), each cell also shows that run's ratio in brackets. The last
columns give the vertices the brush moved and the 1M-vertex time in milliseconds.
"""
import collections
import json
import sys

SIZES = ("10000", "100000", "1000000")


def load(paths):
    rows = collections.OrderedDict()
    for path in paths:
        with open(path) as source:
            report = json.load(source)
        for benchmark in report.get("benchmarks", []):
            parts = benchmark["name"].replace("/manual_time", "").split("/")
            values = dict(part.split(":") for part in parts if ":" in part)
            scenario = "/".join(part for part in parts if ":" not in part)
            key = (scenario, int(values["brush"]), values["symmetry"])
            cells = rows.setdefault(key, {})
            cells[(values["vertices"], int(values["threads"]))] = benchmark
    return rows


def ratio(cell, counter="ratio"):
    return f"{cell[counter]:.2f}" if cell and counter in cell else "–"


def main(argv):
    new = load(argv[1:2])
    old = load(argv[2:3]) if len(argv) > 2 else {}
    threads = sorted({t for cells in new.values() for (_, t) in cells})
    many = threads[-1] if threads else 1
    header = " | ".join(f"{int(s) // 1000}k" for s in SIZES)
    print(f"| scenario | brush | sym | {header} | moved (1M) | 1M ms, {many} threads |")
    print("|---|---|---|" + "---|" * (len(SIZES) + 2))
    for key in sorted(new, key=lambda k: (k[0], k[1], k[2])):
        scenario, brush, symmetry = key
        cells = new[key]
        texts = []
        for size in SIZES:
            one = cells.get((size, 1))
            all_ = cells.get((size, many))
            if not one and not all_:
                texts.append("")
                continue
            text = f"{ratio(one)} / {ratio(all_)}"
            earlier = old.get(key, {}).get((size, 1))
            if earlier:
                text += f" ({ratio(earlier)})"
            texts.append(text)
        big = cells.get(("1000000", many))
        moved = f"{int(big['moved'])}" if big and "moved" in big else ""
        milliseconds = f"{big['real_time']:.2f}" if big else ""
        print(f"| {scenario} | {brush} | {'on' if symmetry == '1' else 'off'} | "
              + " | ".join(texts) + f" | {moved} | {milliseconds} |")


if __name__ == "__main__":
    main(sys.argv)
