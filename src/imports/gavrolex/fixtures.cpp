#include "imports/gavrolex/fixtures.h"

namespace gavrolex {
namespace {

constexpr int kPeriodFrames = 10;

}  // namespace

Fixtures::Fixtures(cv::Size size) : m_pixels(size) {}

void Fixtures::Learn(const Mask& mask, const Piece& animal) {
    if (m_frames == 0) m_alwaysApart = m_everThere = mask;
    m_everThere |= mask;
    m_alwaysApart &= mask;
    animal.EraseFrom(m_alwaysApart);
    if (++m_frames < kPeriodFrames) return;

    // The pixel added all round is the outline, which comes and goes with the noise.
    m_pixels |= m_alwaysApart.Grown(1, 1);
    m_pixels &= m_everThere;
    m_frames = 0;
}

}  // namespace gavrolex
