#!/usr/bin/env python3
"""Plain text to a simple PostScript page set (A4, Helvetica), for ps2pdf."""
import sys

lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
def esc(s):
    return s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
out = ["%!PS-Adobe-3.0", "%%Pages: (atend)", "%%EndComments"]
y_top, y_bottom, step = 780, 60, 15
page, y = 0, None
for i, line in enumerate(lines):
    if y is None or y < y_bottom:
        if y is not None:
            out.append("showpage")
        page += 1
        out.append(f"%%Page: {page} {page}")
        y = y_top
    font = "/Helvetica-Bold 14" if i < 2 else "/Helvetica 10.5"
    out.append(f"{font} selectfont 60 {y} moveto ({esc(line)}) show")
    y -= step if i >= 2 else 20
out.append("showpage")
out.append(f"%%Pages: {page}")
out.append("%%EOF")
print("\n".join(out))
