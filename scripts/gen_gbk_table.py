#!/usr/bin/env python3
"""Writes engine/GbkTable.cpp: the code page 936 tables as Windows converts them.

Run once when the table needs remaking:  python3 scripts/gen_gbk_table.py [c_936.nls]

Sources and why:
  * The 21791 defined GBK pairs come from Python's 'gbk' codec; glibc iconv 'CP936' is read as a
    cross-check when it is present (the two agree pair for pair).
  * Windows also maps every other cell of the double-byte grid (the three user-defined areas and
    the unassigned cells) to the private use area U+E000-U+E864, in the order of the GB 18030-2000
    double-byte table: AAA1-AFFE, F8A1-FEFE, A140-A7A0, then the remaining cells in code order.
    Python's 'gb18030' codec still holds that assignment for every cell the later editions left
    in the private use area; it is used as a cross-check.
  * WideCharToMultiByte also applies best-fit mappings (U+00B2 -> '2', U+00C0 -> A8A4, ...). These
    exist only in the code page's own data; they are read from Wine's compiled code page file,
    which is built from the published best-fit table. Without that file the generator stops.
"""
import ctypes
import ctypes.util
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "engine", "GbkTable.cpp")
NLS = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wine/nls/c_936.nls"

LEADS = range(0x81, 0xFF)
TRAILS = [t for t in range(0x40, 0xFF) if t != 0x7F]
TRAIL_SPAN = 0xFF - 0x40  # index = (lead - 0x81) * TRAIL_SPAN + (trail - 0x40); 7F stays 0


def python_pairs():
    pairs = {}
    for lead in LEADS:
        for trail in TRAILS:
            try:
                text = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if len(text) == 1:
                pairs[(lead << 8) | trail] = ord(text)
    return pairs


def iconv_pairs():
    libc = ctypes.CDLL(ctypes.util.find_library("c"))
    libc.iconv_open.restype = ctypes.c_void_p
    libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    libc.iconv.restype = ctypes.c_size_t
    libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_void_p),
                                               ctypes.POINTER(ctypes.c_size_t)] * 2
    libc.iconv_close.argtypes = [ctypes.c_void_p]
    failed = ctypes.c_void_p(-1).value
    pairs = {}
    for lead in LEADS:
        for trail in TRAILS:
            cd = libc.iconv_open(b"UTF-32LE", b"CP936")
            if cd in (None, failed):
                return None
            src = ctypes.create_string_buffer(bytes([lead, trail]), 2)
            dst = ctypes.create_string_buffer(16)
            sp, sl = ctypes.c_void_p(ctypes.addressof(src)), ctypes.c_size_t(2)
            dp, dl = ctypes.c_void_p(ctypes.addressof(dst)), ctypes.c_size_t(16)
            r = libc.iconv(cd, ctypes.byref(sp), ctypes.byref(sl), ctypes.byref(dp), ctypes.byref(dl))
            libc.iconv_close(cd)
            if r != ctypes.c_size_t(-1).value and sl.value == 0 and dl.value == 12:
                pairs[(lead << 8) | trail] = int.from_bytes(dst.raw[:4], "little")
    return pairs


def private_use_cells(defined):
    cells = {}
    next_code = 0xE000

    def area(leads, trails):
        nonlocal next_code
        for lead in leads:
            for trail in trails:
                code = (lead << 8) | trail
                if code not in defined and code not in cells:
                    cells[code] = next_code
                    next_code += 1

    area(range(0xAA, 0xB0), range(0xA1, 0xFF))
    area(range(0xF8, 0xFF), range(0xA1, 0xFF))
    area(range(0xA1, 0xA8), [t for t in range(0x40, 0xA1) if t != 0x7F])
    area(LEADS, TRAILS)
    assert next_code == 0xE865, hex(next_code)
    return cells


def check_gb18030(cells):
    for code, pua in cells.items():
        text = bytes([code >> 8, code & 0xFF]).decode("gb18030")
        if 0xE000 <= ord(text) <= 0xF8FF:
            assert ord(text) == pua, (hex(code), hex(ord(text)), hex(pua))


def read_nls(path):
    data = open(path, "rb").read()
    words = struct.unpack("<%dH" % (len(data) // 2), data)
    assert words[1] == 936 and words[2] == 2, "not the code page 936 file"
    mb_single = words[14:14 + 256]
    wc_start = 13 + words[13] + 1
    return mb_single, words[wc_start:wc_start + 0x10000]


def main():
    pairs = python_pairs()
    assert len(pairs) == 21791, len(pairs)
    iconv = iconv_pairs()
    if iconv is not None:
        assert iconv == pairs, "Python gbk and iconv CP936 disagree"
    cells = private_use_cells(pairs)
    check_gb18030(cells)
    decode = dict(pairs)
    decode.update(cells)

    if not os.path.exists(NLS):
        sys.exit("code page file %s not found (best-fit mappings)" % NLS)
    mb_single, wc = read_nls(NLS)
    assert mb_single[0x80] == 0x20AC and mb_single[0xFF] == 0xF8F5

    encode = {}
    for code, uni in decode.items():
        assert uni not in encode, hex(uni)
        encode[uni] = code
    encode[0x20AC] = 0x80
    encode[0xF8F5] = 0xFF
    best_fit = []
    for uni in range(0x80, 0x10000):
        code = wc[uni]
        if uni in encode:
            assert code == encode[uni], (hex(uni), hex(code), hex(encode[uni]))
        elif code != 0x3F:
            best_fit.append((uni, code))

    table = [0] * (len(LEADS) * TRAIL_SPAN)
    for code, uni in decode.items():
        table[((code >> 8) - 0x81) * TRAIL_SPAN + (code & 0xFF) - 0x40] = uni

    out = []
    out.append("// Generated by scripts/gen_gbk_table.py; do not edit.\n")
    out.append("#include <cstdint>\n\n")
    out.append("namespace gbk_table {\n\n")
    out.append("extern const std::uint16_t kPairToUnicode[%d];\n" % len(table))
    out.append("extern const std::uint16_t kBestFit[%d][2];\n\n" % len(best_fit))
    out.append("// Unicode of lead 81-FE x trail 40-FE, row-major; 0 for the unused trail 7F.\n")
    out.append("const std::uint16_t kPairToUnicode[%d] = {\n" % len(table))
    for i in range(0, len(table), 12):
        out.append("    " + ", ".join("0x%04X" % v for v in table[i:i + 12]) + ",\n")
    out.append("};\n\n")
    out.append("// Extra one-way mappings to code page bytes: {Unicode, code}, ascending by Unicode.\n")
    out.append("const std::uint16_t kBestFit[%d][2] = {\n" % len(best_fit))
    for i in range(0, len(best_fit), 6):
        out.append("    " + " ".join("{0x%04X, 0x%04X}," % p for p in best_fit[i:i + 6]) + "\n")
    out.append("};\n\n}  // namespace gbk_table\n")
    with open(OUT, "w", newline="\n") as f:
        f.write("".join(out))
    print("%s: %d pairs (%d private use), %d best-fit mappings" %
          (OUT, len(decode), len(cells), len(best_fit)))


if __name__ == "__main__":
    main()
