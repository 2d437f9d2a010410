#!/usr/bin/env python3
"""How many compiled files a change to a header rebuilds.

Reads the header dependencies that ninja recorded in a built build folder
(`ninja -t deps`) and prints, for each header given, how many of the compiled
files include it (directly or through other headers) and their share.

  tools/rebuild_share.py build-test src/platform/scene/Behaviour.h src/progress/PlayerStats.h
  tools/rebuild_share.py --list build-test src/platform/content/Registry.h

The build folder must have been built once: ninja records a file's headers
when it compiles it, and a file it never compiled is missing from the count.
"""
import argparse
import os
import subprocess
import sys


def read_deps(build_dir):
    """Maps each compiled object to the set of real paths of the files it reads."""
    try:
        out = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True,
                             capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit(f"rebuild_share: cannot read the dependencies of {build_dir}: {e}")
    deps = {}
    current = None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            target = line.split(":", 1)[0]
            current = deps.setdefault(target, set()) if target.endswith(".o") else None
        elif current is not None:
            path = line.strip()
            if not os.path.isabs(path):
                path = os.path.join(build_dir, path)
            current.add(os.path.realpath(path))
    return deps


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true", help="also name the files that depend")
    parser.add_argument("build_dir")
    parser.add_argument("headers", nargs="+")
    args = parser.parse_args()

    deps = read_deps(args.build_dir)
    if not deps:
        sys.exit(f"rebuild_share: {args.build_dir} holds no recorded dependencies (build it first)")
    total = len(deps)
    status = 0
    for header in args.headers:
        path = os.path.realpath(header)
        if not os.path.exists(path):
            print(f"rebuild_share: no such header: {header}", file=sys.stderr)
            status = 1
            continue
        users = sorted(t for t, files in deps.items() if path in files)
        print(f"{header}: {len(users)} of {total} compiled files ({100 * len(users) / total:.0f} %)")
        if args.list:
            for t in users:
                print(f"  {t}")
    return status


if __name__ == "__main__":
    sys.exit(main())
