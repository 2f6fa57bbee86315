#include "results/xls/records.h"

#include <bit>

#include "results/xls/little_endian.h"

namespace {

constexpr std::uint16_t kCellXf = 0;

void PutCellStart(std::string& out, CellAddress cell) {
    Put16(out, cell.row);
    Put16(out, cell.column);
    Put16(out, kCellXf);
}

}  // namespace

CBofRecord::CBofRecord(SubstreamType type) : CBiffRecord(RecordCode::Bof) {
    Put16(m_data, 0x0600);  // BIFF8
    Put16(m_data, static_cast<std::uint16_t>(type));
    Put16(m_data, 6560);    // build
    Put16(m_data, 1997);    // year
    Put32(m_data, 0xC0C9);  // history flags
    Put32(m_data, 0x0306);  // lowest version that can read the file
}

CWindow1Record::CWindow1Record() : CBiffRecord(RecordCode::Window1) {
    Put16(m_data, 120);     // left
    Put16(m_data, 120);     // top
    Put16(m_data, 15135);   // width
    Put16(m_data, 9300);    // height
    Put16(m_data, 0x0038);  // both scroll bars and the sheet tabs are shown
    PutZeros(m_data, 4);    // active sheet, first visible tab
    Put16(m_data, 1);       // selected tabs
    Put16(m_data, 600);     // the tabs' share of the width, in thousandths
}

CFontRecord::CFontRecord() : CBiffRecord(RecordCode::Font) {
    constexpr std::u16string_view kFace = u"Arial";
    Put16(m_data, 200);     // height in twentieths of a point
    Put16(m_data, 0);       // options
    Put16(m_data, 0x7FFF);  // automatic colour
    Put16(m_data, 400);     // weight
    PutZeros(m_data, 6);    // escapement, underline, family, character set, reserved
    Put8(m_data, kFace.size());
    Put8(m_data, kUtf16Flag);
    PutUtf16(m_data, kFace);
}

CXfRecord::CXfRecord() : CBiffRecord(RecordCode::Xf) {
    PutZeros(m_data, 4);    // font, number format
    Put16(m_data, 0xFFF5);  // type, protection and parent
    Put8(m_data, 0x20);     // alignment
    PutZeros(m_data, 11);   // rotation, indent, used attributes, border lines and colours
    Put16(m_data, 0x20C0);  // pattern colours
}

CStyleRecord::CStyleRecord() : CBiffRecord(RecordCode::Style) {
    Put16(m_data, 0x8000);  // built in, XF 0
    Put8(m_data, 0);        // the normal style
    Put8(m_data, 0xFF);     // no outline level
}

CBoundSheetRecord::CBoundSheetRecord(std::size_t sheetPosition, std::string_view name)
    : CBiffRecord(RecordCode::BoundSheet) {
    Put32(m_data, sheetPosition);
    PutZeros(m_data, 2);  // visible, a worksheet
    Put8(m_data, name.size());
    Put8(m_data, k8BitFlag);
    m_data += name;
}

CIndexRecord::CIndexRecord(const SheetExtent& extent, std::span<const std::size_t> dbCellPositions)
    : CBiffRecord(RecordCode::Index) {
    PutZeros(m_data, 4);
    Put32(m_data, extent.firstRow);
    Put32(m_data, extent.rowEnd);
    PutZeros(m_data, 4);
    for (const std::size_t position : dbCellPositions) Put32(m_data, position);
}

CDimensionsRecord::CDimensionsRecord(const SheetExtent& extent)
    : CBiffRecord(RecordCode::Dimensions) {
    Put32(m_data, extent.firstRow);
    Put32(m_data, extent.rowEnd);
    Put16(m_data, extent.firstColumn);
    Put16(m_data, extent.columnEnd);
    PutZeros(m_data, 2);
}

CRowRecord::CRowRecord(unsigned row, unsigned columnEnd) : CBiffRecord(RecordCode::Row) {
    Put16(m_data, row);
    Put16(m_data, 0);  // first column
    Put16(m_data, columnEnd);
    Put16(m_data, 255);   // height in twentieths of a point
    PutZeros(m_data, 8);  // reserved, options
}

CLabelSstRecord::CLabelSstRecord(CellAddress cell, std::uint32_t stringIndex)
    : CBiffRecord(RecordCode::LabelSst) {
    PutCellStart(m_data, cell);
    Put32(m_data, stringIndex);
}

CRkRecord::CRkRecord(CellAddress cell, std::uint32_t rk) : CBiffRecord(RecordCode::Rk) {
    PutCellStart(m_data, cell);
    Put32(m_data, rk);
}

CMulRkRecord::CMulRkRecord(CellAddress first, std::span<const std::uint32_t> rks)
    : CBiffRecord(RecordCode::MulRk) {
    Put16(m_data, first.row);
    Put16(m_data, first.column);
    for (const std::uint32_t rk : rks) {
        Put16(m_data, kCellXf);
        Put32(m_data, rk);
    }
    Put16(m_data, first.column + rks.size() - 1);
}

CNumberRecord::CNumberRecord(CellAddress cell, double value) : CBiffRecord(RecordCode::Number) {
    PutCellStart(m_data, cell);
    PutBytes(m_data, std::bit_cast<std::uint64_t>(value), sizeof value);
}

CDbCellRecord::CDbCellRecord(std::size_t firstRowOffset, std::span<const std::size_t> cellOffsets)
    : CBiffRecord(RecordCode::DbCell) {
    Put32(m_data, firstRowOffset);
    for (const std::size_t offset : cellOffsets) Put16(m_data, offset);
}

CWindow2Record::CWindow2Record(bool selected) : CBiffRecord(RecordCode::Window2) {
    constexpr std::uint16_t kOptions = 0x04B6;
    constexpr std::uint16_t kSelected = 0x0200;
    Put16(m_data, selected ? kOptions | kSelected : kOptions);
    PutZeros(m_data, 4);   // top row, left column
    Put16(m_data, 64);     // grid line colour
    PutZeros(m_data, 10);  // zoom factors, reserved
}
