#!/usr/bin/env python3
"""Turns brush_bench's JSON output into the ratio table of bench/README.md.

    build/bin/brush_bench --benchmark_format=json > bench.json && bench/ratios.py bench.json
"""
import collections
import json
import sys


def main(path):
    with open(path) as source:
        report = json.load(source)
    rows = collections.OrderedDict()
    for benchmark in report["benchmarks"]:
        parts = benchmark["name"].replace("/manual_time", "").split("/")
        values = dict(part.split(":") for part in parts[-3:])
        key = ("/".join(parts[:-3]), values["brush%"])
        rows.setdefault(key, {})[(values["vertices"], values["symmetry"])] = benchmark
    sizes = ("10000", "100000", "1000000")
    print("| scenario | brush | " + " | ".join(
        f"{int(size) // 1000}k sym {sym}" for size in sizes for sym in ("off", "on")) +
          " | 1M ms |")
    print("|---|---|" + "---|" * 7)
    for (scenario, percent), cells in rows.items():
        ratios = [f"{cells[(size, sym)]['ratio']:.1f}" for size in sizes for sym in ("0", "1")]
        milliseconds = cells[("1000000", "0")]["real_time"]
        print(f"| {scenario} | {percent} % | " + " | ".join(ratios) + f" | {milliseconds:.2f} |")


if __name__ == "__main__":
    main(sys.argv[1])
