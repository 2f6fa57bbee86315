// make-damaged-avis FOLDER [SEED]: lays out AVI files of pictures that show their number, in every
// layout and every coding that this machine can write, and damages them at places chosen by SEED
// (1 if not given), so that the same seed gives the same files. It writes into FOLDER:
//   intact/LAYOUT.CODING.avi              each file as it was laid out
//   damaged/LAYOUT/CODING/NNNN-KIND.avi   the damaged files
//   manifest.tsv                          a line for each of them, the intact ones included:
//     FILE  INTACT  LAYOUT  CODING  KIND  COUNT  KEPT  WHAT
// FILE and INTACT are paths below FOLDER; INTACT is the intact file with the same pictures, whose
// frame K shows what chunk K holds. COUNT is how many video chunks the file was laid out with, and
// for a file cut short how many of them stand whole before the cut. KEPT lists, as ranges such as
// 0-56,65-119, the video chunks that no damage touched and that no touched chunk spoils: the ones
// that must show their own picture; "-" where there is none. WHAT tells the damage and its
// places, at the intact file's offsets.
// A few files are sparse: some with a part beyond 4 GiB, after long stretches of JUNK that are
// holes of the file, and some with a long tail of zeros after the last list; they take neither
// disk nor time to write.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "laid_avi.h"
#include "programs/program.h"
#include "splices.h"
#include "test_videos.h"

extern "C" {
#include <libavutil/log.h>
}

// Layouts are written with designated initializers, which leave the other fields at their
// defaults; this compiler warns of that all the same.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

namespace fs = std::filesystem;
using namespace test_videos;
using Kind = Splice::Kind;

// 120 pictures at 30 a part make four parts, the least that Far() works with; its chunk numbers
// follow from the same two values.
constexpr int kFrames = 120;
constexpr int kPart = 30;
// A chunk's head is a four-letter code and a four-byte size that doesn't count the head. A list
// has its four-letter type after that, which its size does count.
constexpr std::size_t kHeadBytes = 8;
constexpr std::size_t kListHeadBytes = 12;
constexpr std::size_t kIndexHeaderBytes = 24;
constexpr std::size_t kSuperEntryBytes = 16;
constexpr std::size_t kPartEntryBytes = 8;
constexpr std::size_t kIdx1EntryBytes = 16;
// What a file system writes at once, so that a block of another file lands as a whole.
constexpr std::size_t kCluster = 4096;
// How far stretches of JUNK push the later parts of a large file, and how long long tails are.
constexpr std::uint64_t kFarJunk = std::uint64_t{9} << 28;  // 2.25 GiB, twice.
constexpr std::uint64_t kLongTail = std::uint64_t{1} << 30;
// More than a list's four-byte size can state, so this length fits only a hole that no list holds.
constexpr std::uint64_t kVeryLongTail = std::uint64_t{5} << 30;

// The name goes into paths and the manifest, so it must be unique and free of slashes and tabs.
struct Shape {
    std::string name;
    Layout layout;
};

// A shape's position here enters the seed of its damage, so a shape put in the middle changes the
// damaged files of those after it; one added at the end leaves the others alone.
const std::vector<Shape> kShapes = {
    {"one-part", {}},
    {"one-part-opendml", {.openDml = true}},
    {"parts-idx1", {.chunksPerPart = kPart, .openDml = true}},
    {"parts-opendml", {.chunksPerPart = kPart, .idx1 = false, .openDml = true}},
    {"sound", {.audio = true}},
    {"sound-rec", {.audio = true, .recLists = true}},
    {"no-index", {.idx1 = false}},
    {"no-index-sound", {.idx1 = false, .audio = true}},
    {"junk", {.junk = true}},
};

/// Bytes of the file that are holes: `length` zeros after `head`, both inserted at `at` of the
/// laid file. The lists that hold that place grow by them, with `closing` also those that end
/// there, and what the indexes state moves with them.
struct Hole {
    // An offset in the laid file before any hole is inserted, so several holes can be given
    // without reckoning with each other.
    std::size_t at;
    // Bytes really written before the zeros, such as the head of a JUNK chunk. They count towards
    // the growth of lists and the shift of places just as `length` does.
    std::string head;
    std::uint64_t length;
    // A hole exactly at a list's end stands behind the list by default and leaves its size alone.
    // Setting this makes it part of every list that ends there, the movi list and the RIFF around
    // it alike.
    bool closing = false;
};

// Splices and holes both state places of the undamaged laid file. Write() puts them together and
// refuses a splice that reaches across a hole. A `count` of -1 makes the manifest state the laid
// file's number of chunks; 0 is a real count.
struct Case {
    std::string kind;
    std::string what;
    std::vector<Splice> splices = {};
    /// The video chunks that the file holds, where they are not the laid file's.
    int count = -1;
    std::vector<Hole> holes = {};
};

// Keeps the low 32 bits and gives them in the machine's own byte order, which is the file's on a
// little-endian machine.
std::string U32(std::uint64_t number) {
    const auto value = static_cast<std::uint32_t>(number);
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// The low half comes first: the words 5 and 1 are read as 4294967301.
std::uint64_t Number64At(const std::string& bytes, std::size_t at) {
    return NumberAt(bytes, at) | std::uint64_t{NumberAt(bytes, at + 4)} << 32;
}

void SetNumber64(std::string& bytes, std::size_t at, std::uint64_t number) {
    SetNumber(bytes, at, static_cast<std::uint32_t>(number));
    SetNumber(bytes, at + 4, static_cast<std::uint32_t>(number >> 32));
}

// Each run of other characters becomes one hyphen, with none at either end: "H.264 (High)" gives
// "h-264-high". Names that differ only in case or punctuation would get the same slug and so the
// same paths.
std::string Slug(const std::string& name) {
    std::string slug;
    for (const char c : name) {
        // The cast matters because isalnum is undefined for a negative char, which a byte above
        // 127 can be.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

/// A chunk or a list of a laid file.
struct Piece {
    std::string code;  ///< A list's type.
    std::size_t head;
    std::size_t size;
    bool list;
};

// Lists come before what they hold, and everything stands in file order. The sizes are believed as
// they are, so this is for files as laid out, before any damage.
void Walk(const std::string& file, std::size_t at, std::size_t end, std::vector<Piece>& pieces) {
    while (at + kHeadBytes <= end) {
        const std::string code = file.substr(at, 4);
        const std::size_t size = NumberAt(file, at + 4);
        const bool list = code == "RIFF" || code == "LIST";
        // A list is recorded under its type, so a search for "movi" finds the list itself; `list`
        // tells it from a chunk with the same code.
        pieces.push_back({list ? file.substr(at + kHeadBytes, 4) : code, at, size, list});
        if (list) Walk(file, at + kListHeadBytes, at + kHeadBytes + size, pieces);
        // Data of odd length is followed by a padding byte that the size doesn't count: a chunk at
        // 100 of size 5 puts the next head at 114.
        at += kHeadBytes + size + size % 2;
    }
}

/// What the generator knows of a laid file besides what `LaidFile` tells.
struct Laid {
    // Neither the shape nor the coding is owned, so both must outlive this object. Run() takes
    // them from lists that last through its loops.
    const Shape* shape;
    const Coding* coding;
    LaidFile file;
    LaidFile other;  ///< Laid out alike, with the next pictures.
    std::vector<Piece> pieces;
    // Indexed by part throughout, which holds because each part is laid out with a single movi
    // list.
    std::vector<std::size_t> movis;   ///< Each part's movi list.
    std::vector<std::size_t> sounds;  ///< The sound chunks.

    int Count() const { return static_cast<int>(file.video.size()); }
    std::size_t Head(int chunk) const { return file.video.at(chunk).offset; }
    // The first byte after the chunk's data. A padding byte isn't included, so this may be one
    // less than the next head's place.
    std::size_t End(int chunk) const {
        return Head(chunk) + kHeadBytes + file.video.at(chunk).size;
    }
    std::size_t Inside(int chunk, std::size_t fraction = 3) const {
        return test_videos::Inside(file, chunk, fraction);
    }
    // The size is read from the laid bytes and counts from just after the list's 8-byte head.
    std::size_t MoviEnd(std::size_t part) const {
        return movis[part] + kHeadBytes + NumberAt(file.bytes, movis[part] + 4);
    }
};

Laid Prepare(const Shape& shape, const Coding& coding, const std::vector<Packet>& packets,
             const std::vector<Packet>& others) {
    Laid laid{&shape, &coding, Lay(coding, packets, shape.layout),
              Lay(coding, others, shape.layout)};
    // Lists and sounds are found by walking the bytes, so their places are those that the splices
    // need.
    Walk(laid.file.bytes, 0, laid.file.bytes.size(), laid.pieces);
    for (const Piece& piece : laid.pieces) {
        if (piece.list && piece.code == "movi") laid.movis.push_back(piece.head);
        if (!piece.list && piece.code.ends_with("wb")) laid.sounds.push_back(piece.head);
    }
    return laid;
}

/// The chunks whose own picture the damage leaves, as ranges.
std::string Kept(const Laid& laid, const Case& c) {
    // Only splices are asked about, since the holes are inserted between chunks or after the last
    // one and change no picture.
    const std::vector<int> touched = Touched(laid.file, c.splices);
    std::string kept;
    const int count = laid.Count();
    for (int chunk = 0; chunk < count;) {
        // A chunk can be spoiled without being touched itself, so the coding is asked too, not
        // just the list of touched chunks.
        if (Spoiled(*laid.coding, touched, chunk)) {
            ++chunk;
            continue;
        }
        int last = chunk;
        while (last + 1 < count && !Spoiled(*laid.coding, touched, last + 1)) ++last;
        // Both ends are included, and a lone chunk is written as a range as well: chunk 7 alone is
        // "7-7".
        kept += (kept.empty() ? "" : ",") + std::to_string(chunk) + "-" + std::to_string(last);
        chunk = last + 1;
    }
    return kept.empty() ? "-" : kept;
}

/// Where a place of the laid file stands once the holes are inserted.
std::uint64_t Moved(const std::vector<Hole>& holes, std::uint64_t place) {
    std::uint64_t moved = place;
    for (const Hole& hole : holes) {
        // What stands exactly at a hole goes behind it. With a hole at 1000 of 8 head bytes and
        // 100 zeros, place 999 stays and place 1000 becomes 1108.
        if (hole.at <= place) moved += hole.head.size() + hole.length;
    }
    return moved;
}

/// The laid file's bytes with what the holes change: the sizes of the lists that hold them, and
/// the places that the indexes state.
std::string AroundHoles(const Laid& laid, const std::vector<Hole>& holes) {
    // Only fixed-width numbers are replaced in this copy, so it keeps its length and the pieces
    // and splices still fit it. The holes themselves are inserted later, by Write().
    std::string bytes = laid.file.bytes;
    for (const Hole& hole : holes) {
        for (const Piece& piece : laid.pieces) {
            const std::size_t end = piece.head + kHeadBytes + piece.size;
            // The first place inside a list is just after its type. A hole at the list's own head
            // stands before it and doesn't count, while one at its end counts only if it is
            // closing.
            if (piece.list && ((piece.head + kListHeadBytes <= hole.at && hole.at < end) ||
                               (hole.closing && hole.at == end))) {
                // Read from the copy being changed, not from the laid bytes, so that several holes
                // in one list add up.
                const std::uint64_t size =
                    NumberAt(bytes, piece.head + 4) + hole.head.size() + hole.length;
                // A list's size has four bytes, so a case must spread its holes over several lists
                // rather than let one grow past that.
                if (size > UINT32_MAX) throw std::logic_error("a list of more than 4 GiB");
                SetNumber(bytes, piece.head + 4, static_cast<std::uint32_t>(size));
            }
        }
    }
    // Places are read from the untouched bytes, so each is moved exactly once, from its original
    // value.
    const std::string& laidBytes = laid.file.bytes;
    for (const Piece& piece : laid.pieces) {
        const std::size_t data = piece.head + kHeadBytes;
        if (piece.code == "indx") {
            const std::size_t entries = NumberAt(laidBytes, data + 4);
            for (std::size_t i = 0; i < entries; ++i) {
                // An entry of the super index begins with the absolute 64-bit place of a part's
                // index. The rest of the entry is no place and stays.
                const std::size_t entry = data + kIndexHeaderBytes + i * kSuperEntryBytes;
                SetNumber64(bytes, entry, Moved(holes, Number64At(laidBytes, entry)));
            }
        } else if (piece.code.starts_with("ix") && !piece.list) {
            // A part's index states one absolute base, and its entries are 32-bit distances from
            // it, so base and distances must be moved together.
            const std::uint64_t base = Number64At(laidBytes, data + 12);
            SetNumber64(bytes, data + 12, Moved(holes, base));
            const std::size_t entries = NumberAt(laidBytes, data + 4);
            for (std::size_t i = 0; i < entries; ++i) {
                const std::size_t entry = data + kIndexHeaderBytes + i * kPartEntryBytes;
                const std::uint64_t offset = NumberAt(laidBytes, entry);
                // Both ends of the distance are moved and subtracted again. With base 1000,
                // distance 500 and 100 bytes inserted at 1200, it becomes 1600 - 1000 = 600; a
                // hole before the base changes the base alone.
                SetNumber(
                    bytes, entry,
                    static_cast<std::uint32_t>(Moved(holes, base + offset) - Moved(holes, base)));
            }
        } else if (piece.code == "idx1") {
            // The places in idx1 count from the type field of the first movi list, 8 bytes after
            // its head.
            const std::uint64_t base = laid.movis.at(0) + kHeadBytes;
            for (std::size_t entry = data; entry + kIdx1EntryBytes <= data + piece.size;
                 entry += kIdx1EntryBytes) {
                const std::uint64_t offset = NumberAt(laidBytes, entry + 8);
                SetNumber(
                    bytes, entry + 8,
                    static_cast<std::uint32_t>(Moved(holes, base + offset) - Moved(holes, base)));
            }
        }
    }
    return bytes;
}

// A single write may take fewer bytes than it is given, so this goes on from where the last one
// stopped until everything is out.
void WriteAll(int descriptor, const std::string& bytes, const fs::path& path) {
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t now = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (now <= 0) throw std::runtime_error("cannot write " + path.string());
        written += static_cast<std::size_t>(now);
    }
}

/// Writes the damaged file: the splices made on the laid file, the holes left as holes.
void Write(const Laid& laid, const Case& c, const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::vector<Hole> holes = c.holes;
    // The file is written front to back, so the holes must come in the order of their places.
    std::sort(holes.begin(), holes.end(), [](const Hole& a, const Hole& b) { return a.at < b.at; });
    const std::string bytes = holes.empty() ? laid.file.bytes : AroundHoles(laid, holes);
    // The stretches between the holes, each with the splices that fall into it.
    std::vector<std::size_t> bounds = {0};
    for (const Hole& hole : holes) bounds.push_back(hole.at);
    // With n holes there are n + 1 stretches: a hole at 1000 in a file of 5000 bytes gives 0 to
    // 1000 and 1000 to 5000. A hole at the file's end leaves an empty last stretch.
    bounds.push_back(bytes.size());
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) throw std::runtime_error("cannot create " + path.string());
    std::uint64_t size = 0;
    for (std::size_t stretch = 0; stretch + 1 < bounds.size(); ++stretch) {
        const std::size_t begin = bounds[stretch];
        const std::size_t end = bounds[stretch + 1];
        std::vector<Splice> inside;
        for (Splice splice : c.splices) {
            const bool last = stretch + 2 == bounds.size();
            // A splice on a boundary belongs to the stretch that begins there, so it is made once.
            // At the file's end no stretch follows, so the last one takes it.
            if (splice.at < begin || splice.at > end || (splice.at == end && !last)) continue;
            // A stretch's splices are made on its bytes alone, so one that reached past the hole
            // couldn't be carried out.
            if (Beyond(splice) > end) throw std::logic_error(Describe(splice) + " across a hole");
            // The places become relative to the stretch. The loop variable is a copy, so the case
            // keeps the laid file's places for the manifest.
            splice.at -= begin;
            inside.push_back(splice);
        }
        const std::string made = Apply(bytes.substr(begin, end - begin), inside);
        WriteAll(descriptor, made, path);
        // Counts what the splices made, not what was laid out, since they may lengthen or shorten
        // the stretch.
        size += made.size();
        if (stretch < holes.size()) {
            WriteAll(descriptor, holes[stretch].head, path);
            size += holes[stretch].head.size() + holes[stretch].length;
            // Moving the position leaves the gap unwritten, which makes it a hole; setting the
            // length makes the file that long even when no byte follows, as with a long tail.
            if (::lseek(descriptor, static_cast<off_t>(size), SEEK_SET) < 0 ||
                ::ftruncate(descriptor, static_cast<off_t>(size)) != 0) {
                throw std::runtime_error("cannot extend " + path.string());
            }
        }
    }
    // Some file systems report a failed write only on closing, so the result counts here too.
    if (::close(descriptor) != 0) throw std::runtime_error("cannot write " + path.string());
}

/// Draws the damage of a kind at seeded places.
class Damages {
public:
    // The laid file is held by reference and must outlive this object.
    Damages(const Laid& laid, unsigned seed) : m_laid(laid), m_random(seed) {}

    // All kinds draw from one generator in this order, so one more draw anywhere changes the cases
    // drawn after it. A case's position also becomes the number in its file name.
    std::vector<Case> All() {
        Stretches();
        Clusters();
        Heads();
        Indexes();
        Lists();
        Headers();
        Tails();
        Cuts();
        Several();
        Sound();
        Far();
        // The cases are moved out, so this is to be called once on an object.
        return std::move(m_cases);
    }

private:
    // Gives 0 to bound - 1, and for a bound of 0 gives 0 without drawing. The generator's numbers
    // are fixed by the standard while those of the library's distributions are not, so a
    // distribution here would tie the files to one library.
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : m_random() % bound; }

    /// A video chunk, neither the first nor the last.
    int SomeChunk() { return 1 + static_cast<int>(Below(m_laid.Count() - 2)); }

    const std::string& Bytes() const { return m_laid.file.bytes; }

    /// A case; where a few splices make it, `what` tells them too.
    void Add(const std::string& kind, const std::string& what, std::vector<Splice> splices,
             int count = -1) {
        const std::string described = Describe(splices);
        // The description is left out when it would repeat `what`, and when there are more than
        // three splices, whose list would make the manifest's line very long.
        const bool tell = !splices.empty() && splices.size() <= 3 && what != described;
        m_cases.push_back({kind, tell ? what + ": " + described : what, std::move(splices), count});
    }

    void Overwrite(const std::string& kind, const std::string& what, std::size_t at,
                   const std::string& bytes) {
        // As many bytes are replaced as are given, so nothing behind them moves and all other
        // places stay true.
        Add(kind, what, {{Kind::Overwritten, at, bytes.size(), bytes}});
    }

    /// A place among the chunks where `length` bytes from it on lie before the last chunk: near a
    /// chunk's head half the time.
    std::size_t Place(std::size_t length) {
        const std::size_t begin = m_laid.Head(0);
        const std::size_t end = m_laid.Head(m_laid.Count() - 1);
        for (;;) {
            const std::size_t at = m_random() % 2 == 0 ? m_laid.Head(SomeChunk()) + 4 - Below(9)
                                                       : begin + Below(end - begin);
            // Draws again until the place fits, so it ends only if some place does. Stretches()
            // sees to that by skipping lengths of more than half the span. Near a head means from
            // 4 bytes before it to 4 after.
            if (at >= begin && at + length < end) return at;
        }
    }

    /// Bytes lost, added, repeated or zeroed anywhere among the chunks.
    void Stretches() {
        const auto sweep = [&](const char* kind, Kind splice, std::vector<std::size_t> lengths) {
            for (const std::size_t length : lengths) {
                for (int i = 0; i < 2; ++i) {
                    // A coding with small pictures therefore gets fewer of the long stretches, and
                    // fewer files.
                    if (2 * length > m_laid.Head(m_laid.Count() - 1) - m_laid.Head(0)) continue;
                    const Splice made{splice, Place(length), length};
                    Add(kind, Describe(made), {made});
                }
            }
        };
        sweep("lost", Kind::Lost, {1, 3, 8, 100, 512, 1000, 4096, 65536});
        sweep("zeros-added", Kind::Zeros, {1, 8, 512, 4096, 65536});
        sweep("garbage-added", Kind::Garbage, {1, 8, 100, 1000, 4096});
        sweep("repeated", Kind::Repeated, {8, 100, 300, 1000, 3000, 20000});
        sweep("zeroed", Kind::Zeroed, {8, 100, 512, 4096, 16384});

        const int chunk = SomeChunk();
        // Twelve bytes from 3 before the head: the end of what precedes it, the whole 8-byte head
        // and one byte of data.
        Add("lost", "a chunk's head lost", {{Kind::Lost, m_laid.Head(chunk) - 3, 12}});
        Add("lost", "the first chunk's head lost", {{Kind::Lost, m_laid.Head(0), 8}});
        for (const int whole : {1, 3}) {
            // Limited so that at least two chunks stand after the lost ones: of 120 chunks, three
            // are lost from 115 at the latest, leaving 118 and 119.
            const int first = std::min(SomeChunk(), m_laid.Count() - 2 - whole);
            Add("lost",
                whole == 1 ? "a whole chunk lost" : std::to_string(whole) + " whole chunks lost",
                {{Kind::Lost, m_laid.Head(first),
                  m_laid.Head(first + whole) - m_laid.Head(first)}});
        }
        const std::size_t part = Below(m_laid.movis.size());
        const std::size_t from = m_laid.movis[part] + kListHeadBytes + 200;
        const std::size_t to = m_laid.MoviEnd(part) - 400;
        // The repeated bytes begin 200 after the list's head and end 400 before its end, so the
        // list must state a size of more than 604 bytes.
        Add("repeated", "most of a movi list written twice", {{Kind::Repeated, from, to - from}});
    }

    /// Clusters of another file written over the chunks.
    void Clusters() {
        const std::size_t begin = m_laid.Head(1);
        const std::size_t end = m_laid.Head(m_laid.Count() - 1);
        const std::string& other = m_laid.other.bytes;
        for (const std::size_t clusters : {1, 2, 3}) {
            for (int i = 0; i < 2; ++i) {
                const std::size_t length = clusters * kCluster;
                // The spare cluster leaves room for rounding up, so the overwritten stretch still
                // ends before the last chunk.
                if (begin + length + kCluster >= end) continue;
                // Rounded up to a multiple of the cluster, as a file system would place it: 5000
                // becomes 8192. The other file's bytes are taken from the same offset.
                const std::size_t at =
                    (begin + Below(end - begin - length - kCluster) + kCluster - 1) / kCluster *
                    kCluster;
                if (at + length > other.size()) continue;
                Add("overwritten-clusters", std::to_string(clusters) + " clusters of another file",
                    {{Kind::Overwritten, at, length, other.substr(at, length)}});
            }
        }
    }

    /// Video chunks' heads: their codes and sizes.
    void Heads() {
        for (int i = 0; i < 4; ++i) {
            const int chunk = SomeChunk();
            const std::size_t head = m_laid.Head(chunk);
            std::string code = Bytes().substr(head, 4);
            const char* what[] = {"a byte of its code changed", "its code random",
                                  "its code zeroed", "its code made a stream's that is not there"};
            switch (i) {
                // The byte is combined with 1 to 255 and never with 0, so it always changes.
                case 0: code[Below(4)] ^= static_cast<char>(1 + Below(255)); break;
                case 1:
                    for (char& c : code) c = static_cast<char>(m_random());
                    break;
                // Written with a length because a string made from a literal would end at its
                // first zero byte.
                case 2: code = std::string(4, '\0'); break;
                case 3: code = "09dc"; break;
            }
            Overwrite("head-code", "chunk " + std::to_string(chunk) + ": " + what[i], head, code);
        }
        for (int i = 0; i < 5; ++i) {
            const int chunk = SomeChunk();
            const std::size_t size = m_laid.file.video.at(chunk).size;
            // Sizes off by a byte or two, far too large, zero, at both 32-bit limits, and one that
            // is plausible because another chunk has it.
            const std::size_t sizes[] = {
                size + 1, size - 1,   size + 2,   size + 1000,
                0,        0x7fffffff, 0xffffffff, m_laid.file.video.at(SomeChunk()).size};
            // Drawn with repetition, so two of the five cases may make the same kind of change.
            const std::size_t made = sizes[Below(std::size(sizes))];
            Overwrite("head-size",
                      "chunk " + std::to_string(chunk) + ": size " + std::to_string(size) +
                          " made " + std::to_string(made),
                      m_laid.Head(chunk) + 4, U32(made));
        }
        if (!m_laid.sounds.empty()) {
            for (int i = 0; i < 2; ++i) {
                const int chunk = SomeChunk();
                // Only the code is replaced. The size and the data stay the video's, so the chunk
                // still leads to the next head.
                Overwrite("other-stream-code",
                          "chunk " + std::to_string(chunk) + ": the sound's code",
                          m_laid.Head(chunk), "01wb");
            }
            // The opposite mistake: sound data under the code that the first video chunk carries.
            const std::size_t sound = m_laid.sounds[Below(m_laid.sounds.size())];
            Overwrite("other-stream-code", "a sound chunk with the video's code", sound,
                      Bytes().substr(m_laid.Head(0), 4));
        }
    }

    void Indexes() {
        const LaidFile& f = m_laid.file;
        if (f.idx1 != kNowhere) {
            const std::size_t entries = f.idx1 + kHeadBytes;
            const std::size_t count = NumberAt(Bytes(), f.idx1 + 4) / kIdx1EntryBytes;
            const auto entry = [&](std::size_t i) { return entries + i * kIdx1EntryBytes; };
            // Between 1 and count - 2, so entry e + 1 exists for the copy and the swap below. This
            // needs an index of at least three entries.
            const std::size_t e = 1 + Below(count - 2);
            // An entry is a code, flags, a place and a size, four bytes each, so the place stands
            // at 8 and the size at 12.
            Overwrite("index-entry", "idx1 entry " + std::to_string(e) + ": a random place",
                      entry(e) + 8, U32(m_random()));
            Overwrite("index-entry", "idx1 entry " + std::to_string(e) + ": a size of 2 GiB",
                      entry(e) + 12, U32(0x7fffffff));
            Overwrite("index-entry", "idx1 entry " + std::to_string(e) + ": its code damaged",
                      entry(e), "\xff\xff");
            Overwrite("index-entry",
                      "idx1 entry " + std::to_string(e + 1) + " a copy of the one before",
                      entry(e + 1), Bytes().substr(entry(e), kIdx1EntryBytes));
            Overwrite("index-entry", "idx1 entries " + std::to_string(e) + " and the next swapped",
                      entry(e),
                      Bytes().substr(entry(e + 1), kIdx1EntryBytes) +
                          Bytes().substr(entry(e), kIdx1EntryBytes));

            const std::size_t size = NumberAt(Bytes(), f.idx1 + 4);
            for (const std::size_t fewer : {std::size_t{1}, std::size_t{20}, count / 2}) {
                // Only the stated size shrinks and the entries stay in the file. An index of 120
                // entries states 1920 bytes; 20 entries short, it states 1600 and is followed by
                // 320 bytes that belong to nothing.
                Overwrite("idx1-partial", "idx1 " + std::to_string(fewer) + " entries short",
                          f.idx1 + 4, U32(size - fewer * kIdx1EntryBytes));
            }
            const std::size_t from = 1 + Below(count - 4);
            // Here the entries are really gone, and the sizes of idx1 and of the file's first RIFF
            // list shrink with them by 48 bytes. The lists agree with the bytes, and the missing
            // entries are all that is wrong.
            Add("idx1-partial", "idx1 without 3 entries from entry " + std::to_string(from),
                {{Kind::Lost, entry(from), 3 * kIdx1EntryBytes},
                 {Kind::Overwritten, f.idx1 + 4, 4, U32(size - 3 * kIdx1EntryBytes)},
                 {Kind::Overwritten, 4, 4, U32(NumberAt(Bytes(), 4) - 3 * kIdx1EntryBytes)}});
        }
        if (f.partIndexes.empty()) return;

        const std::size_t part = Below(f.partIndexes.size());
        const std::size_t index = f.partIndexes[part];
        const std::size_t count = NumberAt(Bytes(), index + kHeadBytes + 4);
        // An entry holds a distance from the index's base and then a size, four bytes each.
        const auto entry = [&](std::size_t i) {
            return index + kHeadBytes + kIndexHeaderBytes + i * kPartEntryBytes;
        };
        // At most count - 2, since the entry after it is copied over and swapped below.
        const std::size_t e = Below(count - 1);
        const std::string where = "ix00 of part " + std::to_string(part) + ", entry ";
        Overwrite("index-entry", where + std::to_string(e) + " beyond the file", entry(e),
                  U32(0x7fffffff));
        Overwrite("index-entry", where + std::to_string(e) + ": a size of 2 GiB", entry(e) + 4,
                  U32(0x7fffffff));
        Overwrite("index-entry", where + std::to_string(e + 1) + " a copy of the one before",
                  entry(e + 1), Bytes().substr(entry(e), kPartEntryBytes));
        Overwrite("index-entry", where + std::to_string(e) + " and the next swapped", entry(e),
                  Bytes().substr(entry(e + 1), kPartEntryBytes) +
                      Bytes().substr(entry(e), kPartEntryBytes));

        const std::size_t super = f.superIndex + kHeadBytes;
        const std::size_t parts = NumberAt(Bytes(), super + 4);
        // Too few, too many, none, and a count that would run far past the file: a reader can't
        // take the number of entries on trust.
        for (const std::size_t stated :
             {parts - 1, parts + 1, std::size_t{0}, std::size_t{0xffffffff}}) {
            Overwrite(
                "super-index",
                "indx: " + std::to_string(stated) + " entries in use of " + std::to_string(parts),
                super + 4, U32(stated));
        }
        const std::size_t first = super + kIndexHeaderBytes;
        const std::size_t s = Below(parts);
        // The two words form one 64-bit place just under 2 GiB, low half first.
        Overwrite("super-index", "indx entry " + std::to_string(s) + " beyond the file",
                  first + s * kSuperEntryBytes, U32(0x7fffffff) + U32(0));
        if (parts > 1) {
            Overwrite("super-index", "indx entries 0 and 1 swapped", first,
                      Bytes().substr(first + kSuperEntryBytes, kSuperEntryBytes) +
                          Bytes().substr(first, kSuperEntryBytes));
            Overwrite("super-index", "indx entry 1 a copy of entry 0", first + kSuperEntryBytes,
                      Bytes().substr(first, kSuperEntryBytes));
        }

        for (std::size_t p = 0; p < f.partIndexes.size(); ++p) {
            Overwrite("ix-head", "the head of part " + std::to_string(p) + "'s ix00 destroyed",
                      f.partIndexes[p], std::string(kHeadBytes, '\x13'));
        }
        // Reaches over 56 bytes: the chunk's head, the 24 bytes of the index's header and three
        // entries of 8 bytes each.
        Add("ix-head", "part " + std::to_string(part) + "'s ix00 destroyed with 3 entries",
            {{Kind::Overwritten, index, kHeadBytes + kIndexHeaderBytes + 3 * kPartEntryBytes}});
    }

    void Lists() {
        const std::size_t movi = m_laid.movis[0];
        const std::size_t moviSize = NumberAt(Bytes(), movi + 4);
        // Empty, holding just the type, cut at half, a little short, a little long, and the
        // largest size that the field can state.
        for (const std::size_t size : {std::size_t{0}, std::size_t{4}, moviSize / 2,
                                       moviSize - 1000, moviSize + 1000, std::size_t{0xffffffff}}) {
            Overwrite("movi-size", "the first movi list's size " + std::to_string(size), movi + 4,
                      U32(size));
        }
        if (m_laid.movis.size() > 1) {
            const std::size_t part = 1 + Below(m_laid.movis.size() - 1);
            for (const std::size_t size : {std::size_t{0}, std::size_t{0xffffffff}}) {
                Overwrite(
                    "movi-size",
                    "part " + std::to_string(part) + "'s movi list's size " + std::to_string(size),
                    m_laid.movis[part] + 4, U32(size));
            }
        }

        // The first movi list closed before a chunk, and a second one opened there.
        const std::size_t end = m_laid.MoviEnd(0);
        // Halving brings a chunk of a later part into the first one: with 30 chunks a part, 100
        // goes to 50 and then 25. It doesn't reach chunk 0, so there is always something before
        // the split.
        for (int i = 0; i < 3; ++i) {
            int chunk = SomeChunk();
            while (PartOf(m_laid.file, chunk) > 0) chunk /= 2;
            // Where each picture is wrapped in a rec list, the split must come before that list's
            // 12-byte head, or the rec list would be torn in two.
            const std::size_t at =
                m_laid.Head(chunk) - (m_laid.shape->layout.recLists ? kListHeadBytes : 0);
            // All sizes are made to agree. With the list at 1000 ending at 6008 and a split at
            // 3000, the first list states 1992 and the second 3012, whose 4 extra bytes are its
            // type. The RIFF list grows by the 12 bytes of the new head.
            Add("movi-split", "the first movi list split before chunk " + std::to_string(chunk),
                {{Kind::Overwritten, movi + 4, 4, U32(at - movi - kHeadBytes)},
                 {Kind::Garbage, at, kListHeadBytes, "LIST" + U32(end - at + 4) + "movi"},
                 {Kind::Overwritten, 4, 4, U32(NumberAt(Bytes(), 4) + kListHeadBytes)}});
        }

        for (int i = 0; i < 4; ++i) {
            // One to seven bytes, always less than a chunk's head, so they can't make up a whole
            // head themselves.
            const std::size_t length = 1 + Below(7);
            std::string stray(length, '\0');
            for (char& c : stray) {
                // The first case has printable bytes from '0' to 'z', which could pass for part of
                // a code, the second has zeros, and the last two have random bytes.
                c = i == 1 ? '\0' : static_cast<char>(i == 0 ? '0' + Below(75) : m_random());
            }
            const int chunk = SomeChunk();
            Add("stray-bytes",
                std::to_string(length) + " stray bytes before chunk " + std::to_string(chunk),
                {{Kind::Garbage, m_laid.Head(chunk), length, stray}});
        }
        std::vector<Splice> strays;
        std::size_t added = 0;
        for (const Piece& piece : m_laid.pieces) {
            if (piece.head <= movi || piece.head >= end || piece.head + kHeadBytes > end) continue;
            const std::size_t after = piece.head + kHeadBytes + piece.size + piece.size % 2;
            // Chunks inside a rec list are passed over. The list counts as one piece and gets its
            // stray bytes after its end.
            const bool top =
                std::none_of(m_laid.pieces.begin(), m_laid.pieces.end(), [&](const Piece& list) {
                    return list.list && list.head > movi && list.head < piece.head &&
                           piece.head < list.head + kHeadBytes + list.size;
                });
            // Nothing is added after the last piece, so the first movi list ends as it was laid
            // out.
            if (!top || after >= end) continue;
            // The place is after any padding byte, and two bytes keep the later heads at even
            // places.
            strays.push_back(
                {Kind::Garbage,
                 after,
                 2,
                 {static_cast<char>('0' + Below(75)), static_cast<char>('0' + Below(75))}});
            added += 2;
        }
        // The movi and RIFF sizes are raised by what was added, so only the strays are out of
        // order: with 120 pieces in the list, 119 places get 2 bytes each, 238 in all.
        strays.push_back({Kind::Overwritten, movi + 4, 4, U32(moviSize + added)});
        strays.push_back({Kind::Overwritten, 4, 4, U32(NumberAt(Bytes(), 4) + added)});
        Add("stray-bytes", "two stray bytes after every chunk of the first movi list", strays);

        // The heads of the lists.
        const LaidFile& f = m_laid.file;
        Overwrite("list-head", "the type of the first movi list", movi + 8, "m\x01vi");
        Overwrite("list-head", "the code of the first movi list", movi, "LI\x01T");
        // Twenty bytes cover the list's 12-byte head and the 8-byte head of what comes first in
        // it.
        Overwrite("list-head", "the first movi list's head and what follows destroyed", movi,
                  std::string(20, '\x13'));
        Add("list-head", "the first movi list's head zeroed", {{Kind::Zeroed, movi, 12}});
        if (f.parts.size() > 1) {
            const std::size_t part = 1 + Below(f.parts.size() - 1);
            const std::string name = "part " + std::to_string(part);
            Overwrite("list-head", "the type of " + name, f.parts[part] + 8, "AV\x01X");
            Overwrite("list-head", "the code of " + name, f.parts[part], "RIFf");
            Overwrite("list-head", "the code of " + name + "'s movi list", m_laid.movis[part],
                      "LISt");
            Overwrite("list-head", "the head of " + name, f.parts[part], std::string(12, '\x13'));
            // The part's RIFF head and the movi list's head directly behind it have 12 bytes each.
            Add("list-head", "the heads of " + name + " and its movi list zeroed",
                {{Kind::Zeroed, f.parts[part], 24}});
            // Takes the last 490 bytes of the part before and the first 22 of this one: its RIFF
            // head and 10 bytes of the movi list's head.
            Add("list-head", "512 bytes lost from the end of a part into " + name + "'s heads",
                {{Kind::Lost, f.parts[part] - 490, 512}});
        }
        if (m_laid.shape->layout.recLists) {
            // The head of a rec list stands directly before the video chunk that begins it.
            const std::size_t rec = m_laid.Head(SomeChunk()) - kListHeadBytes;
            Overwrite("list-head", "the head of a rec list", rec, std::string(12, '\x13'));
            // The literal is in two halves because c is a hexadecimal digit: unbroken, the escape
            // would take it in as \x01c.
            Overwrite("list-head", "the type of a rec list", rec + 8,
                      "r\x01"
                      "c ");
        }
    }

    void Headers() {
        const LaidFile& f = m_laid.file;
        struct Header {
            const char* what;
            std::size_t at;
            std::string bytes;
        };
        // The places are counted from the chunks' heads, so 8 is added to reach their data; the
        // rate stands 24 bytes into it. At 12, right after the RIFF head, begins the headers'
        // list.
        std::vector<Header> headers = {
            {"the file's head destroyed", 0, std::string(12, '\x13')},
            {"the main header's size 0", f.mainHeader + 4, std::string(4, '\0')},
            {"the main header's size made larger", f.mainHeader + 5, "\x01"},
            {"the headers' list's head destroyed", 12, std::string(12, '\x13')},
            {"the size of the video's header", f.streamHeader + 4, "\x01\x01\x00\x00"},
            {"the head of the video's header destroyed", f.streamHeader, std::string(8, '\x13')},
            {"the video's stream type", f.streamHeader + 8, "\x01\x02\x03\x04"},
            {"the head of the video's format destroyed", f.streamFormat, std::string(8, '\x13')},
            {"the code of the video's format", f.streamFormat, "stxf"},
            {"the code of the headers' list", 12, "LIxT"},
            {"the code of the video's list", f.streamHeader - 12, "LIS\x01"},
            {"the video's rate 0", f.streamHeader + 8 + 24, std::string(4, '\0')},
        };
        // Only a coding that has an encoder gets this damage, to the format's field that names the
        // coding.
        if (!m_laid.coding->encoder.empty()) {
            headers.push_back({"the video's coding", f.streamFormat + 8 + 16, "\x01\x02\x03\x04"});
        }
        for (int i = 0; i < 4; ++i) {
            const std::size_t pick = Below(headers.size());
            Overwrite("headers", headers[pick].what, headers[pick].at, headers[pick].bytes);
            // Each pick is removed, so the four cases differ from one another. It must come after
            // the use of headers[pick] above.
            headers.erase(headers.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }

    void Tails() {
        const std::size_t size = Bytes().size();
        // No list's size changes, so the zeros stand outside whatever the file declares.
        for (const std::size_t zeros : {std::size_t{4096}, std::size_t{1} << 20}) {
            Add("zero-tail", std::to_string(zeros) + " zeros after the file's end",
                {{Kind::Zeros, size, zeros}});
        }
        if (m_laid.file.idx1 != kNowhere) {
            Add("zero-tail", "4096 zeros between the movi list and idx1",
                {{Kind::Zeros, m_laid.file.idx1, 4096}});
        }
        // A hole rather than a splice, so the zeros are never held in memory or written out. It
        // isn't closing, so the lists keep their sizes.
        m_cases.push_back({"long-zero-tail",
                           "1 GiB of zeros after the file's end",
                           {},
                           -1,
                           {{size, "", kLongTail}}});
        // Made for a single coding, since the tail doesn't depend on the pictures.
        if (m_laid.coding->encoder == "mpeg4") {
            m_cases.push_back({"long-zero-tail",
                               "5 GiB of zeros after the file's end",
                               {},
                               -1,
                               {{size, "", kVeryLongTail}}});
        }
        // Where the last movi list ends the file, as a recorder that set aside room for it leaves
        // it.
        if (m_laid.MoviEnd(m_laid.movis.size() - 1) == size) {
            // Closing, so the movi list and the RIFF around it grow by 1 GiB, and the zeros lie
            // where chunks would be expected.
            m_cases.push_back({"long-zero-tail",
                               "1 GiB of zeros that the last movi list holds",
                               {},
                               -1,
                               {{size, "", kLongTail, true}}});
        }
    }

    void Cuts() {
        const std::size_t begin = m_laid.movis[0];
        for (int i = 0; i < 4; ++i) {
            const std::size_t cut = begin + Below(Bytes().size() - begin);
            int whole = 0;
            // Adds one for each chunk whose data ends at or before the cut; a missing padding byte
            // doesn't matter. The sum goes into the manifest as the count and may be 0.
            for (int chunk = 0; chunk < m_laid.Count(); ++chunk) whole += m_laid.End(chunk) <= cut;
            Add("cut", "cut at " + std::to_string(cut), {{Kind::Lost, cut, Bytes().size() - cut}},
                whole);
        }
    }

    /// Two to five splices at once, as the reader's tests make them.
    void Several() {
        for (int set = 0; set < 8; ++set) {
            const std::vector<Splice> splices = RandomSplices(m_laid.file, m_random);
            // `what` is the description itself, which keeps Add() from writing it twice.
            Add("several", Describe(splices), splices);
        }
    }

    void Sound() {
        if (m_laid.sounds.empty()) return;
        // Where the chunk's size says the next head begins stand that byte and three of the next
        // video chunk's code.
        const std::size_t sound = m_laid.sounds[1 + Below(m_laid.sounds.size() - 2)];
        const std::size_t size = NumberAt(Bytes(), sound + 4);
        // In a chunk of 100 bytes the added zero pushes the A from offset 99 to 100, exactly where
        // the stated size ends.
        Add("sound-chunk", "a byte added inside a sound chunk that ends in a printable byte",
            {{Kind::Overwritten, sound + kHeadBytes + size - 1, 1, "A"},
             {Kind::Zeros, sound + kHeadBytes + size / 2, 1}});
        Overwrite("sound-chunk", "a sound chunk's head destroyed",
                  m_laid.sounds[1 + Below(m_laid.sounds.size() - 2)], std::string(8, '\x13'));
    }

    /// Parts beyond 4 GiB: the second and third parts' movi lists begin with a long JUNK chunk.
    void Far() {
        const LaidFile& f = m_laid.file;
        if (f.parts.size() < 4) return;
        // Chunks are numbered from 0, so the number of chunks in a part is also the number of the
        // second part's first chunk.
        const int second = m_laid.shape->layout.chunksPerPart;
        // The 8 bytes of the JUNK head are written and its data is the hole. One hole in each of
        // two parts keeps every list under 4 GiB, while together they push the fourth part beyond
        // 4.5 GiB.
        const std::vector<Hole> holes = {
            {m_laid.Head(second), "JUNK" + U32(kFarJunk), kFarJunk},
            {m_laid.Head(2 * second), "JUNK" + U32(kFarJunk), kFarJunk}};
        // Chunk 95, in the fourth part and so behind both holes.
        const int late = 3 * second + 5;
        // Every case gets the same holes. The splices still state the laid file's places, and
        // Write() sorts them into the stretches.
        const auto far = [&](const std::string& what, std::vector<Splice> splices) {
            m_cases.push_back(
                {"far-parts", "parts beyond 4 GiB" + what, std::move(splices), -1, holes});
        };
        far("", {});
        far(", the last part's ix00 head destroyed",
            {{Kind::Overwritten, f.partIndexes.back(), kHeadBytes,
              std::string(kHeadBytes, '\x13')}});
        far(", 512 bytes lost inside chunk " + std::to_string(late),
            {{Kind::Lost, m_laid.Inside(late, 2), 512}});
        far(", the head of chunk " + std::to_string(late) + " destroyed",
            {{Kind::Overwritten, m_laid.Head(late), kHeadBytes, std::string(kHeadBytes, '\x13')}});
        // Chunk 63 is in the third part, behind the second hole.
        far(", 4096 bytes of garbage added inside chunk " + std::to_string(2 * second + 3),
            {{Kind::Garbage, m_laid.Inside(2 * second + 3), 4096}});
        const std::size_t super = f.superIndex + kHeadBytes;
        // With the last part left out of the count, the super index no longer leads to it.
        far(", indx: 3 entries in use of 4",
            {{Kind::Overwritten, super + 4, 4, U32(NumberAt(Bytes(), super + 4) - 1)}});
    }

    const Laid& m_laid;
    std::mt19937 m_random;
    std::vector<Case> m_cases;
};

int Run(const Arguments& arguments) {
    if (arguments.empty() || arguments.size() > 2) {
        throw std::runtime_error("用法: make-damaged-avis 文件夹 [种子]");
    }
    const fs::path folder = arguments[0];
    // stoul throws if the seed doesn't begin with a number, so such a call ends before anything is
    // written.
    const unsigned seed =
        arguments.size() == 2 ? static_cast<unsigned>(std::stoul(arguments[1])) : 1;
    av_log_set_level(AV_LOG_ERROR);
    fs::create_directories(folder / "intact");
    std::ofstream manifest(folder / "manifest.tsv");
    manifest << "file\tintact\tlayout\tcoding\tkind\tcount\tkept\twhat\n";
    int files = 0;
    const std::vector<Coding> codings = AvailableCodings();
    for (std::size_t c = 0; c < codings.size(); ++c) {
        const Coding& coding = codings[c];
        const std::vector<Packet> packets = Packets(coding, kFrames);
        // Twice as many pictures are coded and the first half dropped, so the other file shows
        // pictures 120 to 239 and its clusters can't be mistaken for the intact file's own.
        std::vector<Packet> others = Packets(coding, 2 * kFrames);
        others.erase(others.begin(), others.begin() + kFrames);
        const std::string codingName = Slug(coding.name);
        for (std::size_t s = 0; s < kShapes.size(); ++s) {
            const Shape& shape = kShapes[s];
            const Laid laid = Prepare(shape, coding, packets, others);
            const std::string intact = "intact/" + shape.name + "." + codingName + ".avi";
            // Without splices or holes, Write() puts out the laid bytes unchanged.
            const Case whole{"intact", "as laid out"};
            Write(laid, whole, folder / intact);
            const auto line = [&](const std::string& file, const Case& made) {
                manifest << file << '\t' << intact << '\t' << shape.name << '\t' << codingName
                         << '\t' << made.kind << '\t'
                         << (made.count >= 0 ? made.count : laid.Count()) << '\t'
                         << Kept(laid, made) << '\t' << made.what << '\n';
                ++files;
            };
            line(intact, whole);
            // Each pair of coding and shape gets its own seed, as there are far fewer than 101
            // shapes: with seed 1, coding 2 and shape 3 it is 1000208. The coding's number is its
            // position among those available, so a machine with other codings may draw other
            // damage.
            const unsigned caseSeed = seed * 1000003u + static_cast<unsigned>(c * 101 + s);
            const std::vector<Case> cases = Damages(laid, caseSeed).All();
            for (std::size_t i = 0; i < cases.size(); ++i) {
                char number[24];
                // Four digits with leading zeros keep the files in the order of their cases when
                // sorted by name.
                std::snprintf(number, sizeof number, "%04zu", i);
                const std::string file = "damaged/" + shape.name + "/" + codingName + "/" + number +
                                         "-" + cases[i].kind + ".avi";
                Write(laid, cases[i], folder / file);
                line(file, cases[i]);
            }
        }
    }
    manifest.close();
    // A stream keeps its failed state, so one check after closing covers every line written before
    // and the final flush.
    if (!manifest) throw std::runtime_error("无法写出 manifest.tsv");
    std::printf("%d\n", files);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv, Run);
}
