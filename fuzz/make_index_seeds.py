#!/usr/bin/env python3
"""Writes the index reader's seed corpus: sound index files and damaged ones.

Run from this folder: python3 make_index_seeds.py (rewrites corpus/index_reader/)."""

import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "index_reader")
FILL = 0x7E


def index_file(e, f, marker=None, name=b"", size=None):
    """E at 88 and F at 96 big-endian, the 0xD9 marker at `marker`, the name right after it."""
    end = marker + 1 + len(name) if marker is not None else 0
    data = bytearray([FILL]) * max(98, end + 8, size or 0)
    if marker is not None:
        data[marker] = 0xD9
        data[marker + 1:end] = name
    data[88:90] = e.to_bytes(2, "big")
    data[96:98] = f.to_bytes(2, "big")
    return bytes(data[:size] if size is not None else data)


def span(e, name):
    return e + len(name) + 1


SJIS = "映画名ｴﾗｰ\\ソ①ⅰ".encode("cp932")
SEEDS = {
    "marker-expected.mai": index_file(0x120, span(0x120, b"SOURCE NAME 15B"), 0x11F, b"SOURCE NAME 15B"),
    "marker-early.mai": index_file(0x120, span(0x120, b"SOURCE NAME 15B"), 0x11E, b"SOURCE NAME 15B"),
    "marker-late.mai": index_file(0x120, span(0x120, b"SOURCE NAME 15B"), 0x120, b"SOURCE NAME 15B"),
    "shift-jis-name.mai": index_file(0x80, span(0x80, SJIS), 0x7F, SJIS),
    "zero-and-bad-bytes.mai": index_file(0x70, span(0x70, b"A\x00B\x80\xfd\x82 \x82"), 0x6F, b"A\x00B\x80\xfd\x82 \x82"),
    "name-at-start.mai": index_file(1, 4, 0, b"AB"),
    "no-marker.mai": index_file(0x120, 0x130),
    "marker-past-end.mai": index_file(0x7000, 0x7010, size=0x140),
    "zero-length.mai": index_file(0x120, 0x121, 0x11F, b"X"),
    "negative-length.mai": index_file(0x120, 0x100, 0x11F, b"NAME"),
    "e-overflow.mai": index_file(0x8000, 0x130, 0x11F, b"NAME"),
    "f-overflow.mai": index_file(0x120, 0xFF00, 0x11F, b"NAME"),
    "e-zero.mai": index_file(0, 0x130),
    "e-one-no-marker.mai": index_file(1, 0x130),
    "name-past-end.mai": index_file(0x120, 0x130, 0x11F, b"NAME", size=0x128),
    "empty.mai": b"",
    "short-88.mai": bytes([0xD9]) * 88,
    "short-90.mai": index_file(0x10, 0x100, 0x0F, b"AB", size=90),
    "short-97.mai": index_file(0x10, 0x130, 0x0F, b"NAME", size=97),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)
    print(f"{len(SEEDS)} seeds in {OUT}")
