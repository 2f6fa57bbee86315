#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "results/xls/biff_record.h"

// The records of a workbook other than its shared string table. Positions count bytes from the
// start of the workbook stream.

enum class SubstreamType : std::uint16_t { Globals = 0x0005, Worksheet = 0x0010 };

struct CellAddress {
    unsigned row = 0;
    unsigned column = 0;
};

/// The part of a sheet that is in use; each end is one past the last.
struct SheetExtent {
    unsigned firstRow = 0;
    unsigned rowEnd = 0;
    unsigned firstColumn = 0;
    unsigned columnEnd = 0;
};

struct CBofRecord : CBiffRecord {
    explicit CBofRecord(SubstreamType type);
};

struct CWindow1Record : CBiffRecord {
    CWindow1Record();
};

struct CFontRecord : CBiffRecord {
    CFontRecord();
};

struct CXfRecord : CBiffRecord {
    CXfRecord();
};

struct CStyleRecord : CBiffRecord {
    CStyleRecord();
};

struct CBoundSheetRecord : CBiffRecord {
    CBoundSheetRecord(std::size_t sheetPosition, std::string_view name);
};

struct CIndexRecord : CBiffRecord {
    CIndexRecord(const SheetExtent& extent, std::span<const std::size_t> dbCellPositions);
};

struct CDimensionsRecord : CBiffRecord {
    explicit CDimensionsRecord(const SheetExtent& extent);
};

struct CRowRecord : CBiffRecord {
    CRowRecord(unsigned row, unsigned columnEnd);
};

struct CLabelSstRecord : CBiffRecord {
    CLabelSstRecord(CellAddress cell, std::uint32_t stringIndex);
};

struct CRkRecord : CBiffRecord {
    CRkRecord(CellAddress cell, std::uint32_t rk);
};

struct CMulRkRecord : CBiffRecord {
    CMulRkRecord(CellAddress first, std::span<const std::uint32_t> rks);
};

struct CNumberRecord : CBiffRecord {
    CNumberRecord(CellAddress cell, double value);
};

struct CDbCellRecord : CBiffRecord {
    CDbCellRecord(std::size_t firstRowOffset, std::span<const std::size_t> cellOffsets);
};

struct CWindow2Record : CBiffRecord {
    explicit CWindow2Record(bool selected);
};
