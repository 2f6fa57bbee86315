#include "imports/gavrolex/animal.h"

#include <algorithm>
#include <cmath>

namespace gavrolex {
namespace {

constexpr int kSmallestPiece = 6;       // pixels; anything smaller is a speck
constexpr int kBodyAreaPerPiece = 400;  // and so is anything this many times smaller than the body
constexpr int kLimitPerTrunk = 5;       // a trunk is a fifth as thick as the smallest animal's box
constexpr int kTrunkMin = 3;
constexpr int kTrunkMax = 8;
constexpr int kRipplePile = 4;
constexpr int kBodySizePerGap = 6;
constexpr int kGapMin = 9;
constexpr int kGapMax = 20;
constexpr int kLongestChain = 4;  // trunk, head, paw or the bits of a tail; not a trail of bubbles
constexpr float kFixtureShare = 0.8F;
constexpr int kMostAttempts = 4;

/// What is thick enough for a trunk. Ripples that cross pile up, so along the surface that is more.
Mask SolidParts(const Mask& mask, const View& view, const SizeLimits& limits) {
    const int trunk = std::clamp(std::min(limits.widthMin, limits.heightMin) / kLimitPerTrunk,
                                 kTrunkMin, kTrunkMax);
    Mask doubtful = mask - mask.Opened(trunk + kRipplePile, trunk + kRipplePile);
    doubtful.KeepOnly(view.rippleBand);
    return mask.Opened(trunk, trunk) - doubtful;
}

/// Takes out the piece with the most pixels in `solid`.
std::optional<Piece> TakeTrunk(std::vector<Piece>& pieces, const Mask& solid) {
    auto best = pieces.end();
    int most = 0;
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        const int count = piece->area > most ? piece->CountIn(solid) : 0;
        if (count <= most) continue;
        most = count;
        best = piece;
    }
    if (best == pieces.end()) return std::nullopt;
    Piece trunk = std::move(*best);
    pieces.erase(best);
    return trunk;
}

/// Where a piece must reach to be part of the animal. The surface hides more than any other gap.
Mask Reach(const Piece& animal, int gap, const View& view) {
    Mask shape(view.region.size());
    animal.DrawOn(shape);
    Mask reach = shape.Grown(gap + 1, gap + 1);

    const Rows surface = view.waterStrip.Widened(gap);
    shape.KeepOnly(surface);
    shape = shape.Grown(gap + 1, view.waterStrip.Count() + gap + 1);
    shape.KeepOnly(surface);
    return reach |= shape;
}

/// Moves the pieces that belong to the animal into it.
void JoinNeighbours(Piece& animal, std::vector<Piece>& pieces, const Mask& fixtures,
                    const View& view) {
    const int bodySize = static_cast<int>(std::sqrt(animal.area));
    const int gap = std::clamp(bodySize / kBodySizePerGap, kGapMin, kGapMax);
    const int smallest = animal.area / kBodyAreaPerPiece;
    for (int link = 0; link < kLongestChain && !pieces.empty(); ++link) {
        const Mask reach = Reach(animal, gap, view);
        const auto joining = std::ranges::partition(pieces, [&](const Piece& piece) {
            return piece.area < smallest || piece.CountIn(reach) == 0 ||
                   piece.CountIn(fixtures) > kFixtureShare * piece.area;
        });
        if (joining.empty()) return;
        for (const Piece& piece : joining) animal.Add(piece);
        pieces.erase(joining.begin(), joining.end());
    }
}

}  // namespace

std::optional<Piece> AssembleAnimal(const Mask& mask, const Mask& fixtures, const View& view,
                                    const SizeLimits& limits) {
    const Mask solid = SolidParts(mask, view, limits);
    std::vector<Piece> pieces = SplitIntoPieces(mask - (fixtures - solid), kSmallestPiece);
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        std::optional<Piece> animal = TakeTrunk(pieces, solid);
        if (!animal) break;
        JoinNeighbours(*animal, pieces, fixtures, view);
        if (limits.Admit(animal->box.width, animal->box.height)) return animal;
    }
    return std::nullopt;
}

}  // namespace gavrolex
