#!/usr/bin/env python3
"""Writes the hostile seeds of the designpaint fuzzer into
fuzz/corpus/designpaint/: project files made field by field, some just
within what the loader accepts (they must paint and generate quickly), some
just beyond it (they must be read errors). Run it again after a change of
the file format or of the limits; the files it writes are committed.

With --worst FOLDER it writes instead the heaviest files of at most 1 MB
the loader accepts, for the hostile-file benchmark; those are made at build
time and not committed."""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "designpaint")


def i32(v):
    return struct.pack("<i", v)


def f64(v):
    return struct.pack("<d", v)


def s(text):
    b = text.encode("cp1252")
    assert len(b) < 255
    return bytes([len(b)]) + b


def connector(label="SEL", x=1.0, y=0.5, kind=2, target=0, hidden=0):
    return s(label) + f64(x) + f64(y) + i32(kind) + i32(target) + i32(hidden)


def block(kind, ident, x=0.1, y=0.1, w=0.05, h=0.05, lines=("", "", "", ""), connectors=(), params=(), items=()):
    b = i32(kind) + i32(kind) + i32(ident) + s("ID_%d" % ident) + s("f%d" % ident) + s("Block")
    b += f64(x) + f64(y) + f64(w) + f64(h)
    b += b"".join(s(line) for line in lines) + i32(0) * 4 + s("")
    b += i32(len(connectors)) + b"".join(connectors)
    b += i32(len(params)) + b"".join(s(t) + f64(v) + f64(0) + f64(1) + f64(0) + i32(k) + i32(0) for t, v, k in params)
    b += i32(len(items)) + b"".join(s(t) + s(i) + c for t, i, c in items)
    return b


def project(blocks, width=1920, height=1080, next_id=None):
    if next_id is None:
        next_id = len(blocks) + 1
    b = i32(1010290) + s("") + s("seed") + i32(0) + s("LAYER_0") + i32(width) + i32(height) + i32(0x00262525)
    b += i32(next_id) + i32(len(blocks)) + b"".join(blocks)
    return b + i32(1) + i32(1) + i32(255)


INPUTS = [connector("", 0.5, 0.0, 1)]
DISPLAY_20X4 = block(1, 1, params=[("LCD", 0, 2), ("20x4", 1, 4)])


def menu(ident, count, x=0.1, y=0.1):
    items = [("Item %d" % i, "ID_I%d_%d" % (ident, i), connector(target=1)) for i in range(count)]
    return block(6, ident, x, y, 0.1, 0.05, connectors=INPUTS, params=[("Menu", 0, 1), ("ID_M", 0, 2)], items=items)


def seeds():
    yield "many_menu_items", project([DISPLAY_20X4, menu(2, 255)])
    yield "too_many_menu_items", project([menu(1, 256)])
    many = [menu(i, 255, (i % 7) / 8, (i % 5) / 6) for i in range(1, 17)]
    yield "menus_at_the_design_limit", project(many[:16])[: 65536 - 1]
    sizes = [block(8, i, 0.0, 0.0, (20 + i * 13) / 1920, (20 + i * 7) / 1080, connectors=INPUTS) for i in range(1, 400)]
    yield "many_block_sizes", project(sizes)
    yield "largest_blocks", project([block(8, i, -4.0, -7.5, 4.26, 7.58) for i in range(1, 40)])
    bad = [("nan_position", dict(x=math.nan)), ("infinite_width", dict(w=math.inf)),
           ("huge_height", dict(h=1e300)), ("negative_huge_x", dict(x=-1e18))]
    for name, fields in bad:
        yield name, project([block(9, 1, **fields)])
    yield "connector_far_away", project([block(9, 1, connectors=[connector("go", 1e12, -1e12, 100, 1)])])
    yield "huge_canvas", project([block(9, 1)], 200000, 200000)
    yield "largest_canvas", project([block(9, 1, 0.9, 0.9)], 8192, 8192)
    yield "id_counter_at_the_top", project([block(9, 1)], next_id=2147483647)
    yield "id_counter_at_the_limit", project([block(9, 1)], next_id=1 << 30)
    far = []
    for i in range(1, 60):
        target = 60 - i
        far.append(block(5, i, (i % 2) * 0.9, (i % 3) * 0.45, 0.1, 0.05,
                         lines=("Screen %d" % i, "x" * 30, "", "~\\"),
                         connectors=INPUTS + [connector("NEXT", 0.7, 1.0, 3, target)]))
    yield "many_long_links", project([DISPLAY_20X4] + far)


MAX_FILE = 1 << 20
LARGEST = 8192


def fill(make_block, blocks=None, limit=10000, **canvas):
    """As many blocks as a file of at most 1 MB holds, up to limit."""
    blocks = list(blocks or [])
    size = len(project(blocks, **canvas))
    ident = len(blocks) + 1
    while len(blocks) < limit:
        b = make_block(ident)
        if size + len(b) > MAX_FILE:
            break
        blocks.append(b)
        size += len(b)
        ident += 1
    return project(blocks, **canvas)


def spread(ident, count, side=LARGEST):
    """A place for block ident of count, scattered over a canvas of side."""
    step = max(1, int(math.sqrt(count)))
    return ((ident * 7919) % step) / step * 0.95, ((ident * 104729) % step) / step * 0.95


def worst():
    big = dict(width=LARGEST, height=LARGEST)
    # Every screen a different preview, each linked to a far-away screen.
    def screen(ident, in_view=False):
        x, y = ((ident % 40) * 45 / LARGEST, (ident % 23) * 42 / LARGEST) if in_view else spread(ident, 7000)
        lines = tuple(("%05d%s" % (ident, "ABCDEFGHIJKLMNO"[: 15]))[k:] for k in range(4))
        far = 2 + (ident * 7919) % 6000
        return block(5, ident, x, y, 0.02, 0.01, lines=lines,
                     connectors=INPUTS + [connector("NEXT", 0.7, 1.0, 3, far)])
    yield "screens_everywhere", fill(screen, [DISPLAY_20X4], **big)
    yield "screens_in_view", fill(lambda i: screen(i, True), [DISPLAY_20X4], **big)

    # Every item of the design in view, each linked across the canvas.
    def item_menu(ident):
        items = [("%s %d" % ("Menu item label" * 3, i), "I%d_%d" % (ident, i),
                  connector(target=1 + (ident + i) % 16)) for i in range(255)]
        return block(6, ident, (ident % 4) * 0.05, (ident // 4) * 0.03, 0.05, 0.2, connectors=INPUTS,
                     params=[("Menu", 0, 1), ("ID_M", 0, 2)], items=items)
    yield "menu_items_at_the_limit", fill(item_menu, limit=16, **big)

    # Blocks with every connector they may have, all linked to others.
    def hub(ident):
        links = [connector("", (k % 3) - 0.5, (k % 5) / 4, 2, 1 + (ident * 31 + k) % 140) for k in range(255)]
        return block(8, ident, *spread(ident, 140), 0.03, 0.03, connectors=links)
    yield "connectors_at_the_limit", fill(hub, **big)

    # The most blocks a design may hold, each linked far away.
    def small(ident):
        return block(8, ident, *spread(ident, 10000), 0.005, 0.005,
                     connectors=[connector("", 1.0, 0.5, 2, 1 + (ident * 7919) % 10000)])
    yield "most_blocks", fill(small, **big)

    # Every block a size of its own, for the shape cache.
    def sized(ident):
        return block(8, ident, *spread(ident, 5000), (20 + ident % 900) / LARGEST, (20 + ident // 900 * 9) / LARGEST,
                     connectors=INPUTS)
    yield "every_block_a_size", fill(sized, **big)


def write(folder, files):
    os.makedirs(folder, exist_ok=True)
    for name, data in files:
        assert len(data) <= MAX_FILE, name
        with open(os.path.join(folder, name + ".mlproj"), "wb") as f:
            f.write(data)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--worst":
        write(sys.argv[2], worst())
    else:
        write(OUT, seeds())


if __name__ == "__main__":
    main()
