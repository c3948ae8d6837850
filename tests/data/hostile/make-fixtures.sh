#!/bin/sh
# Writes the hostile pictures of the hostile-skin test into this folder; run it again to
# rebuild them byte for byte. Needs python3.
set -eu
cd "$(dirname "$0")"
python3 - <<'PY'
import random
import struct

def bmp(width, height, bits, pixels, palette=b"", compression=0, colours=0, size=None):
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 2835, 2835, colours, 0)
    total = offset + len(pixels) if size is None else size
    return b"BM" + struct.pack("<IHHI", total, 0, 0, offset) + info + palette + pixels

def save(name, data):
    with open(name, "wb") as f:
        f.write(data)

# 4 x 4, 24 bits, rows of 12 bytes: a good picture to lie about.
good = bytes(range(48))
save("claims-more-pixels.bmp", bmp(300, 200, 24, good))
save("claims-a-huge-file.bmp", bmp(4, 4, 24, good, size=0x7FFFFFFF))
save("depth-7.bmp", bmp(4, 4, 7, good))
save("depth-32-on-8-bit-pixels.bmp", bmp(4, 4, 32, bytes(16)))
save("truncated.bmp", bmp(4, 4, 24, good)[:-20])
# Run-length: two palette entries and one code, the end of the picture.
save("rle8-4096x4096.bmp", bmp(4096, 4096, 8, b"\x00\x01", palette=b"\0\0\0\0\xff\xff\xff\0", compression=1, colours=2))
random.seed(10)
save("junk.bmp", b"BM" + bytes(random.randrange(256) for _ in range(200)))
PY
