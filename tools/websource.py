#!/usr/bin/env python3
"""Fetches and unpacks a Debian source package for the web build: websource.py PACKAGE DIR

apt needs a deb-src entry to fetch a source package. Rather than change the machine's
apt configuration, this writes a private sources list with the same archives as the
machine's own binary entries (read from its sources at run time, one-line or deb822),
and a private lists folder, then runs `apt-get source` against them.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SOURCES = pathlib.Path("/etc/apt/sources.list")
SOURCE_PARTS = pathlib.Path("/etc/apt/sources.list.d")


def one_line_entries(text: str):
    """deb lines of a sources.list: (options, uri, suite, components)."""
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        m = re.match(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s*(.*)$", line)
        if m:
            yield (m.group(1) or "").strip(), m.group(2), m.group(3), m.group(4).split()


def deb822_entries(text: str):
    """The deb stanzas of a .sources file as one-line entries."""
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        key = None
        for raw in stanza.splitlines():
            if raw.lstrip().startswith("#"):
                continue
            if raw[:1] in (" ", "\t") and key:
                fields[key] += " " + raw.strip()
                continue
            if ":" in raw:
                key, value = raw.split(":", 1)
                key = key.strip().lower()
                fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        options = f"[signed-by={fields['signed-by']}]" if "signed-by" in fields else ""
        for uri in fields.get("uris", "").split():
            for suite in fields.get("suites", "").split():
                yield options, uri, suite, fields.get("components", "").split()


def machine_entries():
    entries = []
    if SOURCES.is_file():
        entries += one_line_entries(SOURCES.read_text(encoding="utf-8", errors="replace"))
    if SOURCE_PARTS.is_dir():
        for part in sorted(SOURCE_PARTS.iterdir()):
            text = part.read_text(encoding="utf-8", errors="replace") if part.is_file() else ""
            if part.suffix == ".list":
                entries += one_line_entries(text)
            elif part.suffix == ".sources":
                entries += deb822_entries(text)
    return entries


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: websource.py PACKAGE DIR", file=sys.stderr)
        return 2
    package, target = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    entries = machine_entries()
    if not entries:
        print("websource: no deb entries in the machine's apt sources", file=sys.stderr)
        return 1
    work = pathlib.Path(tempfile.mkdtemp(prefix="pitlane-websource-"))
    try:
        (work / "lists" / "partial").mkdir(parents=True)
        lines = []
        seen = set()
        for options, uri, suite, components in entries:
            key = (uri.rstrip("/"), suite)  # one archive listed twice: once is enough
            if key not in seen:
                seen.add(key)
                lines.append(" ".join(filter(None, ["deb-src", options, uri, suite, *components])))
        (work / "sources.list").write_text("\n".join(lines) + "\n", encoding="utf-8")
        apt = ["apt-get", "-qq",
               f"-o=Dir::Etc::SourceList={work / 'sources.list'}",
               "-o=Dir::Etc::SourceParts=-",
               f"-o=Dir::State::Lists={work / 'lists'}",
               "-o=APT::Sandbox::User=root" if os.geteuid() == 0 else "-o=Debug::NoLocking=1"]
        print(f"websource: fetching the source of {package}")
        subprocess.run(apt + ["update"], check=True)
        fetch = work / "fetch"
        fetch.mkdir()
        subprocess.run(apt + ["source", "--download-only", package], check=True, cwd=fetch)
        dsc = sorted(fetch.glob("*.dsc"))
        if not dsc:
            print(f"websource: apt fetched no .dsc for {package}", file=sys.stderr)
            return 1
        unpacked = fetch / "unpacked"
        subprocess.run(["dpkg-source", "--no-check", "-x", str(dsc[0]), str(unpacked)],
                       check=True, stdout=subprocess.DEVNULL)
        if target.exists():
            shutil.rmtree(target)
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.move(str(unpacked), str(target))
        print(f"websource: {package} unpacked into {target}")
        return 0
    except subprocess.CalledProcessError as e:
        print(f"websource: {' '.join(map(str, e.cmd[:1] + e.cmd[-2:]))} failed ({e.returncode})",
              file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
