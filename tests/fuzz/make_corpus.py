#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz harnesses into tests/fuzz/corpus/<target>/.

The seeds are small hand-made inputs in each harness's input layout (see the comment
at the top of each <target>_fuzz.cpp): valid files and near misses for the readers,
whole sessions for the link and the simulated controller, and the inputs that once
found faults (an area write and read with an address near 2^32). Files that libFuzzer
adds later may sit beside them.

usage: make_corpus.py ZELCTL   (the built zelctl, for the factory .cnt and its text)
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
ROOT = os.path.dirname(os.path.dirname(HERE))


def put(target, name, data):
    d = os.path.join(CORPUS, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def xor_checksum(data):
    x = 0
    for b in data:
        x ^= b
    return (0x100 - x) & 0xFF


def frame(code, payload=b""):
    body = bytes([code]) + struct.pack("<H", len(payload)) + payload
    return b"\x05" + body + bytes([xor_checksum(body)])


# ---- .cnt ------------------------------------------------------------------------
def cnt_seeds(zelctl):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "factory.cnt")
        subprocess.run([zelctl, "defaults", "-o", path], check=True)
        factory = open(path, "rb").read()
        header, body = factory[:35], bytearray(factory[35:35 + 5292])

        def file(b, h=header):
            return h + bytes(b) + bytes([xor_checksum(b)])

        put("cnt", "factory.cnt", factory)
        put("cnt", "factory-with-tail.cnt", factory + b"tail bytes are ignored")
        put("cnt", "other-version.cnt", file(body, b"[ZELControllerConfiguration_v01.00]"))
        put("cnt", "header-only.cnt", header[:20])
        put("cnt", "checksum-missing.cnt", factory[:-1])
        bad = bytearray(factory)
        bad[100] ^= 0x40
        put("cnt", "bad-checksum.cnt", bytes(bad))
        changed = bytearray(body)
        changed[3:8] = b"01.03"  # loads, but saves with the version of its own bytes
        put("cnt", "own-version-bytes.cnt", file(changed))
        nul = bytearray(body)
        nul[6] = 0  # a zero byte in the version shortens the saved header
        put("cnt", "version-with-nul.cnt", file(nul))
        return factory


# ---- .pcl ------------------------------------------------------------------------
TEMPLATE = bytes(24) + b"\xff" * 8 + bytes(4)


def phone_record(number, slots, tail=b"\0\0\0"):
    r = bytearray(number.ljust(24, b"\0") + bytes(slots) + b"\0" + tail)
    r[32] = 0
    r[32] = xor_checksum(r)
    return bytes(r)


def pcl(records, header=b"[ZELControlPnonesList_v01.00]"):
    area = bytes(32) + b"".join(records)
    return header + b"\r\n" + area + struct.pack("<I", zlib.crc32(area))


def pcl_seeds():
    empty = [TEMPLATE] * 500
    put("pcl", "factory.pcl", pcl(empty))
    phones = list(empty)
    phones[0] = phone_record(b"+79001234567", [1, 0, 2, 15, 0xFF, 0xFF, 0xFF, 0xFF])
    phones[7] = phone_record(b"89161234567", [0xFF, 0xFF, 0xFF, 0xFF, 3, 4, 5, 6], b"\x01\x02\x03")
    phones[499] = phone_record(b"1" * 23, [0] * 8)
    phones[3] = phone_record(b"12a45", [1] * 8)  # not recognised: a letter
    phones[4] = phone_record(b"12345", [0x20] * 8)  # not recognised: slot codes
    put("pcl", "phones.pcl", pcl(phones))
    bad = bytearray(pcl(phones))
    bad[-1] ^= 1
    put("pcl", "bad-crc.pcl", bytes(bad))
    put("pcl", "short.pcl", pcl(phones)[:-1])
    put("pcl", "other-header.pcl", pcl(empty, b"[ZELControlPnonesList_v01.01]"))


# ---- lng.txt ---------------------------------------------------------------------
def language_seeds():
    lng = open(os.path.join(ROOT, "assets", "lng.txt"), "rb").read()
    put("language", "lng.txt", lng)
    put("language", "lng-lf.txt", lng.replace(b"\r\n", b"\n"))
    put("language", "lng-cr.txt", lng.replace(b"\r\n", b"\r"))
    lines = lng.replace(b"\r\n", b"\n").split(b"\n")
    put("language", "lng-412-lines.txt", b"\r\n".join(lines[:412]))
    put("language", "mixed-breaks.txt", b"// ZEL Language file - do not change this line!\r\r\na\rb\n\xc0\xe1\x98\xff\r\n")


# ---- ZELConfig.cfg ---------------------------------------------------------------
def settings(name, magic=0x20B84286, header=b"[ZELProgCfg]"):
    return header + name.ljust(8, b"\0")[:8] + struct.pack("<I", magic)


def settings_seeds():
    put("settings", "ttyUSB0.cfg", settings(b"ttyUSB0"))
    put("settings", "COM3.cfg", settings(b"COM3"))
    put("settings", "SIM.cfg", settings(b"SIM"))
    put("settings", "eight-characters.cfg", settings(b"COM12345"))
    put("settings", "bad-magic.cfg", settings(b"COM3", 0x20B84287))
    put("settings", "not-a-port.cfg", settings(b"abc"))
    put("settings", "padding-after-name.cfg", b"[ZELProgCfg]COM2\0xy\0" + struct.pack("<I", 0x20B84286))
    put("settings", "short.cfg", b"[ZELProgCfg]tty")
    put("settings", "cp1251-name.cfg", settings(b"COM\xc0\x98"))


# ---- text import -----------------------------------------------------------------
def text_seeds(zelctl, factory):
    with tempfile.TemporaryDirectory() as tmp:
        cnt = os.path.join(tmp, "f.cnt")
        open(cnt, "wb").write(factory)
        out = os.path.join(tmp, "f.txt")
        subprocess.run([zelctl, "export", cnt, "-o", out], check=True)
        export = open(out, "rb").read()
    put("text", "factory-export.txt", b"\x06" + export)
    lines = [
        b"[\xd0\xa1\xd0\xbe\xd0\xb5\xd0\xb4\xd0\xb8\xd0\xbd\xd0\xb5\xd0\xbd\xd0\xb8\xd0\xb5 2]",
        b"MaskEditPhone[2] = +79001234567",
        b'MaskEditPassword = " kiwi"',
        b"[raw]",
        b"0x0C1A = 0x5A",
    ]
    put("text", "readme-example.txt", b"\x02" + b"\n".join(lines) + b"\n")
    put("text", "errors.txt", b"\x00" + b"\r\n".join([
        b"no equals sign", b"Unknown = 1", b"MaskEditPhone[2] = +7900", b"MaskEditPhone[2] = 1",
        b'MaskEditPassword = "open', b'MaskEditPassword = "a\\q"', b"[raw]", b"0x9999 = 0x01", b"0x0001 = 0x100",
    ]) + b"\r\n")
    put("text", "assignments.txt", b"\x01" + b"\n".join([
        b"MaskEditPhone[1]=+7123", b'MaskEditPassword="\\x41\\t\\\\"',
    ]))
    # Values that only start like the raw form once lost their trailing blanks when
    # quoted and read back.
    put("text", "raw-prefix-values.txt", b"\x00" + b"\n".join([
        b"#0x12 ", b"#0x12 = 3", b'#0x"q"', b"#0x", b"#0xZZ", b"MaskEditPassword = \"#0x41 \"",
    ]))
    put("text", "quoting.txt", b"\x00" + b"\n".join([
        b'MaskEditPassword = "\\"q\\" = #"', b"  ", b"# comment", b"[  raw  ]", b"0x0c1b=0xff",
    ]))


# ---- link layer ------------------------------------------------------------------
def link_header(selector, area, flags, size, base=None):
    out = bytes([selector, area, flags]) + struct.pack("<H", size)
    if base is not None:
        out += struct.pack("<I", base)
    return out


def pattern(n, seed):
    return bytes((seed + 7 * i) & 0xFF for i in range(n))


def link_seeds():
    # Read 600 bytes of area 1: three good chunks with data.
    put("link", "read-area.bin", link_header(0, 1, 0, 600) + pattern(600, 1)
        + b"\x00" + pattern(256, 9) + b"\x00" + pattern(256, 10) + b"\x00" + pattern(88, 11))
    # Program 300 bytes of area 4 and read them back.
    data = pattern(300, 3)
    put("link", "program-area.bin", link_header(1, 4, 0, 300) + data
        + b"\x00\x00" + b"\x00\x00" + b"\x00" + data[:256] + b"\x00" + data[256:])
    # Compare with a different byte in the second chunk.
    put("link", "compare-different.bin", link_header(2, 6, 0, 400) + data + data[:100]
        + b"\x00" + data[:256] + b"\x00" + data[256:300] + b"\x01" + data[:99])
    # Identify with one damaged reply, one cut short, then a good one.
    put("link", "identify-retries.bin", link_header(3, 0, 0, 88) + bytes(88)
        + b"\x04" + bytes(88) + b"\x05" + b"\x04" + bytes(88) + b"\x20" + b"\x00" + pattern(88, 5))
    put("link", "identify-damaged.bin", link_header(3, 0, 0, 88) + bytes(88) + b"\x02" + bytes(88) + b"\x10\x01")
    # Password refused (status 2), restart with the flash failure, silence three times.
    put("link", "password-refused.bin", link_header(9, 0, 0, 9) + bytes(9) + b"\x00\xe2")
    put("link", "restart-flash.bin", link_header(8, 0, 0, 0) + b"\x00\xe1")
    put("link", "silence.bin", link_header(5, 0, 0, 6) + bytes(6) + b"\x05\x05\x05")
    # Port errors: a read error, a failing clear, an unopenable port, a refused size.
    put("link", "read-error.bin", link_header(4, 0, 0, 56) + bytes(56) + b"\x06")
    put("link", "clear-fails.bin", link_header(0, 1, 0, 300) + bytes(300) + b"\x0f" + pattern(256, 1))
    put("link", "cannot-open.bin", link_header(0, 1, 1, 16) + bytes(16))
    put("link", "negative-size.bin", link_header(0, 1, 2, 1))
    put("link", "unknown-area.bin", link_header(0, 8, 0, 16) + bytes(16))
    # An address near 2^32 wraps around on the link side as the controller would see it.
    put("link", "read-near-top.bin", link_header(0, 1, 8, 300, 0xFFFFFF80) + bytes(300)
        + b"\x00" + pattern(256, 2) + b"\x00" + pattern(44, 3))
    # The primitives on their own: a query, a command, an area write and a read that
    # fails in its second chunk.
    put("link", "query.bin", link_header(12, 0, 0x10, 16) + b"\x15" + bytes(16) + b"\x00" + pattern(16, 4))
    put("link", "command.bin", link_header(13, 0, 0, 3) + b"\x14" + b"\x01\x02\x03" + b"\x00\x00")
    put("link", "area-write.bin", link_header(14, 2, 0, 64) + b"\x00" + pattern(64, 6) + b"\x00\x00")
    put("link", "area-read-fails.bin", link_header(15, 7, 0, 300) + b"\x00" + bytes(300)
        + b"\x00" + pattern(256, 8) + b"\x03\x04abcd" * 3)
    put("link", "area-read-write-fails.bin", link_header(15, 1, 0, 600) + b"\x00" + bytes(600)
        + b"\x07" + pattern(256, 8))
    put("link", "raw-replies.bin", link_header(3, 0, 0, 88) + bytes(88) + b"\x03\x06\x05\x05\x58\x00\x00\x00" * 3)


# ---- simulated controller --------------------------------------------------------
def sim_frame_record(code, payload, split=None):
    c = 0x01 | (0x80 if split is not None else 0)
    out = bytes([c, code]) + struct.pack("<H", len(payload)) + payload
    return out + (bytes([split]) if split is not None else b"")


def sim_area_record(write, area, address, count, data=b""):
    # Any 32-bit address and a 16-bit count.
    c = 0x02 | 0x08 | 0x10 | (0x04 if write else 0)
    return bytes([c, area]) + struct.pack("<IH", address, count) + data


def sim_seeds():
    password = sim_frame_record(17, bytes(9))
    # The faults found once: a 256-byte area write and read at addresses near 2^32,
    # after the empty password, must be refused with status 1.
    for address in (0xFFFFFF00, 0xFFFFFFFF, 0x80000000, 0xFFFFF000):
        name = "area-write-read-near-top-%08x.bin" % address
        put("sim", name, b"\x04" + sim_area_record(True, 1, address, 256, b"\x5a" * 256)
            + sim_area_record(False, 1, address, 256))
    put("sim", "area-read-near-top.bin", b"\x04" + sim_area_record(False, 1, 0xFFFFFF00, 256))
    put("sim", "area-6-read-at-end.bin", b"\x04" + sim_area_record(False, 6, 18032 - 256, 256)
        + sim_area_record(False, 6, 18032 - 255, 256) + sim_area_record(True, 6, 18031, 1, b"\x01"))
    session = (b"\x00" + sim_frame_record(5, b"") + sim_frame_record(12, b"") + password
               + sim_frame_record(14, b"") + sim_frame_record(21, b"")
               + sim_frame_record(13, bytes([24, 2, 29, 23, 59, 58]))
               + sim_frame_record(20, bytes([2, 3, 1])) + sim_frame_record(20, bytes([4, 15, 0]))
               + sim_frame_record(20, bytes([0, 0, 0])) + b"\x03\xe8\x03"
               + sim_area_record(True, 4, 0, 10, pattern(10, 1)) + sim_area_record(False, 4, 0, 10)
               + sim_frame_record(15, b"") + sim_frame_record(16, b"") + sim_frame_record(5, b"")
               + b"\x04" + sim_frame_record(5, b"", split=3))
    put("sim", "session.bin", session)
    put("sim", "noise.bin", b"\x02" + b"\x00\x08BINA\xff\x05\x05\x00" + b"\x04"
        + sim_frame_record(5, b"", split=1) + b"\x00\x03\x05\x01\x00")
    put("sim", "factory-countdown.bin", b"\x00" + sim_frame_record(17, bytes(9))
        + (b"\x03\xd0\x07" + sim_frame_record(12, b"")) * 4 + sim_area_record(True, 1, 0, 4, b"abcd"))
    faults = b"drop-byte@5#1,stall:3,wrong-echo@12,hangup:9"
    put("sim", "faults.bin", b"\x05" + bytes([len(faults)]) + faults
        + (sim_frame_record(5, b"") + sim_frame_record(12, b"") + sim_area_record(False, 1, 0, 16)) * 4)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    factory = cnt_seeds(sys.argv[1])
    pcl_seeds()
    language_seeds()
    settings_seeds()
    text_seeds(sys.argv[1], factory)
    link_seeds()
    sim_seeds()


if __name__ == "__main__":
    main()
