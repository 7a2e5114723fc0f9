#!/usr/bin/env python3
"""Checks the fixed figures of the measurement pages against what their commands print now.

A table whose figures do not move with the machine's load (node counts, samples, shares over fixed
deals) stands on its page between two comments:

    <!-- figures: key=1,2 fixed=6,7: build/bench/play_bench -->
    | player | cards | ... |
    ...
    <!-- /figures -->

The command is run from the source root (the build folder is `build` unless BUILD is set, and it
replaces the leading `build/`); for each row of the table a line of its output must begin with the
row's key cells and hold the numbers of its fixed cells after them, in order (the other cells,
times, are not read; words between the numbers are not compared); with after="TEXT" after the
fixed columns only the lines from the first that holds TEXT on are read. With key=0 a row has no
key: every number of its fixed cells must be among the numbers the command prints (for a table
whose rows gather figures from several lines). Numbers are compared by value (thousands' commas
left out, 100 and 100.0 alike). A command shared by several tables runs once.

    bench/docs_check.py [--list] [PAGE ...] [--only TEXT]

--only runs only the blocks whose command holds TEXT; --list names the blocks without running them.
"""
import os
import re
import shlex
import subprocess
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGES = ["docs/performance.md", "docs/players.md"]
BEGIN = re.compile(r'^<!-- figures: key=([\d,]+) fixed=([\d,]+)(?: after="([^"]*)")?: (.+?) -->\s*$')
END = "<!-- /figures -->"


def tokens(text):
    """A cell or an output line as the words compared: commas between digits, per cents, quotes
    and the table's bars left out."""
    text = re.sub(r"(?<=\d),(?=\d{3})", "", text).replace("\u2212", "-")
    text = "".join(c for c in unicodedata.normalize("NFD", text) if unicodedata.category(c) != "Mn")
    text = text.replace("%", " ").replace('"', " ").replace("|", " ")
    return text.split()


def blocks(page):
    found, current = [], None
    with open(os.path.join(ROOT, page), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            match = BEGIN.match(line)
            if match:
                keys = [int(k) for k in match.group(1).split(",")]
                fixed = [int(k) for k in match.group(2).split(",")]
                current = {"page": page, "line": number, "keys": keys, "fixed": fixed,
                           "after": match.group(3), "command": match.group(4), "rows": []}
            elif line.strip() == END and current:
                found.append(current)
                current = None
            elif current and line.startswith("|") and not re.match(r"^\|[-| ]+\|$", line):
                current["rows"].append((number, [c.strip() for c in line.strip().strip("|").split("|")]))
    if current:
        sys.exit(f"{page}:{current['line']}: a figures block without its end")
    return found


def run(command, build):
    words = shlex.split(command)
    env = dict(os.environ)
    while words and "=" in words[0] and not words[0].startswith("build/"):
        name, value = words.pop(0).split("=", 1)
        env[name] = value
    words = [build + w[len("build"):] if w.startswith("build/") else w for w in words]
    done = subprocess.run(words, cwd=ROOT, env=env, capture_output=True, text=True)
    if done.returncode:
        sys.exit(f"{command}: ended with {done.returncode}\n{done.stderr}")
    return done.stdout.splitlines()


def numbers(text):
    """The numbers of a text by value, so that 100 and 100.0 are one."""
    return [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", " ".join(tokens(text)))]


def holds(line, key, fixed):
    words = tokens(line)
    if words[: len(key)] != key:
        return False
    rest = iter(numbers(" ".join(words[len(key):])))
    return all(any(n == f for n in rest) for f in fixed)


def main(argv):
    only = None
    if "--only" in argv:
        at = argv.index("--only")
        only = argv[at + 1]
        del argv[at : at + 2]
    listing = "--list" in argv
    pages = [a for a in argv if a != "--list"] or PAGES
    build = os.environ.get("BUILD", "build")
    outputs, failures, checked = {}, 0, 0
    for page in pages:
        for block in blocks(page):
            if only and only not in block["command"]:
                continue
            where = f"{block['page']}:{block['line']}"
            if listing:
                print(f"{where}: {block['command']} ({len(block['rows']) - 1} rows)")
                continue
            if block["command"] not in outputs:
                print(f"running {block['command']}", flush=True)
                outputs[block["command"]] = run(block["command"], build)
            lines = outputs[block["command"]]
            if block["after"]:
                starts = [i for i, line in enumerate(lines) if block["after"] in line]
                if not starts:
                    failures += 1
                    print(f"{where}: the command prints no line with {block['after']}")
                    continue
                lines = lines[starts[0]:]
            header, *rows = block["rows"]
            printed = set(numbers("\n".join(lines)))
            for number, cells in rows:
                if block["keys"] == [0]:
                    checked += 1
                    wanted = sum((numbers(cells[k - 1]) for k in block["fixed"]), [])
                    missing = [n for n in wanted if n not in printed]
                    if missing:
                        failures += 1
                        print(f"{block['page']}:{number}: {cells[0]}: not printed: {' '.join(map(str, missing))}")
                    continue
                key = sum((tokens(cells[k - 1]) for k in block["keys"]), [])
                fixed = sum((numbers(cells[k - 1]) for k in block["fixed"]), [])
                checked += 1
                if not any(holds(line, key, fixed) for line in lines):
                    failures += 1
                    near = [line for line in lines if tokens(line)[: len(key)] == key]
                    print(f"{block['page']}:{number}: {' '.join(key)}: the page holds {' '.join(map(str, fixed))}; "
                          f"the command prints: {near[0].strip() if near else 'no such row'}")
    if not listing:
        print(f"{checked} rows checked, {failures} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
