#!/usr/bin/env python3
"""Checks that the score reader's folders include one another in the order
docs/ARCHITECTURE.md lists them (the pipeline order): a folder's sources and
headers may include its own folder and the folders listed before it. The
includes that still run the other way are listed, folder pair by folder pair,
in upward_includes.txt; a pair not listed there fails the check, and so does a
listed pair that no longer occurs, so that the list only shrinks.

Usage: check_folder_layers.py REPO_ROOT
"""
import os
import re
import sys


def pipeline_order(architecture):
    order, inside = [], False
    for line in open(architecture, encoding="utf-8"):
        if line.startswith("`score_reader` (pipeline order):"):
            inside = True
            continue
        if inside:
            m = re.match(r"- `([a-z_]+)/", line)
            if m:
                if m.group(1) not in order:
                    order.append(m.group(1))
            elif order and not line.strip():
                break
    return order


def folder_includes(module):
    """(folder, included folder) -> files, over src/ and the public headers."""
    roots = [os.path.join(module, "src"), os.path.join(module, "include", "tolvarine", "score_reader")]
    folders = {d for r in roots if os.path.isdir(r) for d in os.listdir(r) if os.path.isdir(os.path.join(r, d))}
    arrows = {}
    for root in roots:
        for here, _, files in os.walk(root):
            for name in files:
                if not name.endswith((".cpp", ".hpp", ".inc")):
                    continue
                path = os.path.join(here, name)
                rel = os.path.relpath(path, root)
                if os.sep not in rel:
                    continue
                folder = rel.split(os.sep)[0]
                with open(path, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = re.match(r'\s*#\s*include\s*"([^"]+)"', line)
                        if not m:
                            continue
                        target = m.group(1)
                        if target.startswith("tolvarine/score_reader/"):
                            target = target[len("tolvarine/score_reader/"):]
                        elif target.startswith("tolvarine/"):
                            continue
                        if "/" not in target:
                            continue
                        other = target.split("/")[0]
                        if other != folder and other in folders:
                            arrows.setdefault((folder, other), []).append(os.path.relpath(path, module))
    return folders, arrows


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else "."
    module = os.path.join(repo, "score_reader")
    order = pipeline_order(os.path.join(repo, "docs", "ARCHITECTURE.md"))
    folders, arrows = folder_includes(module)
    allowed = set()
    listed = os.path.join(module, "tests", "folder_layers", "upward_includes.txt")
    for line in open(listed, encoding="utf-8"):
        line = line.split("#")[0].strip()
        if line:
            a, b = (x.strip() for x in line.split("->"))
            allowed.add((a, b))
    failures = []
    for f in sorted(folders - set(order)):
        failures.append(f"{f}/ is not in the pipeline order of docs/ARCHITECTURE.md")
    rank = {f: i for i, f in enumerate(order)}
    upward = {p for p in arrows if p[0] in rank and p[1] in rank and rank[p[1]] > rank[p[0]]}
    for a, b in sorted(upward - allowed):
        failures.append(f"{a}/ includes {b}/, which comes later in the pipeline: " + ", ".join(sorted(set(arrows[(a, b)]))))
    for a, b in sorted(allowed - upward):
        failures.append(f"{a} -> {b} is listed in upward_includes.txt but no longer occurs: take it out")
    for message in failures:
        print(message)
    if failures:
        return 1
    print(f"{len(order)} folders in pipeline order; {len(upward)} upward folder pairs still listed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
