#!/usr/bin/env python3
"""navora-cli end to end: import a bundled puzzle, play moves, check "save.xml" and
"queue.xml" on disk, reopen, undo, validate, solve.

    cli_end_to_end.py NAVORA_CLI SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

cli, source_dir = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def run(data_dir, *args, expect=0):
    # A command that blocks (on a FIFO, say) fails the run instead of hanging it.
    result = subprocess.run([cli, "--data-dir", data_dir] + list(args), capture_output=True, text=True,
                            timeout=60)
    if result.returncode != expect:
        print(result.stdout)
        print(result.stderr)
    check(result.returncode == expect, "exit %d (wanted %d) for %s" % (result.returncode, expect, " ".join(args)))
    return result


def state(data_dir, *args):
    result = run(data_dir, *args, "--json")
    return json.loads(result.stdout)


puzzle_file = os.path.join(source_dir, "puzzles", "fleet-10x10", "caf.xml")
root = ET.parse(puzzle_file).getroot()
solution = [int(t) for t in root.find("data/source").text.split()]
n = 10
ship_cells = [i for i, v in enumerate(solution) if v == 2]
water_cells = [i for i, v in enumerate(solution) if v == 1]
given_cells = [i for i, v in enumerate(solution) if v < 0]


def rc(index):
    return "%d,%d" % (index // n, index % n)


with tempfile.TemporaryDirectory() as data_dir:
    # Import: the document lands in the directory of its identity, unchanged.
    result = run(data_dir, "import", puzzle_file)
    pid = result.stdout.strip()
    check(pid == "NAV10000003", "identity %r" % pid)
    directory = os.path.join(data_dir, "navora", "puzzles", pid[:-2], pid)
    with open(puzzle_file, "rb") as a, open(os.path.join(directory, "caf.xml"), "rb") as b:
        check(a.read() == b.read(), "imported caf.xml equals the bundled one")

    # A fresh puzzle: given cells only, nothing to undo, no play time.
    fresh = state(data_dir, "show", pid)
    check(fresh["id"] == pid and fresh["rows"] == 10 and fresh["cols"] == 10, "fresh: id and size")
    check(fresh["current"] == [v if v < 0 else 0 for v in solution], "fresh: given cells only")
    check(fresh["maxShip"] == 4, "fresh: longest ship 4")
    check(fresh["rowHints"] == [sum(1 for c in range(n) if solution[r * n + c] in (2, -2)) for r in range(n)],
          "fresh: row numbers")
    check(fresh["colHints"] == [sum(1 for r in range(n) if solution[r * n + c] in (2, -2)) for c in range(n)],
          "fresh: column numbers")
    check(not fresh["hasUndo"] and not fresh["hasRedo"] and fresh["playTime"] == 0, "fresh: no history, no time")
    check(fresh["empty"] and not fresh["solved"], "fresh: empty, unsolved")
    check(not os.path.exists(os.path.join(directory, "save.xml")), "show writes no save")

    # Play: a group of two changes, a single change, a pencil mark, 7 seconds.
    s1, s2, w1, m1 = ship_cells[0], ship_cells[1], water_cells[0], water_cells[1]
    played = state(data_dir, "play", pid, "group:start", "set:%s,2" % rc(s1), "set:%s,1" % rc(w1),
                   "group:end", "wait:4", "set:%s,2" % rc(s2), "mark:%s,1" % rc(m1), "wait:3")
    check(played["current"][s1] == 2 and played["current"][w1] == 1 and played["current"][s2] == 2,
          "play: values placed")
    check(played["marks"][m1] == 1 and sum(1 for m in played["marks"] if m) == 1, "play: one pencil mark")
    check(played["hasUndo"] and not played["hasRedo"], "play: undo available")
    check(played["playTime"] == 7, "play: 7 seconds played (%r)" % played["playTime"])
    check(played["errors"] == 0 and not played["empty"], "play: no errors, not empty")

    save = ET.parse(os.path.join(directory, "save.xml")).getroot()
    check(save.tag == "ssavn:save" or save.tag.endswith("save"), "save: root")
    check(save.find("header/time").get("total") == "7", "save: total 7")
    check(save.find("header/flags").get("solved") == "false", "save: not solved")
    code = save.find("header/code")
    check(code.get("familyRef") == "NAV" and code.get("variantRef") == "10" and code.get("serial") == "000003",
          "save: code")
    check([int(t) for t in save.find("data/source").text.split()] == played["current"], "save: source = current")
    # The board keeps marks up to the last cell that ever had one.
    saved_marks = [int(t) for t in save.find("data/pencilMarks").text.split()]
    check(saved_marks + [0] * (n * n - len(saved_marks)) == played["marks"], "save: marks %r" % saved_marks)
    with open(os.path.join(directory, "save.xml")) as f:
        text = f.read()
    check(text.startswith('<?xml version="1.0"?>\n<ssavn:save xmlns:ssavn="'), "save: declaration and root")
    check("\n\t<header>\n\t\t<time firstSave=" in text, "save: tab indentation")

    queue = ET.parse(os.path.join(directory, "queue.xml")).getroot()
    nodes = queue.findall("node")
    types = [node.get("dataType") for node in nodes]
    check(queue.tag == "history", "queue: root")
    check(types == ["group_start", "default", "default", "group_end", "default", "mark"], "queue: entries %r" % types)
    check(queue.get("position") == str(len(nodes)), "queue: every entry done")
    check(nodes[1].get("cellIndex") == str(s1) and nodes[1].get("fromValue") == "0" and nodes[1].get("toValue") == "2",
          "queue: first change")
    check(nodes[5].get("class") == "CellHistoryNode", "queue: class attribute")

    # Reopen: the same state, the saved play time; then undo the pencil mark and the change.
    again = state(data_dir, "show", pid)
    check(again["current"] == played["current"] and again["marks"] == played["marks"], "reopen: same cells")
    check(again["playTime"] == 7 and again["hasUndo"], "reopen: time and history kept")
    undone = state(data_dir, "play", pid, "undo", "undo", "wait:2")
    check(undone["marks"][m1] == 0, "undo: pencil mark taken back")
    check(undone["current"][s2] == 0 and undone["current"][s1] == 2, "undo: single change taken back")
    check(undone["hasRedo"] and undone["hasUndo"], "undo: redo available")
    check(undone["playTime"] == 9, "undo: time goes on (%r)" % undone["playTime"])
    queue = ET.parse(os.path.join(directory, "queue.xml")).getroot()
    check(queue.get("position") == "4" and len(queue.findall("node")) == 6, "undo: queue position 4 of 6")
    save = ET.parse(os.path.join(directory, "save.xml")).getroot()
    check([int(t) for t in save.find("data/source").text.split()] == undone["current"], "undo: save follows")
    check(set(save.find("data/pencilMarks").text.split()) == {"0"}, "undo: every mark saved as 0")
    redone = state(data_dir, "play", pid, "undo", "redo", "redo")
    check(redone["current"][s1] == 2 and redone["current"][s2] == 2, "redo: changes back")

    # The documents read with the core's readers.
    result = run(data_dir, "validate", os.path.join(directory, "caf.xml"), os.path.join(directory, "save.xml"),
                 os.path.join(directory, "queue.xml"))
    check(result.stdout.count(": ok\n") == 3, "validate: three documents read")
    # A copy kept aside reads as the document it was kept from.
    import shutil
    for kept in ("queue.xml.unreadable", "queue.xml.unreadable.2"):
        shutil.copy(os.path.join(directory, "queue.xml"), os.path.join(data_dir, kept))
        result = run(data_dir, "validate", os.path.join(data_dir, kept))
        check(result.stdout == os.path.join(data_dir, kept) + ": ok\n", "validate %s as a history: %r" % (kept, result.stdout))
        os.remove(os.path.join(data_dir, kept))
    broken = os.path.join(data_dir, "save.xml")
    with open(broken, "w") as f:
        f.write("<ssavn:save><header><time/><flags/></header></ssavn:save>")
    result = run(data_dir, "validate", broken, expect=1)
    check(result.stdout.strip() == broken + ": generic/format/QVGenFormatSave::fromXML: code empty",
          "validate: reader error text (%r)" % result.stdout)

    # Solving reveals the solution: solved, time 0, no history.
    solved = state(data_dir, "play", pid, "solve")
    check(solved["solved"] and solved["current"] == solution and solved["playTime"] == 0, "solve: solution shown")
    check(not solved["hasUndo"] and solved["conflicts"] == [] and len(solved["shipsCurrent"]) == 10, "solve: ships")
    save = ET.parse(os.path.join(directory, "save.xml")).getroot()
    check(save.find("header/flags").get("solved") == "true" and save.find("header/time").get("total") == "0",
          "solve: saved solved with total 0")

    # Clearing: the cleared save form.
    cleared = state(data_dir, "play", pid, "clear", "wait:5")
    check(cleared["cleared"] and cleared["playTime"] == 5, "clear: cleared, clock runs from zero")
    save = ET.parse(os.path.join(directory, "save.xml")).getroot()
    check([child.tag for child in save.find("data")] == ["empty"], "clear: data holds only empty")
    check(save.find("header/time").get("total") == "0", "clear: total 0")

    # Identifiers that name no directory, unknown puzzles and bad moves are refused.
    run(data_dir, "show", "../x", expect=1)
    run(data_dir, "show", "NAV99999999", expect=1)
    run(data_dir, "play", pid, "set:1,2", expect=2)
    run(data_dir, "play", pid, "set:1,2,-2", expect=2)  # only a player's values
    run(data_dir, "play", pid, "set:20,20,2", expect=1)
    run(data_dir, "play", pid, "mark:1,2,3", expect=2)  # only a player's marks
    run(data_dir, "play", pid, "mark:1,2,-1", expect=2)

with tempfile.TemporaryDirectory() as data_dir:
    # Files that are not regular files are refused before they are opened: a FIFO would
    # block the read until a writer appears.
    fifo = os.path.join(data_dir, "caf.xml")
    os.mkfifo(fifo)
    result = run(data_dir, "import", fifo, expect=1)
    check("not a regular file" in result.stderr, "import of a FIFO: %r" % result.stderr)
    result = run(data_dir, "validate", fifo, expect=1)
    check(result.stdout == fifo + ": not a regular file\n", "validate of a FIFO: %r" % result.stdout)

    # The family name is one directory, like an identifier.
    nested = os.path.join(data_dir, "a", "b")
    os.makedirs(nested)
    result = run(nested, "--family", "../..", "import", puzzle_file, expect=2)
    check("--family ../.. names no single directory" in result.stderr, "unsafe family: %r" % result.stderr)
    check(not os.path.exists(os.path.join(data_dir, "puzzles")), "nothing written outside the data directory")

    # A save the core writes without pencil marks, and a cleared one, are fine: the reader's
    # text is a note and the exit code 0.
    run(data_dir, "import", puzzle_file)
    state(data_dir, "play", "NAV10000003", "set:0,0,1")
    saved = os.path.join(data_dir, "navora", "puzzles", "NAV100000", "NAV10000003", "save.xml")
    check(ET.parse(saved).getroot().find("data/pencilMarks") is None, "a save without pencil marks")
    result = run(data_dir, "validate", saved)
    check(result.stdout == saved + ": ok (note: navora/QVNavFormatSave::fromXML: pencilMarks empty)\n",
          "validate of a save without marks: %r" % result.stdout)
    state(data_dir, "play", "NAV10000003", "clear")
    result = run(data_dir, "validate", saved)
    check(result.stdout == saved + ": ok (note: navora/QVNavFormatSave::fromXML: source empty)\n",
          "validate of a cleared save: %r" % result.stdout)
    broken = os.path.join(data_dir, "save.xml")
    with open(broken, "w") as out:
        out.write("<ssavn:save><header><time/><flags/><code/></header><data/></ssavn:save>")
    result = run(data_dir, "validate", broken, expect=1)
    check(result.stdout == broken + ": navora/QVNavFormatSave::fromXML: source empty\n",
          "validate of a save with neither: %r" % result.stdout)

    # Bytes of a document that are no UTF-8 come out of --json as U+FFFD: the output is JSON.
    with open(puzzle_file, "rb") as source:
        document = source.read().replace(b"<serialNumber>000003</serialNumber>",
                                         b"<serialNumber>0\xff\xc3(</serialNumber>")
    odd = os.path.join(data_dir, "odd.xml")
    with open(odd, "wb") as out:
        out.write(document)
    imported = subprocess.run([cli, "--data-dir", data_dir, "import", odd], capture_output=True, timeout=60)
    check(imported.returncode == 0, "import of a document with stray bytes")
    odd_id = imported.stdout.strip()
    shown = subprocess.run([cli, "--data-dir", data_dir, "show", odd_id, "--json"], capture_output=True,
                           timeout=60)
    check(shown.returncode == 0, "show of that puzzle")
    try:
        check(json.loads(shown.stdout.decode("utf-8"))["id"] == "NAV100\ufffd\ufffd(", "stray bytes replaced")
    except (UnicodeDecodeError, ValueError) as error:
        check(False, "show --json gives JSON: %s" % error)

if failures:
    print("%d checks failed" % len(failures))
    sys.exit(1)
print("cli end to end: all checks passed")
