#!/usr/bin/python3
"""Writes the legacy (binary ".xls") snapshot workbooks the datafiles tests load.

Earlier versions of the tool saved the field-data snapshot as a binary workbook with the same four
sheets as today's ".xlsx": register number (number) in column A, name in B, value (number) in C,
row 1 the headers, the version text in D1:D2, title rows 82 (sheet 1) and 162 (sheet 2), the
settings on sheet 3 and the history grid on sheet 4. These files are written in the Chinese layout.

Register r holds (r * 7) % 65536 everywhere, except register 3, which holds 65535.

Files written beside this script (the tests use the committed files; python is not needed to run
them; run this again only to change them, with python3-xlwt installed):
  legacy_snapshot.xls             the complete workbook
  legacy_snapshot_badrow.xls      the same with register 999 in A11 of sheet 3 (register 310's row)
  legacy_snapshot_badcell.xls     the same with the text "abc" in C20 of sheet 2 (register 99)
  legacy_snapshot_encrypted.xls   the same with a record that marks the workbook as encrypted
  legacy_size_edge.xls            one sheet, cells at A1 and at P2000 (the largest sheet read)
  legacy_size_tall.xls            one sheet, cells at A1 and A2001
  legacy_size_wide.xls            one sheet, cells at A1 and Q1
"""
import os
import struct

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

VERSION = "Version 1.80_E"
SHEETS = ["遥测量", "遥信量", "设置寄存器", "下载历史记录"]
HEADERS = ["寄存器号", "名称", "寄存器值"]
MODULE_TITLE = "以下为模块数据"
ALARM_TITLE = "以下为模块告警量综合"

HISTORY = [
    ["序号", "ID", "事件记录", "动作", "日期时间"],
    [1, 47, "03#整流器故障", "产生", "2015-03-04 09:05:07"],
    [2, 47, "REC Fail, bypass \"on\"", "Clear", "2015-03-04 09:06:00"],
    [3, 0.1, "Battery EOD", "Set", "2015-03-05 10:00:00"],
    [4, -1, "1234567.891", 1234567.891, "2015-03-05 10:00:01"],
]


def value(reg):
    return 65535 if reg == 3 else (reg * 7) % 65536


def style(spec):
    return xlwt.easyxf("font: name Times New Roman; borders: left thin, right thin, top thin, "
                       "bottom thin; " + spec)


HEAD = style("font: bold on; align: horiz center")
CENTRE = style("align: horiz center")
PLAIN = style("")
LEFT = style("align: horiz left")
TITLE = style("font: bold on; align: horiz left; pattern: pattern solid, fore_colour yellow")
VERSION_STYLE = xlwt.easyxf("font: bold on; align: horiz center; "
                            "pattern: pattern solid, fore_colour yellow")


def frame(ws, widths):
    for col, text in enumerate(HEADERS):
        ws.write(0, col, text, HEAD)
    for col, width in widths.items():
        ws.col(col).width = width * 256
    ws.set_panes_frozen(True)
    ws.set_horz_split_pos(1)
    ws.set_remove_splits(True)


def register_rows(ws, first_row, regs, overrides):
    for i, reg in enumerate(regs):
        row = first_row + i  # 1-based sheet row
        a = overrides.get((row, 1), reg)
        c = overrides.get((row, 3), value(reg))
        ws.write(row - 1, 0, a, CENTRE)
        ws.write(row - 1, 1, "寄存器%d" % reg, PLAIN)
        ws.write(row - 1, 2, c, CENTRE)


def build(overrides=None):
    overrides = overrides or {}
    wb = xlwt.Workbook(encoding="utf-8")
    # Sheet 4 gets the common headers first, then the history headers over them.
    s1, s2, s3, s4 = (wb.add_sheet(name, cell_overwrite_ok=(k == 3)) for k, name in enumerate(SHEETS))

    frame(s1, {0: 15, 1: 35, 2: 15, 3: 20})
    s1.write(0, 3, "PowerVIXA Version", VERSION_STYLE)
    s1.write(1, 3, VERSION, VERSION_STYLE)
    register_rows(s1, 2, range(1, 81), overrides.get(1, {}))
    s1.write_merge(81, 81, 0, 2, MODULE_TITLE, TITLE)
    register_rows(s1, 83, range(2000, 2153), overrides.get(1, {}))

    frame(s2, {0: 15, 1: 35, 2: 15})
    register_rows(s2, 2, range(81, 241), overrides.get(2, {}))
    s2.write_merge(161, 161, 0, 2, ALARM_TITLE, TITLE)
    register_rows(s2, 163, range(3071, 3191), overrides.get(2, {}))

    frame(s3, {0: 15, 1: 40, 2: 15})
    register_rows(s3, 2, range(301, 481), overrides.get(3, {}))

    frame(s4, {2: 20, 4: 20})
    for r, cells in enumerate(HISTORY):
        for c, cell in enumerate(cells):
            s4.write(r, c, cell, HEAD if r == 0 else (LEFT if c in (2, 4) else CENTRE))
    return wb


def save_encrypted(path):
    """Saves the workbook with a FILEPASS record (RC4) right after the first BOF record, the way
    a password-protected workbook starts; the cells themselves stay as they are."""
    wb = build()
    original = wb._Workbook__intf_hdr_rec
    payload = struct.pack("<HHH", 1, 1, 1) + bytes(range(16)) + bytes(16) + bytes(16)
    filepass = struct.pack("<HH", 0x002F, len(payload)) + payload
    wb._Workbook__intf_hdr_rec = lambda: filepass + original()
    wb.save(path)


def save_one_sheet(path, cells):
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("Sheet1")
    for (row, col), text in cells.items():
        ws.write(row - 1, col - 1, text)
    wb.save(path)


def main():
    build().save(os.path.join(HERE, "legacy_snapshot.xls"))
    build({3: {(11, 1): 999}}).save(os.path.join(HERE, "legacy_snapshot_badrow.xls"))
    build({2: {(20, 3): "abc"}}).save(os.path.join(HERE, "legacy_snapshot_badcell.xls"))
    save_encrypted(os.path.join(HERE, "legacy_snapshot_encrypted.xls"))
    save_one_sheet(os.path.join(HERE, "legacy_size_edge.xls"), {(1, 1): "first", (2000, 16): 42})
    save_one_sheet(os.path.join(HERE, "legacy_size_tall.xls"), {(1, 1): "first", (2001, 1): 1})
    save_one_sheet(os.path.join(HERE, "legacy_size_wide.xls"), {(1, 1): "first", (1, 17): 1})


if __name__ == "__main__":
    main()
