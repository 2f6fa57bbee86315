"""read_back.py sheets|streams FILE

Prints what readers other than our own code find in a file. A count is a line of its own; bytes
follow a line with their length.
"""

import io
import sys

import olefile
import xlrd


def put_count(count):
    sys.stdout.buffer.write(b"%d\n" % count)


def put_bytes(data):
    put_count(len(data))
    sys.stdout.buffer.write(data)


def put_cell(cell):
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        put_bytes(b"N" + repr(cell.value).encode())
    else:
        put_bytes(b"T" + cell.value.encode())


def put_sheets(path):
    warnings = io.StringIO()
    book = xlrd.open_workbook(path, logfile=warnings)
    if warnings.getvalue():
        sys.exit(warnings.getvalue())
    put_count(book.nsheets)
    for sheet in book.sheets():
        put_bytes(sheet.name.encode())
        put_count(sheet.nrows)
        put_count(sheet.ncols)
        for row in sheet.get_rows():
            for cell in row:
                put_cell(cell)


def put_streams(path):
    with olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT) as document:
        streams = document.listdir()
        put_count(len(streams))
        for names in streams:
            put_bytes("/".join(names).encode())
            put_bytes(document.openstream(names).read())


{"sheets": put_sheets, "streams": put_streams}[sys.argv[1]](sys.argv[2])
