#!/usr/bin/env python3
"""generators_run.py PITLANE REPO: every content generator in tools/ run again, in an empty
folder that holds only the files they read, must write exactly the shipped files of
content/, byte for byte, and nothing else. The generated files, put over a copy of the
shipped content, must then load: each scene of the build list is run headless for a
while (its templates and assets are read as it comes up), and none may exit with an error."""
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile

game, repo = sys.argv[1], os.path.abspath(sys.argv[2])
tools = os.path.join(repo, "tools")
content = os.path.join(repo, "content")
# What the generators read rather than write.
INPUTS = ["templates/ai-car.json"]
RUNS = [["trackgen.py", t] for t in ("coast", "forest", "desert", "tutorial")] + \
       [["cargen.py"], ["pitgen.py"], ["garagegen.py"]]
faults = []


def files_under(root):
    out = set()
    for d, _, names in os.walk(root):
        for n in names:
            out.add(os.path.relpath(os.path.join(d, n), root))
    return out


with tempfile.TemporaryDirectory() as tmp:
    work = os.path.join(tmp, "gen")
    for rel in INPUTS:
        os.makedirs(os.path.dirname(os.path.join(work, "content", rel)), exist_ok=True)
        shutil.copyfile(os.path.join(content, rel), os.path.join(work, "content", rel))
    # The generators write into folders that exist in the repository.
    for d, _, _ in os.walk(content):
        os.makedirs(os.path.join(work, "content", os.path.relpath(d, content)), exist_ok=True)
    for run in RUNS:
        cmd = [sys.executable, os.path.join(tools, run[0])] + run[1:]
        out = subprocess.run(cmd, cwd=work, capture_output=True, text=True)
        if out.returncode != 0:
            faults.append(f"{' '.join(run)}: exit {out.returncode}: {out.stderr.strip()}")
            continue
        if run[0] == "trackgen.py":  # the scene comes on standard output
            with open(os.path.join(work, "content", "scenes", f"track-{run[1]}.json"), "w") as f:
                f.write(out.stdout)
    generated = files_under(os.path.join(work, "content")) - set(INPUTS)
    if not generated:
        faults.append("the generators wrote nothing")
    for rel in sorted(generated):
        shipped = os.path.join(content, rel)
        if not os.path.exists(shipped):
            faults.append(f"{rel}: generated, but not shipped in content/")
        elif not filecmp.cmp(shipped, os.path.join(work, "content", rel), shallow=False):
            faults.append(f"{rel}: the generator's output differs from content/")

    # The generated content over the shipped one, each scene loaded and run.
    full = os.path.join(tmp, "content")
    shutil.copytree(content, full)
    for rel in generated:
        shutil.copyfile(os.path.join(work, "content", rel), os.path.join(full, rel))
    scenes = json.load(open(os.path.join(full, "build.json")))["scenes"]
    for index, scene in enumerate(scenes):
        data = os.path.join(tmp, f"data{index}")
        os.makedirs(data)
        out = subprocess.run([game, "--headless", "--content", full, "--scene", str(index),
                              "--frames", "400", "--fixed-dt", "0.0166667", "--seed", "1",
                              "--data-dir", data, "--no-analytics", "--log-level", "error"],
                             capture_output=True, text=True, timeout=600)
        if out.returncode != 0:
            faults.append(f"{scene}: the game exits {out.returncode}: {out.stderr.strip()[-600:]}")
    print(f"{len(generated)} generated files, {len(scenes)} scenes run")

for fault in faults:
    print("FAIL: " + fault)
sys.exit(1 if faults else 0)
