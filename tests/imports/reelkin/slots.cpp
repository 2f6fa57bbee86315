#include "slots.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace test_videos {

void ExpectUntouchedInTheirSlots(const Coding& coding, const LaidFile& file,
                                 const std::vector<Splice>& splices, const std::vector<int>& shown,
                                 bool indexed) {
    const std::vector<Splice> order = InOrder(splices);
    const std::vector<int> touched = Touched(file, order);
    const int count = static_cast<int>(file.video.size());
    const int frames = static_cast<int>(shown.size());
    if (indexed) {
        ASSERT_EQ(frames, count);
        for (int chunk = 0; chunk < count; ++chunk) {
            if (Spoiled(coding, touched, chunk)) continue;
            EXPECT_EQ(shown[chunk], chunk % kMaxNumber)
                << "chunk " << chunk << " in slot " << chunk;
        }
        return;
    }

    // Where the frames may move: after each splice, early by the chunks that it touches at the
    // most, or late by what it adds that may pass for chunks; and where a part begins, back
    // towards their slots, as the super index may state how many chunks the part before held.
    struct Move {
        std::size_t at;
        bool part;
        int mostEarly = 0;
        int mostLate = 0;
        std::string what;
    };
    std::vector<Move> moves;
    int sumEarly = 0;
    int sumLate = 0;
    for (const Splice& splice : order) {
        moves.push_back({Beyond(splice), false, static_cast<int>(Touched(file, splice).size()),
                         MostLate(splice), "after " + Describe(splice)});
        sumEarly += moves.back().mostEarly;
        sumLate += moves.back().mostLate;
    }
    for (std::size_t part = 1; part < file.parts.size(); ++part) {
        moves.push_back({file.parts[part], true, 0, 0, "in part " + std::to_string(part)});
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.at < b.at; });
    const int early = count - frames;
    ASSERT_GE(early, -sumLate);
    ASSERT_LE(early, sumEarly);

    // The chunks that show their own picture, from one move to the next.
    std::vector<std::vector<int>> between(moves.size() + 1);
    for (int chunk = 0; chunk < count; ++chunk) {
        if (Spoiled(coding, touched, chunk)) continue;
        between[std::count_if(moves.begin(), moves.end(), [&](const Move& move) {
            return move.at <= file.video[chunk].offset;
        })].push_back(chunk);
    }
    const auto inSlot = [&](int chunk, int shift) {
        const int slot = chunk - shift;
        return slot >= 0 && slot < frames && shown[slot] == chunk % kMaxNumber;
    };
    // How early the frames may be, as far as the pictures shown so far tell.
    std::set<int> shifts = {0};
    for (std::size_t stretch = 0; stretch < between.size(); ++stretch) {
        std::set<int> reachable;
        for (const int shift : shifts) {
            if (stretch == 0) {
                reachable.insert(shift);
                continue;
            }
            const Move& move = moves[stretch - 1];
            const int lowest = move.part ? std::min(0, shift) : shift - move.mostLate;
            const int highest = move.part ? std::max(0, shift) : shift + move.mostEarly;
            for (int moved = lowest; moved <= highest; ++moved) reachable.insert(moved);
        }
        if (stretch + 1 == between.size()) {
            EXPECT_TRUE(reachable.contains(early))
                << early << " frames early at the end, which the splices before cannot make";
            reachable = {early};
        }
        const std::vector<int>& chunks = between[stretch];
        const auto placed = [&](int shift) {
            return std::count_if(chunks.begin(), chunks.end(),
                                 [&](int chunk) { return inSlot(chunk, shift); });
        };
        shifts.clear();
        std::copy_if(reachable.begin(), reachable.end(), std::inserter(shifts, shifts.end()),
                     [&](int shift) { return placed(shift) == std::ssize(chunks); });
        if (!shifts.empty()) continue;
        // No shift puts them all in their slots: the failures are told for the shift that puts
        // the most there.
        const int best = *std::max_element(reachable.begin(), reachable.end(),
                                           [&](int a, int b) { return placed(a) < placed(b); });
        SCOPED_TRACE(std::to_string(best) + " frames early " +
                     (stretch == 0 ? "before the first splice" : moves[stretch - 1].what));
        for (const int chunk : chunks) {
            const int slot = chunk - best;
            if (slot < 0 || slot >= frames) {
                ADD_FAILURE() << "chunk " << chunk << " has no slot " << slot;
            } else {
                EXPECT_EQ(shown[slot], chunk % kMaxNumber)
                    << "chunk " << chunk << " in slot " << slot;
            }
        }
        shifts = {best};
    }
}

void ExpectUntouchedInTheirSlots(const Coding& coding, const LaidFile& file, const Splice& splice,
                                 const std::vector<int>& shown, bool indexed) {
    ExpectUntouchedInTheirSlots(coding, file, std::vector{splice}, shown, indexed);
}

}  // namespace test_videos
