#!/usr/bin/env python3
"""navora-gen's command line: each refusal says what is wrong and exits with 2, and a refused
batch makes no directory; --date dates the document, else today's UTC day.

    gen_options.py NAVORA_GEN
"""
import datetime
import os
import subprocess
import sys
import tempfile

gen = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def run(*args):
    return subprocess.run([gen] + list(args), capture_output=True, text=True)


with tempfile.TemporaryDirectory() as work:
    batch = os.path.join(work, "batch")
    refusals = [
        (["--bogus"], "unknown option --bogus"),
        (["--size", "8", "--bogus"], "unknown option --bogus"),
        (["--bogus", "5"], "unknown option --bogus"),
        (["stray"], "unknown argument stray"),
        (["stray", "--size", "8"], "unknown argument stray"),
        (["--size", "8", "stray"], "unknown argument stray"),
        (["--size"], "--size needs a value"),
        (["--size", "8", "--seed"], "--seed needs a value"),
        (["--size", "abc"], "--size takes N or RxC"),
        (["--level", "9"], "--level takes 1 to 4"),
        (["--fleet", "4,,3"], "--fleet takes ship lengths of 1 to 30 separated by commas or blanks"),
        (["--fleet", "99999999999"], "--fleet takes ship lengths of 1 to 30 separated by commas or blanks"),
        (["--fleet", "12"], "a ship of length 12 does not fit a 10x10 board"),
        (["--date", "2031-02-30"], "--date takes a day as YYYY-MM-DD"),
        (["--date", "2031-2-3"], "--date takes a day as YYYY-MM-DD"),
        (["--size", "5"], "the size 5x5 is outside 6x6 to 30x30"),
        (["--batch", "2"], "--batch needs --dir"),
        (["--check"], "--check takes at least one FILE"),
    ]
    for batch_args in ([], ["--batch", "2", "--dir", batch]):
        for args, says in refusals:
            if batch_args and "--batch" in args:
                continue
            result = run(*(batch_args + args))
            what = " ".join(batch_args + args)
            first = result.stderr.splitlines()[0] if result.stderr else ""
            check(result.returncode == 2, "%s exits with 2, not %d" % (what, result.returncode))
            check(first == "navora-gen: " + says, "%s says %r, not %r" % (what, says, first))
            check(result.stdout == "", "%s writes no document" % what)
            check(not os.path.exists(batch), "%s makes no directory" % what)

    # A fleet with commas or blanks, in any order: the same puzzle.
    fleets = [run("--size", "8", "--level", "1", "--date", "2031-02-03", "--fleet", text).stdout
              for text in ("3,2,2,1,1", "1 2 3 2 1", "2, 1 ,3 1,2")]
    check(fleets[0].startswith("<?xml") and fleets.count(fleets[0]) == 3, "the same ships make the same puzzle")

    # The day asked for, else today (UTC), in the bundled documents' form.
    dated = run("--size", "6", "--level", "1", "--date", "2031-02-03")
    check(dated.returncode == 0, "a dated document is made")
    check("<creationDate>2031-02-03T00:00:00Z</creationDate>" in dated.stdout, "--date dates the document")
    before = datetime.datetime.now(datetime.timezone.utc).date()
    today = run("--size", "6", "--level", "1").stdout
    after = datetime.datetime.now(datetime.timezone.utc).date()
    check(any("<creationDate>%sT00:00:00Z</creationDate>" % day in today for day in {before, after}),
          "without --date the document is dated today")
    made = run("--size", "6", "--level", "1", "--batch", "2", "--date", "2031-02-03", "--dir", batch)
    check(made.returncode == 0, "a dated batch is made")
    check(os.path.isdir(batch) and len(os.listdir(batch)) == 2, "the dated batch holds 2 puzzles")
    for folder in sorted(os.listdir(batch)) if os.path.isdir(batch) else []:
        with open(os.path.join(batch, folder, "caf.xml")) as document:
            check("2031-02-03T00:00:00Z" in document.read(), "%s is dated by --date" % folder)

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("navora-gen options: ok")
