#!/usr/bin/env python3
"""Makes and checks the bundled ship-placement puzzles.

    puzzlegen.py make --size N --fleet 4,3,3,2,... --seed S --serial 000001 --out FILE
    puzzlegen.py check FILE...

"make" hides the fleet at random (straight ships that never touch, not even diagonally),
computes the row and column numbers, and then adds given cells until the backtracking
solver below finds exactly one way to place the fleet; given cells that turn out to be
unneeded are taken away again. "check" reads documents back and proves the same things.

The solver knows the row and column numbers, the fleet, and which cells are given as water
or ship. It does not use the shapes of given ship parts, which the player also sees, so a
puzzle that is unique for the solver is unique for the player too.
"""
import argparse
import random
import sys
import uuid
import xml.etree.ElementTree as ET

WATER, SHIP, GIVEN_WATER, GIVEN_SHIP = 1, 2, -1, -2


def neighbours8(r, c, n):
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if (dr or dc) and 0 <= r + dr < n and 0 <= c + dc < n:
                yield r + dr, c + dc


def ship_cells(r, c, length, vertical):
    return [(r + i, c) if vertical else (r, c + i) for i in range(length)]


def placements(n, length):
    """Every place of a ship of the length, horizontal first; a one-cell ship once."""
    out = []
    for vertical in ((False,) if length == 1 else (False, True)):
        for r in range(n - (length - 1 if vertical else 0)):
            for c in range(n - (0 if vertical else length - 1)):
                out.append(ship_cells(r, c, length, vertical))
    return out


def random_fleet(n, fleet, rng):
    for _ in range(10000):
        occupied = set()
        blocked = set()
        ok = True
        for length in fleet:
            options = [cells for cells in placements(n, length)
                       if not any(cell in blocked for cell in cells)]
            if not options:
                ok = False
                break
            cells = rng.choice(options)
            for r, c in cells:
                occupied.add((r, c))
                blocked.add((r, c))
                blocked.update(neighbours8(r, c, n))
        if ok:
            return occupied
    raise SystemExit("no room for the fleet")


def count_solutions(n, fleet, row_hints, col_hints, givens, limit=2):
    """Counts the placements of the fleet that meet the numbers and the given cells.

    Returns (count, solutions) with at most `limit` solutions, each a set of ship cells.
    Ships are placed longest first; ships of one length in increasing place order, so every
    solution is found once.
    """
    lengths = sorted(fleet, reverse=True)
    per_length = {length: placements(n, length) for length in set(lengths)}
    given_ship = {cell for cell, v in givens.items() if v == GIVEN_SHIP}
    given_water = {cell for cell, v in givens.items() if v == GIVEN_WATER}
    rows = [0] * n
    cols = [0] * n
    occupied = set()
    blocked = {}  # cell -> number of placed ships that block it
    found = []

    def fits(cells):
        for cell in cells:
            if cell in blocked or cell in given_water:
                return False
        need_r = {}
        need_c = {}
        for r, c in cells:
            need_r[r] = need_r.get(r, 0) + 1
            need_c[c] = need_c.get(c, 0) + 1
        for r, k in need_r.items():
            if rows[r] + k > row_hints[r]:
                return False
        for c, k in need_c.items():
            if cols[c] + k > col_hints[c]:
                return False
        # A given ship part next to this ship but not in it could never be covered.
        cellset = set(cells)
        for r, c in cells:
            for nb in neighbours8(r, c, n):
                if nb in given_ship and nb not in cellset:
                    return False
        return True

    def place(cells, sign):
        for r, c in cells:
            rows[r] += sign
            cols[c] += sign
            if sign > 0:
                occupied.add((r, c))
            else:
                occupied.discard((r, c))
            for cell in [(r, c)] + list(neighbours8(r, c, n)):
                blocked[cell] = blocked.get(cell, 0) + sign
                if blocked[cell] == 0:
                    del blocked[cell]

    def search(i, start):
        if len(found) >= limit:
            return
        if i == len(lengths):
            if rows == row_hints and cols == col_hints and given_ship <= occupied:
                found.append(set(occupied))
            return
        length = lengths[i]
        options = per_length[length]
        first = start if i > 0 and lengths[i - 1] == length else 0
        for k in range(first, len(options)):
            cells = options[k]
            if fits(cells):
                place(cells, +1)
                search(i + 1, k + 1)
                place(cells, -1)
                if len(found) >= limit:
                    return

    search(0, 0)
    return len(found), found


def hints_of(n, ships):
    rows = [sum(1 for c in range(n) if (r, c) in ships) for r in range(n)]
    cols = [sum(1 for r in range(n) if (r, c) in ships) for c in range(n)]
    return rows, cols


def make(n, fleet, rng):
    ships = random_fleet(n, fleet, rng)
    row_hints, col_hints = hints_of(n, ships)
    givens = {}

    def given_value(cell):
        return GIVEN_SHIP if cell in ships else GIVEN_WATER

    while True:
        count, found = count_solutions(n, fleet, row_hints, col_hints, givens)
        if count == 1:
            break
        # Give one cell on which two solutions disagree (there always is one).
        other = found[0] if found[0] != ships else found[1]
        differing = sorted(ships.symmetric_difference(other))
        cell = rng.choice(differing)
        givens[cell] = given_value(cell)
    # Take back every given cell the uniqueness does not need.
    for cell in sorted(givens, key=lambda _: rng.random()):
        value = givens.pop(cell)
        if count_solutions(n, fleet, row_hints, col_hints, givens)[0] != 1:
            givens[cell] = value
    return ships, givens


def source_values(n, ships, givens):
    values = []
    for r in range(n):
        for c in range(n):
            if (r, c) in givens:
                values.append(givens[(r, c)])
            else:
                values.append(SHIP if (r, c) in ships else WATER)
    return values


def write_document(path, n, values, serial, variant, seed, difficulty, name):
    guid = uuid.UUID(int=random.Random(f"{variant}-{serial}-{seed}").getrandbits(128), version=4)
    lines = ['<?xml version="1.0"?>', "<puzzle>", "\t<header>",
             f"\t\t<guid>{guid}</guid>",
             f"\t\t<serialNumber>{serial}</serialNumber>",
             "\t\t<builderVersion>puzzlegen 1</builderVersion>",
             "\t\t<creationDate>2026-12-23T00:00:00Z</creationDate>",
             '\t\t<formatVersion major="1" minor="0" />',
             f'\t\t<code family="NAV" variant="{variant}" model="fleet" />',
             "\t\t<properties>",
             f'\t\t\t<text name="name">{name}</text>',
             f'\t\t\t<numeric name="difficulty" value="{difficulty}" />',
             f'\t\t\t<numeric name="seed" value="{seed}" />',
             "\t\t</properties>",
             "\t</header>",
             "\t<data>",
             "\t\t<source>" + " ".join(str(v) for v in values) + "</source>",
             "\t\t<placement>"]
    for r in range(n):
        lines.append(f'\t\t\t<row y="{r}">' + " ".join(str(r * n + c) for c in range(n)) + "</row>")
    lines += ["\t\t</placement>", f'\t\t<dimensions width="{n}" height="{n}" />', "\t</data>",
              "</puzzle>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def fleet_of(n, ships):
    """Lengths of the straight, non-touching ships made by the cells; None when they bend or touch."""
    seen = set()
    lengths = []
    for r in range(n):
        for c in range(n):
            if (r, c) not in ships or (r, c) in seen:
                continue
            cells = [(r, c)]
            if (r, c + 1) in ships:
                while (r, c + len(cells)) in ships:
                    cells.append((r, c + len(cells)))
            else:
                while (r + len(cells), c) in ships:
                    cells.append((r + len(cells), c))
            cellset = set(cells)
            for cell in cells:
                for nb in neighbours8(cell[0], cell[1], n):
                    if nb in ships and nb not in cellset:
                        return None
            seen.update(cells)
            lengths.append(len(cells))
    return sorted(lengths, reverse=True)


def check(path):
    root = ET.parse(path).getroot()
    data = root.find("data")
    width = int(data.find("dimensions").get("width"))
    height = int(data.find("dimensions").get("height"))
    if width != height:
        return "not square"
    n = width
    values = [int(t) for t in data.find("source").text.split()]
    if len(values) != n * n:
        return "source has %d entries" % len(values)
    rows = data.find("placement").findall("row")
    for r, row in enumerate(rows):
        if int(row.get("y")) != r or [int(t) for t in row.text.split()] != [r * n + c for c in range(n)]:
            return "placement row %d" % r
    ships = {(i // n, i % n) for i, v in enumerate(values) if v in (SHIP, GIVEN_SHIP)}
    givens = {(i // n, i % n): v for i, v in enumerate(values) if v < 0}
    fleet = fleet_of(n, ships)
    if fleet is None:
        return "ships bend or touch"
    row_hints, col_hints = hints_of(n, ships)
    count, _ = count_solutions(n, fleet, row_hints, col_hints, givens)
    if count != 1:
        return "%s solutions" % ("several" if count > 1 else "no")
    return "ok: %dx%d, fleet %s, %d given cells" % (n, n, ",".join(map(str, fleet)), len(givens))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    mk = sub.add_parser("make")
    mk.add_argument("--size", type=int, required=True)
    mk.add_argument("--fleet", required=True, help="ship lengths, e.g. 4,3,3,2,2,2,1,1,1,1")
    mk.add_argument("--seed", type=int, required=True)
    mk.add_argument("--serial", required=True)
    mk.add_argument("--difficulty", type=int, default=3)
    mk.add_argument("--name", default="")
    mk.add_argument("--out", required=True)
    ck = sub.add_parser("check")
    ck.add_argument("files", nargs="+")
    args = parser.parse_args()
    if args.command == "make":
        fleet = sorted((int(x) for x in args.fleet.split(",")), reverse=True)
        rng = random.Random(args.seed)
        ships, givens = make(args.size, fleet, rng)
        values = source_values(args.size, ships, givens)
        variant = "%02d" % args.size
        write_document(args.out, args.size, values, args.serial, variant, args.seed, args.difficulty,
                       args.name or "Fleet %dx%d" % (args.size, args.size))
        print("%s: %s" % (args.out, check(args.out)))
        return 0
    failed = 0
    for path in args.files:
        result = check(path)
        print("%s: %s" % (path, result))
        failed += not result.startswith("ok")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
