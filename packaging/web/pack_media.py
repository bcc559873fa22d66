"""Packs the generator's files (media/out/files: NAME.EXT at 1x, NAME@Nx.EXT at scale N) for the
page, which fetches the packs its pixel ratio needs while the program downloads: media.pack (every
resource at 1x but the sounds the start does not play: the pictures, the start sound, font and
icon) and media@Nx.pack (the pictures drawn at scale N, up to the largest the build carries); and,
once the game has started, sounds.pack (the other sounds), which the first frame does without.
A pack: "NBPK", the entry count, then each entry as its name's length (one byte), the name, its
offset from the pack's start and its size; then the bytes, each resource at a multiple of 16.
Every number is a 32-bit little-endian word.
Usage: pack_media.py FILES_DIR LARGEST_SCALE OUT_DIR"""

import os
import re
import struct
import sys

PLAYED_AT_START = {"STARTSND"}

files, largest, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
packs = {"media.pack": [], "sounds.pack": []}
packs.update(("media@%dx.pack" % scale, []) for scale in range(2, largest + 1))
for file_name in sorted(os.listdir(files)):
    match = re.fullmatch(r"(\w+?)(?:@([23])x)?\.\w+", file_name)
    if not match:
        sys.exit("pack_media.py: %s is not a resource's file" % file_name)
    name, scale = match.group(1), int(match.group(2) or 1)
    if scale == 1:
        later = file_name.endswith(".wav") and name not in PLAYED_AT_START
        packs["sounds.pack" if later else "media.pack"].append((name, os.path.join(files, file_name)))
    elif scale <= largest:
        packs["media@%dx.pack" % scale].append((name, os.path.join(files, file_name)))

for pack_name, entries in packs.items():
    header = b"NBPK" + struct.pack("<I", len(entries))
    header_size = len(header) + sum(1 + len(name) + 8 for name, _ in entries)
    offset = (header_size + 15) // 16 * 16
    index, blobs = [], []
    for name, path in entries:
        with open(path, "rb") as f:
            data = f.read()
        index.append(struct.pack("<B", len(name)) + name.encode() + struct.pack("<II", offset, len(data)))
        padded = data + b"\0" * (-len(data) % 16)
        blobs.append(padded)
        offset += len(padded)
    head = header + b"".join(index)
    pack = head + b"\0" * (-len(head) % 16) + b"".join(blobs)
    target = os.path.join(out, pack_name)
    with open(target + ".part", "wb") as f:
        f.write(pack)
    os.replace(target + ".part", target)
