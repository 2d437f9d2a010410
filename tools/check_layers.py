#!/usr/bin/env python3
"""Fails when a source folder's includes differ from the folders its library declares.

Each folder of src/ is one library in CMakeLists.txt, declared as
    pitlane_library(<folder> [<folder it builds on>...] [LIBS <outside library>...])
The folders named there are the folder's whole view of the game: its sources include
those folders (besides itself) and no others, each named one is included somewhere (a
dependency nothing uses is dropped from the line), and no chain of them leads back to the
folder. platform names no folder, so it never includes game code.

    check_layers.py [SRC [CMAKELISTS]]    (default: src, CMakeLists.txt beside it)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/')
DECLARATION = re.compile(r"^\s*pitlane_library\s*\(([^)]*)\)", re.MULTILINE)


def read_declarations(cmake_text):
    """{folder: [folders it names]} from the pitlane_library lines, in file order."""
    text = re.sub(r"#[^\n]*", "", cmake_text)
    declared = {}
    for m in DECLARATION.finditer(text):
        words = m.group(1).split()
        if not words:
            continue
        folder, rest = words[0], words[1:]
        if "LIBS" in rest:
            rest = rest[: rest.index("LIBS")]
        declared[folder] = rest
    return declared


def read_includes(src):
    """{folder: {included folder: first 'file:line' that includes it}}, other folders only."""
    found = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if len(path.relative_to(src).parts) == 1:
            continue  # a file directly in src/ belongs to no folder
        seen = found.setdefault(folder, {})
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if m and m.group(1) != folder:
                seen.setdefault(m.group(1), f"{path}:{n}")
    return found


def cycle_from(start, declared):
    """A chain of declared dependencies from `start` back to it, or None."""
    stack = [(start, [start])]
    visited = set()
    while stack:
        node, chain = stack.pop()
        for dep in declared.get(node, []):
            if dep == start:
                return chain + [start]
            if dep not in visited:
                visited.add(dep)
                stack.append((dep, chain + [dep]))
    return None


HOSTS = ("desktop", "web")
HOST_INCLUDE = re.compile(r'^\s*#\s*include\s+"platform/host/([a-z]+)/')


def host_faults(src):
    """The engine's machine-facing code stays behind its seam: platform/host/<host>/ is
    included only from within that same host's folder, never by the rest of the engine, the
    game, or the other host."""
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        parts = path.relative_to(src).parts
        own = parts[2] if parts[:2] == ("platform", "host") and len(parts) > 3 else None
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = HOST_INCLUDE.match(line)
            if m and m.group(1) in HOSTS and m.group(1) != own:
                faults.append(f"{path}:{n}: includes the {m.group(1)} host's own code; only "
                              f"platform/host/*.h is the seam")
    return faults


def check(src, cmake_file):
    declared = read_declarations(cmake_file.read_text(encoding="utf-8"))
    includes = read_includes(src)
    folders = sorted(p.name for p in src.iterdir() if p.is_dir())
    faults = []
    for folder in folders:
        if folder not in declared:
            faults.append(f"{src / folder}: no pitlane_library({folder} ...) in {cmake_file}")
    for folder, deps in declared.items():
        if folder not in folders:
            faults.append(f"{cmake_file}: pitlane_library({folder} ...) has no folder {src / folder}")
            continue
        for dep in deps:
            if dep == folder or dep not in declared:
                faults.append(f"{cmake_file}: '{folder}' names '{dep}', which is no other library")
    for folder in folders:
        if folder not in declared:
            continue
        named = set(declared[folder])
        used = includes.get(folder, {})
        for dep, where in sorted(used.items()):
            if dep in declared and dep not in named:
                faults.append(f"{where}: '{folder}' includes '{dep}', which its "
                              f"pitlane_library line does not name")
        for dep in sorted(named - set(used)):
            if dep in declared:
                faults.append(f"{cmake_file}: '{folder}' names '{dep}' but includes nothing "
                              f"from it")
    reported = set()
    for folder in declared:
        chain = cycle_from(folder, declared)
        if chain and frozenset(chain) not in reported:
            reported.add(frozenset(chain))
            faults.append(f"{cmake_file}: the libraries go round in a circle: " + " -> ".join(chain))
    return faults + host_faults(src)


def main(argv):
    src = pathlib.Path(argv[1] if len(argv) > 1 else "src")
    cmake_file = pathlib.Path(argv[2]) if len(argv) > 2 else src.parent / "CMakeLists.txt"
    faults = check(src, cmake_file)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
