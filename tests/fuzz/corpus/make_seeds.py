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
# Each command's own options (the words after the first go through every command's parser).
for name, argv in {
        "command_bypass": [b"command", b"ManualBypassOn", b"--port", b"/dev/ttyS1", b"--yes",
                           b"--password", b"1234", b"--lang", b"cht"],
        "command_list": [b"command", b"--list", b"--lang", b"cn"],
        "serve_listen": [b"serve", b"--port", b"/dev/ttyUSB0", b"--shutdown", b"--nut-listen",
                         b"0.0.0.0:3493", b"--metrics-listen", b"[::1]:9101", b"--type", b"auto"],
        "flash_all": [b"flash", b"--port", b"/dev/ttyS2", b"--file", b"app.bin", b"--dsp",
                      b"F28035", b"--baud", b"115200", b"--erase", b"program", b"--keys",
                      b"FFFF,FFFF,FFFF,FFFF,FFFF,FFFF,FFFF,FFFF", b"--ids",
                      b"0,1,2,3,4,5,6,7", b"--kernel-dir", b"/opt/k"],
        "logo_file": [b"logo", b"--port", b"/dev/ttyS0", b"--file", b"a.logo", b"--timeout",
                      b"12.5", b"--baud", b"19200"],
        "history_json": [b"history", b"--port", b"/dev/ttyS0", b"--out", b"-", b"--format",
                         b"json", b"--addr", b"247"],
        "scode_analyse": [b"scode", b"--analyse", b"-", b"--type", b"8", b"--lang", b"en"],
        "snapshot_save": [b"snapshot", b"save", b"a.xlsx", b"--port", b"/dev/ttyS0",
                          b"--with-history"],
        "snapshot_restore": [b"snapshot", b"restore", b"a.xlsx", b"--port", b"/dev/ttyS0",
                             b"--yes", b"--password", b"x"],
        "snapshot_show": [b"snapshot", b"show", b"a.csv", b"--format", b"json"],
        "password_stdin": [b"password", b"--service", b"--nut-user", b"upsmon", b"--stdin"],
        "settings_set": [b"settings", b"--port", b"/dev/ttyS0", b"--set", b"OutputVoltage=230",
                         b"--set", b"BatteryCells=40", b"--password", b"pw"],
}.items():
    write(T, name, b"\0".join(argv))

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

# snapshot_csv_fuzz: field-data text files, lines ending CR LF. The shortest file a load takes
# (275 lines), a full one (1659 lines) with two history rows, quoted cells and a GBK version
# text, and a file whose line 3 is not a number.
T = "snapshot_csv_fuzz"
short = [str((i * 37) % 65536) for i in range(275)]
write(T, "short_275_lines.csv", ("\r\n".join(short) + "\r\n").encode())
full = [str(i % 300) for i in range(305)]
full.append("Num.,ID,EventLog,Action,DateAndTime")
full.append('1,47,"03#REC Fail, ""x""",Set,2015-03-04 09:05:07')
full.append("2,16,Inverter On,,2015-03-04 09:06:00")
full += [""] * (1305 - len(full))
full += [str(i % 7) for i in range(1305, 1658)]
full.append("Version 1.83_E 测试")
write(T, "full_gbk.csv", ("\r\n".join(full) + "\r\n").encode("gbk"))
bad = list(short)
bad[2] = "12.5"
write(T, "bad_line_3.csv", ("\n".join(bad) + "\n").encode())

# snapshot_workbook_fuzz: small workbooks (zip of XML parts): four sheets with register rows in
# shared and inline strings, a frozen pane, widths and a merged title; and one whose two sheet
# entries name the same part.
import zipfile
import io

T = "snapshot_workbook_fuzz"


def workbook(sheet_parts, parts, strings):
    wb = ('<?xml version="1.0" encoding="UTF-8"?><workbook '
          'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
          '<bookViews><workbookView activeTab="0"/></bookViews><sheets>')
    rels = '<?xml version="1.0" encoding="UTF-8"?><Relationships>'
    for i, part in enumerate(sheet_parts, 1):
        wb += f'<sheet name="S{i}" sheetId="{i}" r:id="rId{i}"/>'
        rels += f'<Relationship Id="rId{i}" Target="{part}"/>'
    wb += "</sheets></workbook>"
    rels += "</Relationships>"
    sst = "<sst>" + "".join(f"<si><t>{s}</t></si>" for s in strings) + "</sst>"
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        def put(name, text):  # a fixed date, so the seeds come out the same each run
            z.writestr(zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0)), text, zipfile.ZIP_DEFLATED)
        put("xl/workbook.xml", wb)
        put("xl/_rels/workbook.xml.rels", rels)
        put("xl/sharedStrings.xml", sst)
        for name, xml in parts.items():
            put("xl/" + name, xml)
    return out.getvalue()


def sheet(first_row, first_reg, count, extra=""):
    rows = ('<sheetViews><sheetView><pane ySplit="1" topLeftCell="A2" state="frozen"/>'
            '<selection activeCell="A2"/></sheetView></sheetViews>'
            '<cols><col min="1" max="1" width="15.7109375"/><col min="2" max="2" width="35.7"/>'
            '</cols><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c>'
            '<c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>')
    for i in range(count):
        r = first_row + i
        rows += (f'<row r="{r}"><c r="A{r}"><v>{first_reg + i}</v></c>'
                 f'<c r="B{r}" t="inlineStr"><is><t>R{first_reg + i}</t></is></c>'
                 f'<c r="C{r}"><v>{(first_reg * 7 + i) % 65536}</v></c></row>')
    return ("<worksheet>" + rows + extra + "</sheetData>"
            '<mergeCells count="1"><mergeCell ref="A82:C82"/></mergeCells></worksheet>')


headers = ["Reg", "Name", "Value", "Version", "Version 1.83_E"]
s1 = sheet(2, 1, 4, '<row r="2"><c r="D2" t="s"><v>4</v></c></row>')
s2 = sheet(2, 81, 3)
s3 = sheet(2, 301, 5)
s4 = ('<worksheet><sheetData><row r="1"><c r="A1" t="str"><v>Num.</v></c></row>'
      '<row r="2"><c r="A2"><v>1</v></c><c r="C2" t="inlineStr"><is><t>REC Fail</t></is></c>'
      '</row></sheetData></worksheet>')
write(T, "four_sheets.xlsx",
      workbook(["worksheets/sheet1.xml", "worksheets/sheet2.xml", "worksheets/sheet3.xml",
                "worksheets/sheet4.xml"],
               {"worksheets/sheet1.xml": s1, "worksheets/sheet2.xml": s2,
                "worksheets/sheet3.xml": s3, "worksheets/sheet4.xml": s4}, headers))
write(T, "one_part_two_entries.xlsx",
      workbook(["worksheets/sheet1.xml", "/xl/worksheets/sheet1.xml"],
               {"worksheets/sheet1.xml": s3}, headers))

# scode_analysis_fuzz: byte 0 type | language << 4, then the memo's text.
T = "scode_analysis_fuzz"
scode_text = (b"S0:0124-8000-0000-0000\nS1:0000-0000-0000-0001\nA0:0120-0000-0000-0000\n"
              b"A1:0000-0000-0000-0000\nA2:0000-0000-0000-0000\nA3:0000-0000-0000-0002\n"
              b"A4:0000-0000-0000-0000\nA5:0000-0000-0000-0000\n")
write(T, "all_groups_type0", bytes([0 | 1 << 4]) + scode_text)
write(T, "spaced_lower_crlf_type4", bytes([4 | 0 << 4]) + b"code s0 : 0000-0000-0000-0009\r\n"
      b"a2: 0000-0000-0000-0000 trailing\r\n")
write(T, "group_twice_type2", bytes([2 | 2 << 4]) + b"S0:0000-0000-0000-0000\nS0:1111-1111-1111-1111\n")

# logo_upload_fuzz: byte 0 language, the picture text's length (2 bytes) and text, then the
# display's replies (mode 0 raw, 1 eight bytes sealed, 2 the right answer with a type byte, 3 none).
T = "logo_upload_fuzz"


def logo_seed(lang, text, replies):
    return bytes([lang, len(text) >> 8, len(text) & 0xFF]) + text + b"".join(replies)


picture = b",".join(b"0x%02X" % (i * 7 & 0xFF) for i in range(300))
write(T, "type1_two_blocks", logo_seed(1, picture, [b"\x02\x01"] * 4))
write(T, "type2_one_block", logo_seed(0, picture[:100], [b"\x02\x02"] * 3))
write(T, "unknown_type", logo_seed(2, b"0x12,0x34", [b"\x02\x07"]))
write(T, "bad_crc_then_silence", logo_seed(1, b"0x1g 0 0x", [b"\x00\x0a" + bytes(10), b"\x01" + bytes(8)]))

# dsp_program_fuzz: byte 0 DSP type | erase << 3 | rate item << 4, byte 1 language, the
# application and kernel files (2-byte lengths), then events (0 a second, 1 a chunk, 2 the echo of
# what was sent, 3 the checksum line, 4 reset, 5 program, 6 "Keys OK.", 7 "Flash API Version").
T = "dsp_program_fuzz"


def sized(b):
    return bytes([len(b) >> 8, len(b) & 0xFF]) + b


dsp_app = bytes([0xAA, 0x08]) + bytes(range(0x60, 0x80)) * 3
dsp_kernel = bytes([0xAA, 0x08, 0x00, 0x00]) + bytes(range(40))
full_run = bytes([0, 1, 1]) + b"A" + bytes([2, 1, 16]) + b"\n" * 16 + bytes([6, 0, 1, 3]) + b"A\r\n" + bytes([7, 3])
write(T, "full_run_f28335", bytes([3 | 9 << 4, 1]) + sized(dsp_app) + sized(dsp_kernel) + full_run)
write(T, "no_kernel_f28035", bytes([0 | 1 << 3 | 6 << 4, 0]) + sized(dsp_app) + sized(b"") + bytes([0, 1, 1]) + b"A")
write(T, "silence_then_reset", bytes([1, 2]) + sized(dsp_app[:7]) + sized(dsp_kernel) + bytes([0] * 21 + [5, 0, 4]))
write(T, "unlock_refused", bytes([4 | 3 << 4, 1]) + sized(dsp_app) + sized(dsp_kernel) + bytes([0, 1, 1]) + b"A"
      + bytes([1, 20]) + b"\n" * 16 + b"Inco" + bytes([1, 8]) + b"rrect\r\n")

# live_pages_fuzz: byte 0 framing | type item << 1 | language << 5, byte 1 the page shown, then
# replies (mode 0 the right answer with words from the input, 1 a sealed PDU, 2 raw, 3 none).
T = "live_pages_fuzz"
data_words = [2200 + i % 3 for i in range(3)] * 4 + [500] * 12 + [2300] * 6 + [1000] * 60
status_words = [0x0001, 0x0010, 0x0100, 0, 0x8000, 0x0003] * 27
write(T, "type0_ascii_home", bytes([0 | 1 << 1 | 1 << 5, 0]) + b"".join(
    b"\x00" + words(data_words[:80] if k % 3 == 0 else status_words[:80]) for k in range(6)))
write(T, "type5_rtu_status_page", bytes([1 | 6 << 1 | 0 << 5, 5]) + b"".join(
    b"\x00" + words(status_words[k:k + 80]) for k in range(8)))
write(T, "auto_type_code_rtu", bytes([1 | 0 << 1 | 2 << 5, 6]) + b"\x00" + words([0] * 77 + [5, 0, 0])
      + b"\x00" + words([0x0003] * 80) * 2)
write(T, "exception_and_noise", bytes([0 | 3 << 1, 3]) + b"\x01\x03\x01\x83\x02" + b"\x02\x05:01\r\n"
      + b"\x03\x00" + words(data_words[:80]))

# command_echo_fuzz: byte 0 framing | type << 1 | language << 5, then the settings read at connect
# and actions (even: a control button, odd: a calibration row and typed text), each followed by
# its replies (mode 0 the right answer, 1 a sealed PDU, 2 raw, 3 none).
T = "command_echo_fuzz"
settings_read = b"".join(b"\x00" + words(settings[s - 301:s - 301 + n]) for s, n in blocks)


def calib(row, text):
    return bytes([1, row, len(text)]) + text


write(T, "button_and_calibration_ascii", bytes([0 | 1 << 1 | 1 << 5]) + settings_read + b"\x00\x00"
      + calib(0, b"230.5") + b"\x00" + settings_read)
write(T, "buttons_rtu_type5", bytes([1 | 5 << 1]) + settings_read + b"\x02\x00\x04\x03\x06\x01\x05\x01\x83\x02")
write(T, "calibration_echo_lost", bytes([1 | 0 << 1 | 2 << 5]) + settings_read + calib(5, b"49.9")
      + b"\x00\x03\x03\x03\x03\x03\x03")
write(T, "calibration_refused", bytes([0]) + settings_read + calib(20, b"9x9") + calib(23, b"0"))

# closeapp_ini_fuzz: the record the document-saving program leaves.
T = "closeapp_ini_fuzz"
write(T, "two_apps.ini", b"[Main]\r\nAppNumber=3\r\nApp0=gedit\r\nApp1=\r\nApp2=soffice\r\nShowMsg=1\r\n"
      b"[gedit]\r\nTitle=Text Editor\r\nFileNumber=2\r\nFile0=/home/u/a.txt\r\nFile1=/home/u/b.txt\r\n"
      b"[soffice]\r\nFileNumber=0\r\n")
write(T, "gbk_unix.ini", b"[main]\nappnumber = 1\napp0 = \"wps\"\nshowmsg=0\n[WPS]\ntitle="
      + "文档".encode("gbk") + b"\nfilenumber=1\nfile0='/tmp/x y.doc'\n")
write(T, "hex_counts.ini", b"\xef\xbb\xbf[Main]\nAppNumber=0x2\nApp0=a\nApp1=a\nShowMsg=$1\n[a]\nFileNumber=-1\n")
