"""Prints what a Windows shortcut (.lnk, the Shell Link format) starts: the
target's path, the working folder and the icon, one "name: value" per line.

    python3 shortcut.py FILE.lnk
"""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO = 0x01, 0x02
STRINGS = [(0x04, "name"), (0x08, "relative path"), (0x10, "working folder"),
           (0x20, "arguments"), (0x40, "icon")]
IS_UNICODE = 0x80


def fields(data):
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError("not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & HAS_LINK_INFO:
        size, _, _, _, base = struct.unpack_from("<5I", data, at)
        end = data.index(b"\0", at + base)
        yield "target", data[at + base:end].decode("latin-1")
        at += size
    for bit, name in STRINGS:
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            width = 2 if flags & IS_UNICODE else 1
            raw = data[at:at + count * width]
            at += count * width
            # Some writers count the terminating NUL too.
            yield name, raw.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0")


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        for key, value in fields(f.read()):
            print(f"{key}: {value}")
