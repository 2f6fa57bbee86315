/*
 * Keeps the samples of one track and decides where they live: in the arrays of its channel, or in
 * m_unstored after a test. The methods that touch samples go through GetArrays, whose answer
 * depends on m_testing, m_unstored and the channel's m_underTest. A test runs from BeginTest over
 * StampStart and AppendSample to EndTest, which moves the samples into the record's own copy and
 * frees the channel.
 */
#include "model/track_record.h"

#include <utility>

#include "base/clock.h"
#include "model/track_picture.h"

namespace {

CountedPtr<CChannel> FindCurrentChannel(const std::string& name) {
    return g_pPlatform ? g_pPlatform->FindChannel(name) : nullptr;
}

}  // namespace

CTrackRecord::~CTrackRecord() {
    if (TrackArrays* arrays = GetArrays()) arrays->Clear();
    ReleaseChannel();
}

void CTrackRecord::AttachChannel(const std::string& channelName) {
    if (m_testing) return;
    m_channelName = channelName;
    if (const auto channel = FindCurrentChannel(channelName)) m_channel = channel;
}

// The order of the cases matters: during a test the channel's arrays come before a copy left from
// an earlier test, so new samples do not end up in that copy.
const TrackArrays* CTrackRecord::GetArrays() const {
    if (m_testing) return m_channel->m_arrays.get();
    if (m_unstored) return m_unstored.get();
    return m_channel && !m_channel->m_underTest ? m_channel->m_arrays.get() : nullptr;
}

TrackArrays* CTrackRecord::GetArrays() {
    // as_const picks the const overload; without it this method would call itself without end.
    return const_cast<TrackArrays*>(std::as_const(*this).GetArrays());
}

bool CTrackRecord::IsEmpty() const {
    const TrackArrays* arrays = GetArrays();
    return !arrays || arrays->samples.IsEmpty();
}

bool CTrackRecord::BeginTest(const std::string& channelName) {
    const auto channel = FindCurrentChannel(channelName);
    if (m_testing || !channel || channel->m_underTest) return false;
    // Must come before m_testing is set, since AttachChannel does nothing during a test.
    AttachChannel(channelName);
    m_testing = m_channel->m_underTest = true;
    return true;
}

void CTrackRecord::StampStart(float t) {
    TrackDate = FormatLocalTime("%Y-%m-%d %H:%M:%S");
    StartTime = t;
}

void CTrackRecord::AppendSample(FrameSample sample) {
    // With a StartTime of 5, a sample at test time 7.5 is stored with 2.5.
    sample.t -= StartTime;
    if (TrackArrays* arrays = GetArrays()) arrays->samples.Append(sample);
}

bool CTrackRecord::TakeBackSamplesAfter(float t) {
    if (!m_testing) return false;
    CGrowArray<FrameSample>& samples = GetArrays()->samples;
    // The same difference as in `AppendSample`, so that the sample at `t` itself stays.
    const int first = samples.FindFirstAfter(t - StartTime);
    // first is negative when no sample is later, and it is passed on even then, so RemoveFrom has
    // to accept a negative index.
    samples.RemoveFrom(first);
    return first >= 0;
}

bool CTrackRecord::EndTest() {
    const bool hasSamples = m_testing && !IsEmpty();
    if (hasSamples) {
        TrackArrays& borrowed = *GetArrays();
        // The copy must be made before the samples are cleared. m_testing is still set here, so
        // GetArrays keeps giving the channel's arrays until ReleaseChannel.
        m_unstored = std::make_unique<TrackArrays>(borrowed);
        borrowed.samples.Clear();
        Tested = true;
    }
    ReleaseChannel();
    return hasSamples;
}

void CTrackRecord::ReleaseChannel() {
    // The check keeps a record without a running test from ending the reservation that another
    // record holds on the same channel.
    if (m_testing) m_testing = m_channel->m_underTest = false;
}

void CTrackRecord::ClearSamples() {
    if (m_testing || m_unstored) return;
    if (TrackArrays* arrays = GetArrays()) arrays->samples.Clear();
}

void CTrackRecord::ResetData() {
    if (m_testing) return;
    // Dropped first, so that GetArrays then falls back to the channel's arrays and these are
    // cleared as well.
    m_unstored.reset();
    if (TrackArrays* arrays = GetArrays()) arrays->Clear();
    TrackRecordID = kNoId;
    Tested = false;
}

void CTrackRecord::UpdateDuration() {
    // The stored times are already relative to StartTime, so the last one is the duration.
    if (Tested && !IsEmpty()) TrackDuration = GetArrays()->samples.Last().t;
}

bool CTrackRecord::DrawTrack(cv::Mat& image) const {
    if (m_channelName.empty()) return false;
    const TrackArrays* arrays = GetArrays();
    return DrawTrackPicture(
        image, arrays ? arrays->samples.GetData() : std::span<const FrameSample>(), m_channelName);
}
