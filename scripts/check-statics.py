#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Finds every mutable object with static storage in src/ and tools/.

A mutable object at namespace scope, a static data member or a static local
variable of a function is state outside its owner unless
scripts/statics-allowed.txt names it with the owner that holds it. This reads
clang's AST of every unit of the default build (clang-query on its compile
commands), so it sees what the compiler sees: a const object, a constexpr one
and a reference are not mutable objects and pass; everything else with static
or thread storage that is declared in src/ or tools/ is listed. So is the
standard streams' initializer that <iostream> puts into each unit including
it: the first one made sets up the streams and their locale at start-up, for
every run of the program, which a unit not writing to std::cout does not need.

It also checks that no seam (text/Seam.h) is installed outside main's
SystemSeams and the guards: a guard of a seam (a class derived from
seam::Scoped or seam::Holding, or one holding a seam::Scoped) and the two
templates themselves are named only in the header that declares the guard,
its own .cpp, and the places INSTALLERS below names with their reason. Tests
install their doubles with the same guards and are not checked.

    check-statics.py [build dir]    default: build/default

Exit status 1 when an object is not on the list, 2 when the check cannot run.
Entries of the list that no longer match are reported but do not fail.
"""

import concurrent.futures
import json
import os
import re
import subprocess
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
ALLOWED = REPO / "scripts" / "statics-allowed.txt"

# The variables to report. The first query binds the function a static local
# belongs to; the second finds those at namespace or class scope.
MUTABLE = ("varDecl(hasGlobalStorage(), unless(hasType(isConstQualified())), "
           "unless(hasType(referenceType())), "
           "unless(hasType(arrayType(hasElementType(isConstQualified())))), "
           "unless(isExpansionInSystemHeader())")
QUERIES = f"""set output dump
set bind-root false
match {MUTABLE}, hasAncestor(functionDecl().bind("function"))).bind("variable")
match {MUTABLE}, unless(hasAncestor(functionDecl()))).bind("variable")
match varDecl(hasGlobalStorage(), hasType(cxxRecordDecl(hasName("::std::ios_base::Init")))).bind("streams")
"""
STREAMS = "std::ios_base::Init"

# The first line of a node's dump: kind, address, what clang says before the
# source range, the range, the place of the name, markers, the name, the type.
NODE = re.compile(r"^(?P<kind>\w+) 0x[0-9a-f]+ .*?<(?P<range>[^>]*)> \S+ "
                  r"(?:(?:used|referenced|implicit|invalid|constexpr|inline|static) )*"
                  r"(?P<name>[^\s']+) '")
FILE_IN_RANGE = re.compile(r"^(?P<path>[^<>,]+?):\d+:\d+")


# Where code of src/ and tools/ may install a seam besides the guards' own
# files, and why.
INSTALLERS = {
    "src/app/main.cpp": "SystemSeams, main's one object: the real seams, installed once at start",
    "src/app/window/TableCommandLine.cpp": "the --tables command runs before any window and keeps the messages of its run "
                                    "as its answer, instead of boxes",
}
SEAM_TEMPLATE = re.compile(r"\bseam::(?:Scoped|Holding)\s*<")
GUARD_CLASS = re.compile(r"\bclass\s+(Scoped\w+)\b([^;{]*)\{")
CODE_NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)


def code_of(path):
    """The text of a source file without its comments and string literals."""
    return CODE_NOISE.sub(" ", (REPO / path).read_text(encoding="utf-8"))


def class_body(text, start):
    """The body of the class whose opening brace is just before `start`."""
    depth = 1
    for at in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[at], 0)
        if depth == 0:
            return text[start:at]
    return text[start:]


def seam_installs():
    """(path, what) for each seam guard or seam template named outside the
    guards' own files and the installers."""
    sources = subprocess.run(["git", "ls-files", "--", "src/*.h", "src/*.cpp", "tools/*.h", "tools/*.cpp"],
                             cwd=REPO, check=True, capture_output=True, text=True).stdout.split()
    code = {path: code_of(path) for path in sources}
    guards = {}
    for path, text in code.items():
        for found in GUARD_CLASS.finditer(text):
            if "seam::" in found[2] or SEAM_TEMPLATE.search(class_body(text, found.end())):
                guards[found[1]] = path
    own = {path for path in guards.values()} | {str(Path(path).with_suffix(".cpp")) for path in guards.values()}
    own.add("src/text/Seam.h")
    wrong = []
    for path, text in sorted(code.items()):
        if path in own or path in INSTALLERS:
            continue
        if SEAM_TEMPLATE.search(text):
            wrong.append((path, "seam::Scoped or seam::Holding"))
        wrong.extend((path, name) for name in sorted(guards) if re.search(rf"\b{name}\b", text))
    return guards, wrong


def units(build):
    """The units of src/ and tools/ that the build compiles (the Linux and the
    Windows build each have platform files of their own)."""
    listed = subprocess.run(["git", "ls-files", "--", "src/*.cpp", "tools/*.cpp"], cwd=REPO,
                            check=True, capture_output=True, text=True).stdout.split()
    compiled = {os.path.realpath(entry["file"]) for entry in json.loads((build / "compile_commands.json").read_text())}
    return [str(REPO / unit) for unit in listed if os.path.realpath(REPO / unit) in compiled]


def parse_dump(text):
    """(path, function or '-', variable) for each match in clang-query's dump."""
    found = []
    function = "-"
    wanted = None
    for line in text.splitlines():
        if line.startswith('Binding for "'):
            wanted = line.split('"')[1]
            continue
        if wanted is None:
            continue
        node = NODE.match(line)
        if node and wanted == "streams":
            found.append((None, "-", STREAMS))
        elif node and wanted == "function":
            function = node["name"]
        elif node and wanted == "variable":
            where = FILE_IN_RANGE.match(node["range"])
            path = where["path"] if where else "?"
            found.append((path, function, node["name"]))
            function = "-"
        wanted = None
    return found


def query(build, unit, script):
    run = subprocess.run(["clang-query", "-p", str(build), "-f", script, unit], capture_output=True, text=True)
    if run.returncode != 0 or "error:" in run.stderr:
        raise RuntimeError(f"clang-query failed on {unit}:\n{run.stderr}")
    # The streams' initializer is declared in <iostream>: it is the unit's.
    return [(unit if path is None else path, function, name) for path, function, name in parse_dump(run.stdout)]


def in_sources(path):
    try:
        relative = Path(os.path.realpath(path)).relative_to(REPO)
    except ValueError:
        return None
    return str(relative) if relative.parts[0] in ("src", "tools") else None


def read_allowed():
    allowed = {}
    for number, line in enumerate(ALLOWED.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        fields = line.split(None, 3)
        if len(fields) < 4 or not fields[3].startswith("owner:"):
            raise ValueError(f"{ALLOWED.name}:{number}: want <path> <function or -> <name> owner: <who>")
        allowed[tuple(fields[:3])] = fields[3]
    return allowed


def check_installs():
    """0 when every seam is installed by main's SystemSeams or a guard only."""
    guards, wrong = seam_installs()
    print(f"check-statics: {len(guards)} seam guards, installed only by their own files and "
          + ", ".join(sorted(INSTALLERS)))
    for path, what in wrong:
        print(f"  seam installed outside main's SystemSeams and the guards: {path} names {what}", file=sys.stderr)
    if wrong:
        print("check-statics: install the real seam in SystemSeams (src/app/main.cpp); a double belongs in a test",
              file=sys.stderr)
    return 1 if wrong else 0


def main():
    if check_installs() != 0:
        return 1
    build = Path(sys.argv[1] if len(sys.argv) > 1 else REPO / "build" / "default").resolve()
    if not (build / "compile_commands.json").is_file():
        print(f"check-statics: {build}/compile_commands.json is missing (configure the default build)",
              file=sys.stderr)
        return 2
    json.loads((build / "compile_commands.json").read_text())  # a broken database fails here, clearly
    script = build / "check-statics.query"
    script.write_text(QUERIES)
    found = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        try:
            for matches in pool.map(lambda unit: query(build, unit, str(script)), units(build)):
                for path, function, name in matches:
                    relative = in_sources(path)
                    if relative:
                        found.add((relative, function, name))
        except RuntimeError as failure:
            print(f"check-statics: {failure}", file=sys.stderr)
            return 2
    allowed = read_allowed()
    new = sorted(found - allowed.keys())
    # Entries of another build's platform files are not this build's to find.
    compiled = {str(Path(unit).relative_to(REPO)) for unit in units(build)}
    stale = sorted(key for key in allowed.keys() - found if key[0] in compiled)
    print(f"check-statics: {len(found)} mutable objects with static storage, {len(allowed)} allowed")
    for key in stale:
        print("  gone, drop it from the list: " + " ".join(key))
    for key in new:
        print("  not allowed: " + " ".join(key), file=sys.stderr)
    if any(name == STREAMS for _, _, name in new):
        print("check-statics: a unit includes <iostream>; write to stderr with std::fputs or std::fprintf, "
              "or into a std::ostream the caller gives", file=sys.stderr)
    if new:
        print(f"check-statics: give each an owner (World, or a member of the object that uses it), "
              f"or name it in {ALLOWED.relative_to(REPO)} with its owner", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
