#!/usr/bin/env python3
"""navora-cli when its documents cannot be written, and when two processes play one puzzle:

- a full data directory (a small tmpfs when run as root, else a file size limit): "play"
  exits non-zero with the reason, "save.xml" and "queue.xml" stay the pair they were, the
  next open finds the whole history, and the next play saves again;
- a read-only data directory: the same;
- two play loops on one data directory: every run either saves or is refused with a clear
  message; no write fails and no history is set aside.

    cli_failed_writes.py NAVORA_CLI SOURCE_DIR
"""
import json
import os
import resource
import signal
import subprocess
import sys
import tempfile
import threading
import xml.etree.ElementTree as ET

cli, source_dir = sys.argv[1], sys.argv[2]
failures = []
as_root = os.geteuid() == 0


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def run(data_dir, *args, limit=None):
    def limited():
        # The limit stands in for a full disk when there is no file system of our own.
        if limit is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return subprocess.run([cli, "--data-dir", data_dir] + list(args), capture_output=True, text=True,
                          timeout=120, preexec_fn=limited)


puzzle_file = os.path.join(source_dir, "puzzles", "fleet-10x10", "caf.xml")
root = ET.parse(puzzle_file).getroot()
solution = [int(t) for t in root.find("data/source").text.split()]
n = 10
free_cells = [i for i, v in enumerate(solution) if v >= 0]
pid = "NAV10000003"


def moves(count, offset=0):
    # One history entry each: a free cell gets the next of water, ship, empty.
    out = []
    for k in range(offset, offset + count):
        cell = free_cells[k % len(free_cells)]
        value = 1 + (k // len(free_cells)) % 2
        out.append("set:%d,%d,%d" % (cell // n, cell % n, value))
    return out


def history_length(directory):
    return len(ET.parse(os.path.join(directory, "queue.xml")).getroot().findall("node"))


def read(path):
    with open(path, "rb") as f:
        return f.read()


class DataDir:
    """A data directory on a tmpfs of `size` bytes when root, else a plain temporary one."""

    def __init__(self, size):
        self.temp = tempfile.TemporaryDirectory()
        self.path = self.temp.name
        self.mounted = False
        if as_root:
            self.mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % size, "tmpfs", self.path]).returncode == 0

    def read_only(self, on):
        if self.mounted:
            subprocess.run(["mount", "-o", "remount,%s" % ("ro" if on else "rw"), self.path], check=True)
        else:
            for folder, dirs, _ in os.walk(self.path):
                os.chmod(folder, 0o555 if on else 0o755)

    def close(self):
        if self.mounted:
            subprocess.run(["umount", self.path])
        self.temp.cleanup()


def played(data_dir, result, what):
    check(result.returncode == 0, "%s: exit %d, %s" % (what, result.returncode, result.stderr.strip()))


def refused_to_save(result, reasons, what):
    check(result.returncode != 0, "%s: exit %d, wanted non-zero" % (what, result.returncode))
    check("not saved (" in result.stderr and any(r in result.stderr for r in reasons),
          "%s: the reason is given: %r" % (what, result.stderr.strip()))


def opened_whole(data_dir, directory, entries, what):
    shown = run(data_dir, "show", pid, "--json")
    check(shown.returncode == 0, "%s: show exits 0" % what)
    check("does not fit" not in shown.stderr and "runs ahead" not in shown.stderr,
          "%s: nothing set aside or cut: %r" % (what, shown.stderr.strip()))
    check(shown.returncode == 0 and json.loads(shown.stdout)["hasUndo"] == (entries > 0),
          "%s: undo offered" % what)
    check(history_length(directory) == entries, "%s: %d entries kept (%d)" % (what, entries, history_length(directory)))
    kept = [name for name in os.listdir(directory) if ".unreadable" in name or ".tmp-" in name or "pending" in name]
    check(kept == [], "%s: no file left beside the pair: %r" % (what, kept))


# ---- A full disk ------------------------------------------------------------------------
data = DataDir(2 * 1024 * 1024)
try:
    check(run(data.path, "import", puzzle_file).returncode == 0, "full disk: import")
    directory = os.path.join(data.path, "navora", "puzzles", pid[:-2], pid)
    played(data.path, run(data.path, "play", pid, *moves(400)), "full disk: first play")
    before = (read(os.path.join(directory, "save.xml")), read(os.path.join(directory, "queue.xml")))
    check(history_length(directory) == 400, "full disk: 400 entries written")
    # Room for a save (a page or two) but not for the history of 401 entries.
    filler = os.path.join(data.path, "filler")
    if data.mounted:
        stat = os.statvfs(data.path)
        with open(filler, "wb") as out:
            out.write(b"\0" * max(0, stat.f_bavail * stat.f_frsize - 12 * 1024))
        limit = None
    else:
        limit = len(before[0]) + 4096
    for attempt in range(2):
        result = run(data.path, "play", pid, *moves(1, 400), limit=limit)
        refused_to_save(result, ["No space left on device", "File too large"], "full disk: play %d" % attempt)
        check((read(os.path.join(directory, "save.xml")), read(os.path.join(directory, "queue.xml"))) == before,
              "full disk: the pair is as it was after play %d" % attempt)
        opened_whole(data.path, directory, 400, "full disk: reopened after play %d" % attempt)
    # Room again: the next play saves.
    if os.path.exists(filler):
        os.remove(filler)
    played(data.path, run(data.path, "play", pid, *moves(1, 400)), "full disk: play with room again")
    opened_whole(data.path, directory, 401, "full disk: reopened with room again")
finally:
    data.close()

# ---- A read-only data directory ---------------------------------------------------------
data = DataDir(2 * 1024 * 1024)
try:
    check(run(data.path, "import", puzzle_file).returncode == 0, "read-only: import")
    directory = os.path.join(data.path, "navora", "puzzles", pid[:-2], pid)
    played(data.path, run(data.path, "play", pid, *moves(10)), "read-only: first play")
    data.read_only(True)
    if as_root and not data.mounted:
        print("read-only: skipped (root without a file system of its own ignores the modes)")
    else:
        result = run(data.path, "play", pid, *moves(3, 10))
        refused_to_save(result, ["Read-only file system", "Permission denied"], "read-only: play")
    data.read_only(False)
    opened_whole(data.path, directory, 10, "read-only: reopened")
finally:
    data.close()

# ---- Two processes on one puzzle --------------------------------------------------------
with tempfile.TemporaryDirectory() as data_dir:
    check(run(data_dir, "import", puzzle_file).returncode == 0, "two processes: import")
    directory = os.path.join(data_dir, "navora", "puzzles", pid[:-2], pid)
    outcomes = {"saved": 0, "refused": 0, "other": []}
    lock = threading.Lock()
    runs = min(int(os.environ.get("NAVORA_TWO_PROCESS_RUNS", "60")), 2 * (len(free_cells) // 2))

    # Each process has cells of its own, and each of its runs changes one: a run that saved
    # added exactly one entry.
    share = len(free_cells) // 2

    def loop(process):
        cells = free_cells[process * share:(process + 1) * share]
        for k in range(runs):
            cell = cells[k % share]
            value = 1 + (k // share) % 2
            result = run(data_dir, "play", pid, "set:%d,%d,%d" % (cell // n, cell % n, value))
            with lock:
                if result.returncode == 0:
                    outcomes["saved"] += 1
                elif "is open in another process" in result.stderr:
                    outcomes["refused"] += 1
                else:
                    outcomes["other"].append(result.stderr.strip())

    threads = [threading.Thread(target=loop, args=(process,)) for process in (0, 1)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print("two processes: %d runs saved, %d refused (open in another process), %d other" %
          (outcomes["saved"], outcomes["refused"], len(outcomes["other"])))
    check(outcomes["other"] == [], "two processes: every run saved or was refused: %r" % outcomes["other"][:3])
    check(outcomes["saved"] > 0, "two processes: some runs saved")
    opened_whole(data_dir, directory, outcomes["saved"], "two processes: reopened")

if failures:
    print("%d checks failed" % len(failures))
    sys.exit(1)
print("cli failed writes: all checks passed")
