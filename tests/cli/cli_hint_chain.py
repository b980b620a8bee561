#!/usr/bin/env python3
"""navora-cli hint for a followed assumption: a wrong cell's placed value followed to a broken
rule prints a part a line (the assumption, "Step k: ..." for each step, the broken rule, the
conclusion), labelled "chain" of the highest tier its steps and rule use; its JSON says the
same parts and label, and its parts joined are its words. A trial met on the way through the
bundled 10 x 10 puzzle prints "trial, tier 4" and "Suppose ...".

    cli_hint_chain.py NAVORA_CLI SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

cli, source_dir = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def run(data_dir, *args):
    result = subprocess.run([cli, "--data-dir", data_dir] + list(args), capture_output=True, text=True, timeout=60)
    check(result.returncode == 0, "exit %d for %s: %s" % (result.returncode, " ".join(args), result.stderr))
    return result.stdout


def parts_agree(hint, lines, label):
    """The printed lines are the JSON's parts, under the label; joined they are the words."""
    chain = hint.get("chain", [])
    check(lines[0] == "Hint (%s): %s" % (label, hint["assumption"]["text"]), "the first line: %r" % lines[0])
    for k, step in enumerate(chain):
        check(lines[1 + k] == "  Step %d: %s" % (k + 1, step["text"]), "step %d: %r" % (k + 1, lines[1 + k]))
    check(lines[1 + len(chain):] == ["  " + hint["brokenRule"]["text"], "  " + hint["conclusion"]["text"]],
          "the broken rule and the conclusion: %r" % lines[1 + len(chain):])
    joined = " ".join([hint["assumption"]["text"]] + ["Step %d: %s" % (k + 1, s["text"]) for k, s in enumerate(chain)]
                      + [hint["brokenRule"]["text"], hint["conclusion"]["text"]])
    check(joined == hint["text"], "the parts joined are the words")


with tempfile.TemporaryDirectory() as data_dir:
    pid = run(data_dir, "import", os.path.join(source_dir, "puzzles", "fleet-06x06", "caf.xml")).strip()
    # Water on row 2, column 4, a ship part of the solution.
    run(data_dir, "play", pid, "set:1,3,1")
    lines = run(data_dir, "hint", pid).rstrip("\n").split("\n")
    hint = json.loads(run(data_dir, "hint", pid, "--json"))
    check(hint["kind"] == "wrong-cell" and hint["technique"] == "chain", "a wrong cell's chain: %s" % hint.get("technique"))
    tiers = [s["tier"] for s in hint["chain"]] + [hint["brokenRule"]["tier"]]
    check(hint["tier"] == max(tiers) == 1, "labelled by the highest tier it uses: %s of %s" % (hint["tier"], tiers))
    check(hint["assumption"]["cell"] == {"row": 1, "col": 3, "index": hint["assumption"]["cell"]["index"]}
          and hint["assumption"]["value"] == 1, "the assumption is the water placed")
    check(hint["conclusion"]["value"] == 2 and hint["conclusion"]["text"] == "So row 2, column 4 is a ship part.",
          "the conclusion gives the cell its value")
    parts_agree(hint, lines, "chain, tier 1")

    # The bundled 10 x 10 puzzle needs trials: follow the hints to the first.
    pid = run(data_dir, "import", os.path.join(source_dir, "puzzles", "fleet-10x10", "caf.xml")).strip()
    trial = None
    for _ in range(100):
        hint = json.loads(run(data_dir, "hint", pid, "--json"))
        if hint["kind"] != "deduction":
            break
        if hint["technique"] == "trial":
            trial = hint
            break
        run(data_dir, "play", pid, *["set:%d,%d,%d" % (c["row"], c["col"], c["value"]) for c in hint["changes"]])
    check(trial is not None, "a trial on the way")
    if trial:
        check(trial["tier"] == 4 and trial["text"].startswith("Suppose "), "a trial: tier 4, Suppose ...")
        lines = run(data_dir, "hint", pid).rstrip("\n").split("\n")
        parts_agree(trial, lines, "trial, tier 4")

if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("cli_hint_chain: ok")
