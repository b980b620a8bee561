#!/usr/bin/env python3
"""navora-gen and navora-cli hint end to end: a batch written as a catalogue directory, each
document checked by navora-gen --check (the core's reader, one solution, the level it
claims), imported by navora-cli and given hints that agree with its solution; a wrong cell
reported first; the bundled puzzles checked.

    gen_end_to_end.py NAVORA_GEN NAVORA_CLI SOURCE_DIR
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

gen, cli, source_dir = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def run(*args, expect=0):
    result = subprocess.run(list(args), capture_output=True, text=True)
    if result.returncode != expect:
        print(result.stdout)
        print(result.stderr)
    check(result.returncode == expect, "exit %d (wanted %d) for %s" % (result.returncode, expect, " ".join(args)))
    return result


with tempfile.TemporaryDirectory() as work:
    catalogue = os.path.join(work, "catalogue")
    made = run(gen, "--size", "7x9", "--levels", "1,2,3,4", "--seed", "20", "--batch", "8", "--dir", catalogue)
    check("level  made" in made.stdout, "batch prints its grade distribution")
    documents = sorted(glob.glob(os.path.join(catalogue, "*", "caf.xml")))
    check(len(documents) == 8, "eight documents in the catalogue, got %d" % len(documents))
    for path in documents:
        verdict = run(gen, "--check", path).stdout
        level = int(ET.parse(path).getroot().find("header/properties/numeric[@name='level']").get("value"))
        check(": ok:" in verdict and "one solution" in verdict, "%s is unique" % path)
        check("solver: level %d" % level in verdict, "%s solves at its level %d" % (path, level))
        # The score is the rounds of tiers 1 to 4 weighted 1, 4, 16 and 64, and a level-L
        # puzzle (L >= 2) needs its own tier more than once.
        graded = re.search(r"solver: level (\d), score (\d+) \(tiers needed (\d+), (\d+), (\d+), (\d+) times\)", verdict)
        check(graded is not None, "%s is given a score: %r" % (path, verdict))
        rounds = [int(n) for n in graded.groups()[2:]]
        check(int(graded.group(2)) == rounds[0] + 4 * rounds[1] + 16 * rounds[2] + 64 * rounds[3],
              "%s: the score weighs the tiers' rounds: %r" % (path, verdict))
        check(level == 1 or rounds[level - 1] >= 2, "%s needs tier %d more than once: %r" % (path, level, verdict))
        check(("-l%d-" % level) in path, "%s is named by its level" % path)

    # Hints on an imported puzzle agree with its solution, until it is solved.
    data_dir = os.path.join(work, "data")
    path = documents[-1]
    root = ET.parse(path).getroot()
    solution = [int(t) for t in root.find("data/source").text.split()]
    cols = int(root.find("data/dimensions").get("width"))
    pid = run(cli, "--data-dir", data_dir, "import", path).stdout.strip()
    for _ in range(200):
        hint = json.loads(run(cli, "--data-dir", data_dir, "hint", pid, "--json").stdout)
        if hint["kind"] == "solved":
            break
        check(hint["kind"] == "deduction", "a deduction, not %s" % hint["kind"])
        check(hint["text"] and hint["technique"], "the hint names its technique and says why")
        moves = []
        for change in hint["changes"]:
            truth = solution[change["index"]]
            check((change["value"] == 2) == (truth in (2, -2)), "hint agrees with the solution at %s" % change)
            moves.append("set:%d,%d,%d" % (change["row"], change["col"], change["value"]))
        if hint["kind"] != "deduction" or failures:
            break
        run(cli, "--data-dir", data_dir, "play", pid, *moves)
    check(hint["kind"] == "solved", "following the hints solves the puzzle")

    # A wrong cell comes first, in words.
    pid2 = run(cli, "--data-dir", data_dir, "import", documents[0]).stdout.strip()
    root = ET.parse(documents[0]).getroot()
    solution = [int(t) for t in root.find("data/source").text.split()]
    wrong = next(i for i, v in enumerate(solution) if v == 1)
    run(cli, "--data-dir", data_dir, "play", pid2, "set:%d,%d,2" % (wrong // cols, wrong % cols))
    words = run(cli, "--data-dir", data_dir, "hint", pid2).stdout
    check("cannot be right because" in words, "a wrong ship part is reported: %r" % words)
    check("row %d, column %d" % (wrong // cols + 1, wrong % cols + 1) in words, "it names the cell")

    # What it cannot make, it says.
    refused = run(gen, "--size", "5", expect=2)
    check("outside" in refused.stderr, "a size out of range is refused")

# The bundled puzzles are real puzzles.
bundled = sorted(glob.glob(os.path.join(source_dir, "puzzles", "*", "caf.xml")))
verdict = run(gen, "--check", *bundled).stdout
check(verdict.count(": ok:") == len(bundled), "bundled puzzles have one solution each")

# A document the board reads with notes: the notes carry the family's tag, and nothing is
# missing from the host the tool brings.
with tempfile.TemporaryDirectory() as work:
    with open(bundled[0]) as f:
        text = f.read()
    start = text.index("<source>") + len("<source>")
    end = text.index("</source>", start)
    tokens = text[start:end].split()
    noted = os.path.join(work, "noted.xml")
    with open(noted, "w") as f:
        f.write(text[:start] + " ".join(["9"] + tokens[1:]) + text[end:])
    result = run(gen, "--check", noted)
    check("not found" not in result.stderr, "--check finds every host method it asks for: %r" % result.stderr)
    check("W/navora: " in result.stderr, "--check's notes carry the family's tag: %r" % result.stderr)

# --out never turns what is not a file into one: a FIFO, a directory, a device node (made
# when root), a link to a directory.
with tempfile.TemporaryDirectory() as work:
    import stat
    fifo = os.path.join(work, "fifo")
    os.mkfifo(fifo)
    folder = os.path.join(work, "folder")
    os.mkdir(folder)
    link = os.path.join(work, "link")
    os.symlink(folder, link)
    targets = [(fifo, stat.S_ISFIFO), (folder, stat.S_ISDIR), (link, stat.S_ISLNK)]
    if os.geteuid() == 0:
        device = os.path.join(work, "device")
        os.mknod(device, 0o644 | stat.S_IFCHR, os.makedev(1, 3))
        targets.append((device, stat.S_ISCHR))
    for target, kind in targets:
        result = run(gen, "--size", "6", "--seed", "1", "--out", target, expect=1)
        check(result.stderr.strip() == "navora-gen: cannot write %s: not a regular file" % target,
              "--out %s refused: %r" % (target, result.stderr))
        check(kind(os.lstat(target).st_mode), "%s is what it was" % target)
        check([n for n in os.listdir(work) if ".tmp-" in n] == [], "no temporary left beside %s" % target)

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("navora-gen end to end: ok")
