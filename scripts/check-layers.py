#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the walls between the libraries of src/.

Reads the libraries and their folders from src/CMakeLists.txt (each
ombrava_layer(<target> <folder>) and ombrava_feature(<target> <feature>),
the latter's folder app/<feature>) and the libraries each links
(target_link_libraries), and fails when
  - the libraries' links make a cycle;
  - a file of a library includes a header of a library that it does not link,
    directly or through the libraries it links (an include that climbs up);
  - headers of src/ include each other in a circle.
The compiler refuses the second already (each library's include root holds
only its own folder); this says it by name, before a build.

    check-layers.py            exit status 1 on a finding, 0 otherwise
"""

import re
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
SRC = REPO / "src"

CALL = re.compile(r"\b(ombrava_layer|ombrava_feature|target_link_libraries)\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def libraries(cmake_text):
    """{target: folder under src/} and {target: set of the ombrava targets it links}."""
    folders = {}
    links = {}
    text = re.sub(r"#[^\n]*", "", cmake_text)
    for kind, args in CALL.findall(text):
        words = args.split()
        if not words:
            continue
        if kind == "ombrava_layer":
            folders[words[0]] = words[1]
        elif kind == "ombrava_feature":
            folders[words[0]] = "app/" + words[1]
        else:
            named = {w for w in words[1:] if re.fullmatch(r"ombrava_\w+", w)}
            links.setdefault(words[0], set()).update(named)
    return folders, links


def cycle_in(graph):
    """One cycle of `graph` ({node: set of nodes}) as a list of nodes, or None."""
    state = {}
    path = []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for after in sorted(graph.get(node, ())):
            if state.get(after) == "open":
                return path[path.index(after):] + [after]
            if after not in state:
                found = visit(after)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def reach(links, target):
    """The libraries `target` links, directly or through others."""
    seen = set()
    todo = [target]
    while todo:
        for after in links.get(todo.pop(), ()):
            if after not in seen:
                seen.add(after)
                todo.append(after)
    return seen


def owner_of(path, folders):
    """The library whose folder holds `path` (relative to src/), the deepest one."""
    best = None
    for target, folder in folders.items():
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(folders[best])):
            best = target
    return best


def main():
    folders, links = libraries((SRC / "CMakeLists.txt").read_text(encoding="utf-8"))
    findings = []

    graph = {target: {after for after in links.get(target, ()) if after in folders} for target in folders}
    cycle = cycle_in(graph)
    if cycle:
        findings.append("the libraries link in a circle: " + " -> ".join(cycle))

    headers = {}
    for file in sorted(SRC.rglob("*")):
        if file.suffix not in (".cpp", ".h") or not file.is_file():
            continue
        relative = file.relative_to(SRC).as_posix()
        target = owner_of(relative, folders)
        if target is None:
            continue
        allowed = reach(links, target) | {target}
        included = INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace"))
        for name in included:
            if not (SRC / name).is_file():
                continue  # not a header of src/ (a generated or a test's header)
            theirs = owner_of(name, folders)
            if theirs is not None and theirs not in allowed:
                findings.append(f"src/{relative} ({target}) includes {name} of {theirs}, which {target} does not link")
        if file.suffix == ".h":
            headers[relative] = {name for name in included if (SRC / name).is_file()}

    header_cycle = cycle_in(headers)
    if header_cycle:
        findings.append("headers include each other in a circle: " + " -> ".join(header_cycle))

    for finding in findings:
        print("check-layers: " + finding, file=sys.stderr)
    if findings:
        return 1
    print(f"check-layers: {len(folders)} libraries, no cycle, no include above its library")
    return 0


if __name__ == "__main__":
    sys.exit(main())
