#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into the folders beside this file.

Each seed is a valid input of its target: frames in both framings, a settings file, stored
passwords, argument lists, and settings and record replies as the link expects them."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def crc16(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def rtu(pdu):
    c = crc16(pdu)
    return bytes(pdu) + bytes([c & 0xFF, c >> 8])


def ascii_frame(pdu):
    lrc = (-sum(pdu)) & 0xFF
    return b":" + (bytes(pdu) + bytes([lrc])).hex().upper().encode() + b"\r\n"


def words(ws):
    return b"".join(struct.pack(">H", w & 0xFFFF) for w in ws)


def read_reply(function, ws):
    return bytes([1, function, 2 * len(ws)]) + words(ws)


def write(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def text_words(s, regs):
    s = s.ljust(2 * regs)
    return [ord(s[2 * i]) << 8 | ord(s[2 * i + 1]) for i in range(regs)]


# A settings image of a modular cabinet, registers 301..480.
settings = [0] * 180


def put(reg, value):
    settings[reg - 301] = value


for reg, value in {301: 1, 302: 1, 304: 220, 305: 5, 306: 20, 307: 30, 308: 2024, 309: 31,
                   311: 40, 312: 100, 313: 225, 314: 235, 315: 165, 316: 175, 317: 10, 318: 12,
                   319: 720, 320: 2160, 321: 30, 322: 30, 323: 10, 324: 10, 325: 220, 326: 50,
                   327: 230, 328: 50, 329: 0x0012, 330: 0x0400, 331: 0xFC05, 333: 500,
                   361: 0x0001, 368: 0x8000, 369: 0x0804, 370: 5 | 2 << 3 | 1 << 6 | 0x8000,
                   373: 5, 374: 1, 384: 180, 385: 40 << 8 | 45, 386: 20 << 3, 387: 30, 389: 5,
                   421: 20000, 422: 40000, 423: 43800, 424: 0x0730, 425: 0x8914, 426: 0x0526,
                   440: 5, 441: 3, 442: 90}.items():
    put(reg, value)
for i, w in enumerate(text_words("UPS30KM", 5)):
    put(427 + i, w)
for i, w in enumerate(text_words("Vixa Power", 8)):
    put(432 + i, w)
blocks = [(301, 35), (361, 30), (421, 60)]
block_replies = [read_reply(0x65, settings[s - 301:s - 301 + n]) for s, n in blocks]
hislog = [bytes([1, 0x66, 10]) + bytes([0x26, 0x05, 0x14, 0x09, 0x30, 0x07, 3, k]) + words([3])
          for k in (1, 2, 3)]
scode = [bytes([1, 0x6A, 72, 2]) + bytes(range(1 + k, 72 + k)) for k in (1, 2)]
no_hislog = bytes([1, 0x66 | 0x80, 2])


def script(head, replies, sealed=True, framing=None):
    out = bytes(head)
    for r in replies:
        if not sealed:
            r = framing(r)
        out += bytes([1 if sealed else 0, len(r)]) + r
    return out


# record_settings_fuzz: byte 0 framing | download << 1 | type << 3, byte 1 language | customer << 2.
T = "record_settings_fuzz"
write(T, "settings_ascii_type0", script([0 | 0 << 1 | 0 << 3, 1], block_replies))
write(T, "settings_rtu_type5", script([1 | 0 << 1 | 5 << 3, 1 | 4 << 2], block_replies))
write(T, "settings_rtu_wire_type7", script([1 | 3 << 1 | 7 << 3, 0], block_replies, False, rtu))
write(T, "hislog_ascii", script([0 | 1 << 1 | 2 << 3, 1], hislog + [no_hislog]))
write(T, "hislog_rtu_wire", script([1 | 1 << 1, 2], hislog, False, rtu))
write(T, "scode_rtu", script([1 | 2 << 1 | 4 << 3, 1], scode))
write(T, "scode_ascii_wire", script([0 | 2 << 1, 1], scode, False, ascii_frame))

# codec_fuzz: replies on the wire.
T = "codec_fuzz"
write(T, "settings_block_rtu", rtu(block_replies[1]))
write(T, "settings_block_ascii", ascii_frame(block_replies[0]))
write(T, "hislog_rtu", rtu(hislog[0]))
write(T, "scode_ascii", ascii_frame(scode[0]))
write(T, "no_record_rtu", rtu(no_hislog))
write(T, "write_echo_ascii", ascii_frame(bytes([1, 0x10, 0x01, 0x2D, 0, 1])))

# sim_request_fuzz: requests on the wire.
T = "sim_request_fuzz"
write(T, "read_data_rtu", rtu(bytes([1, 0x03, 0, 1, 0, 80])))
write(T, "read_status_ascii", ascii_frame(bytes([1, 0x04, 0, 81, 0, 80])))
write(T, "read_settings_rtu", rtu(bytes([1, 0x65, 0x01, 0x2D, 0, 35])))
write(T, "module_data_rtu", rtu(bytes([1, 0x6D, 0x07, 0xD0, 0, 40, 80, 0, 1])))
write(T, "hislog_ascii", ascii_frame(bytes([1, 0x66, 0, 1, 0, 5])))
write(T, "scode_rtu", rtu(bytes([1, 0x6A, 0, 1, 0, 0x24])))
write(T, "write_one_rtu", rtu(bytes([1, 0x10, 0x01, 0x30, 0, 1, 2, 0, 40])))
write(T, "ctrl_cmd_ascii", ascii_frame(bytes([1, 0x68, 0x00, 0x10, 0, 1, 2, 0, 1])))

# ini_fuzz: settings files.
T = "ini_fuzz"
write(T, "settings.ini", b"[LanguageSet]\r\nLanguage=ENU\r\n[ShutEvents]\r\nSEMaxRunTime=10\r\n"
      b"[Window]\r\nExitToPallet=0\r\n[UPSEvents]\r\nE1=1\r\nE2=0\r\n[mm]\r\nm=3A4F61\r\n")
write(T, "unix_lines.ini", b"; comment\n[LanguageSet]\nLanguage = CHS\n\n[UPSEvents]\nE7=1\n")

# password_fuzz: stored forms and typed passwords.
T = "password_fuzz"
write(T, "stored_form", b"3A4F6172")
write(T, "stored_lower_case", b"0a1b2c3d4e")
write(T, "typed_password", b"user1234")
write(T, "typed_gbk_text", "密码".encode())

# cli_options_fuzz: argument lists, NUL between arguments.
T = "cli_options_fuzz"
write(T, "monitor_all", b"\0".join([b"monitor", b"--port", b"/dev/ttyS0", b"--proto", b"rtu",
                                   b"--addr", b"3", b"--baud", b"9600", b"--type", b"5",
                                   b"--cycles", b"2", b"--timeout", b"1.5", b"--format", b"json",
                                   b"--lang", b"en"]))
write(T, "password", b"\0".join([b"password", b"--service", b"abc", b"--ini", b"/tmp/x.ini"]))
write(T, "ports", b"ports")

# nut_line_fuzz: one NUT client's byte stream (the first byte also picks the socket chunk size).
T = "nut_line_fuzz"
write(T, "read_side.txt", b"GET VAR vixa ups.status\nLIST VAR vixa\n")
write(T, "primary_session.txt",
      b"USERNAME upsmon\nPASSWORD s3cret\nLOGIN vixa\nPRIMARY vixa\nFSD vixa\nLOGOUT\n")
write(T, "quoted_crlf.txt", b'PASSWORD "a \\" b"\r\nLIST ENUM vixa x\n')

# metrics_request_fuzz: what a scraper sends.
T = "metrics_request_fuzz"
write(T, "get_crlf.txt", b"GET /metrics HTTP/1.0\r\n\r\n")
write(T, "head_bare_lf.txt", b"HEAD /metrics?x HTTP/1.0\n\n")
write(T, "post_http11.txt", b"POST / HTTP/1.1\nHost: a\n\n")
