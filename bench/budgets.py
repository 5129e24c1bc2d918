#!/usr/bin/env python3
"""Reads the JSON that velmora_bench wrote (--benchmark_out_format=json) and
prints every budget with its figures, its ratio, the spread of that ratio over
the repetitions and its verdict, as a Markdown table. Exits 0 only when every
budget whose case ran was met and no case failed.

    bench/budgets.py results.json
"""

import json
import re
import sys
from dataclasses import dataclass

SIZES = (10_000, 100_000, 1_000_000)
COMMANDS = {
    "maintenance-list": 'maintenance list ("Web Site List")',
    "distribution-list": 'distribution list ("Website Form Submissions")',
    "add": "Add Site and its Save",
    "edit": "Edit Site and its Save",
    "delete": "Delete",
    "change": "Delete, Add Site and Edit Site in a row",
}


def count(n):
    return f"{n:,}"


def history_lines(sites):
    return min(sites, 330_000)


@dataclass
class Budget:
    label: str
    case: str
    limit: float
    unit: str = "ms"
    # A budget on one counter (resident memory) rather than a ratio of two.
    value: str = ""
    figure: str = "window_ms"
    floor: str = "floor_ms"


BUDGETS = [
    *(Budget(f'distribution list ("Website Form Submissions"), {count(s)} sites, {count(history_lines(s))} '
             "history lines: the window / its floor", f"DistList/{s}", 1.1) for s in SIZES),
    *(Budget(f'maintenance list ("Web Site List"), {count(s)} sites: the window / its floor', f"SiteList/{s}", 1.1)
      for s in SIZES),
    Budget("site Save of an added site, 100,000 sites, until synced: the window / a bare Qt program",
           "SiteSaveAdded/100000", 1.5),
    Budget("site Save of an edited site, 100,000 sites, until synced: the window / a bare Qt program",
           "SiteSaveEdited/100000", 1.5),
    Budget("site Delete, 100,000 sites, until synced: the window / a bare Qt program", "SiteDelete/100000", 1.5),
    *(Budget(f'"Display Record", {count(history_lines(s))} history lines: the window / a bare QPlainTextEdit',
             f"DisplayRecord/{s}", 1.2) for s in SIZES),
    Budget('"Record Success", 100,000 history lines: the window / a bare program', "RecordSuccess", 1.5),
    Budget('"Open Notes", 1 MB: the window / a bare QPlainTextEdit', "NotesOpen", 1.2),
    Budget("a key typed at the end of a notes line of 1,000,000 characters: the window / a bare QPlainTextEdit",
           "NotesKeyInLongLine", 1.2),
    Budget('"Close/Save notes" after a change, 1 MB: the window / a bare Qt program', "NotesSave", 1.5),
    Budget("company Save, until synced: the window / a bare Qt program", "CompanySave", 1.5),
    Budget('sheet Save ("Save Program Information"), 1,001 sheets: the window / a bare Qt program', "SheetSave", 1.5),
    Budget("start-up to a shown window: the program / a minimal Qt Widgets program", "Startup", 1.5),
    Budget("resident memory with the 100,000-site list open", "OpenListProcess/100000", 60, "MB", value="resident_MB"),
    *(Budget(f"peak resident memory, 1,000,000 sites, {COMMANDS[c]}: the program / the list's size",
             f"Peak/{c}/1000000", 1.0, "MB", figure="peak_MB", floor="list_MB")
      for c in ("maintenance-list", "distribution-list", "add", "edit", "delete")),
    Budget("peak resident memory, 100,000 sites, distribution list: the program / the list's size",
           "Peak/distribution-list/100000", 2.0, "MB", figure="peak_MB", floor="list_MB"),
    Budget(f"peak resident memory, 1,000,000 sites, {COMMANDS['change']}: the program / the list's size",
           "Peak/change/1000000", 2.0, "MB", figure="peak_MB", floor="list_MB"),
]

COMPARISONS = [
    ('"Compose"', "Compose", "real_time", "ms"),
    ("sheet load (a click in the file list of 1,001 sheets)", "SheetLoad", "real_time", "ms"),
    ("the web list of 100,000 sites opened first in a fresh process", "OpenListProcess/100000", "open_ms", "ms"),
    *((f"peak resident memory, {count(s)} sites, {COMMANDS[c]}", f"Peak/{c}/{s}", "peak_MB", "MB")
      for s in (100_000, 1_000_000) for c in COMMANDS),
]


class Figures:
    """Each case's figures: the median, least and greatest over its
    repetitions, from Google Benchmark's aggregates, or its one run's."""

    def __init__(self, runs):
        self.stats = {}
        self.errors = {}
        for run in runs:
            # The name as registered, without what Google Benchmark adds
            # for the settings.
            case = re.sub(r"/(iterations|repeats|min_time|manual_time)(:[^/]*)?", "", run.get("run_name", run["name"]))
            if run.get("error_occurred"):
                self.errors.setdefault(case, run.get("error_message", "failed"))
                continue
            kind = run.get("aggregate_name", "") if run.get("run_type") == "aggregate" else "run"
            self.stats.setdefault(case, {})[kind] = run

    def get(self, case, key, stat="median"):
        runs = self.stats.get(case)
        if not runs or case in self.errors:
            return None
        run = runs.get(stat) or runs.get("run")
        return None if run is None or key not in run else float(run[key])


def number(value):
    if value is None:
        return "-"
    return f"{value:.3f}" if value < 1 else f"{value:.2f}" if value < 10 else f"{value:.1f}" if value < 100 \
        else f"{value:.0f}"


def ratio(value):
    return "-" if value is None else f"{value:.3f}x" if value < 10 else f"{value:.1f}x"


def main(path):
    with open(path) as file:
        text = file.read()
    # Google Benchmark leaves the report empty when no case matched the filter.
    if not text.strip():
        print(f"No case ran, so {path} is empty: no budget can be judged.")
        return 2
    report = json.loads(text)
    figures = Figures(report["benchmarks"])
    context = report["context"]
    print(f"\nBudgets, each figure the median over its case's repetitions, the spread the least and greatest; "
          f"measured {context['date'][:10]} on {context['host_name']}, {context['num_cpus']} cores, "
          f"Qt {context.get('qt_version', '?')}, {context.get('build_type', '?')} build.\n")
    print("| budget | floor | figure | ratio | spread | limit | verdict |\n|---|---:|---:|---:|---:|---:|---|")
    missed = []
    for b in BUDGETS:
        limit = f"<= {b.limit:g} {b.unit}" if b.value else f"<= {b.limit:g}x"
        if b.value:
            value = figures.get(b.case, b.value)
            low, high = figures.get(b.case, b.value, "min"), figures.get(b.case, b.value, "max")
            floor, figure, shown = None, value, f"{number(value)} {b.unit}" if value is not None else "-"
            verdict_on = value
        else:
            floor, figure = figures.get(b.case, b.floor), figures.get(b.case, b.figure)
            verdict_on = figures.get(b.case, "ratio")
            low, high = figures.get(b.case, "ratio", "min"), figures.get(b.case, "ratio", "max")
            shown = ratio(verdict_on)
        if verdict_on is None:
            print(f"| {b.label} | - | - | - | - | {limit} | not run |")
            continue
        met = verdict_on <= b.limit
        if not met:
            missed.append(b.label)
        spread = "-" if low is None or high is None or low == high else \
            (f"{number(low)}-{number(high)}" if b.value else f"{low:.3f}-{high:.3f}")
        print(f"| {b.label} | {number(floor) + ' ' + b.unit if floor is not None else '-'} | "
              f"{number(figure)} {b.unit} | {shown if not b.value else '-'} | {spread} | {limit} | "
              f"{'met' if met else '**MISSED**'} |")
    shown = [(label, figures.get(case, key), unit) for label, case, key, unit in COMPARISONS]
    shown = [(label, value, unit) for label, value, unit in shown if value is not None]
    if shown:
        print("\nFor comparison:")
        for label, value, unit in shown:
            print(f"- {label}: {number(value)} {unit}")
    for case, message in sorted(figures.errors.items()):
        print(f"\nFAILED CASE {case}: {message}")
    if missed:
        print("\nMissed:\n" + "\n".join(f"- {label}" for label in missed))
    elif not figures.errors:
        print("\nEvery budget that ran was met.")
    return 0 if not missed and not figures.errors else 1


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
